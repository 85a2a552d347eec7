/*
 * Provides the trimming, digit and case helpers that work on character codes alone, independent of
 * the locale. The view versions of the trimming return a part of the caller's own memory, which
 * must outlive the result.
 */
#include "records/Text.h"

#include <algorithm>

namespace velmora {

QString trimControl(const QString &text)
{
    // The explicit QStringView selects the other overload; passing the text itself would call this
    // function again without end.
    const QStringView trimmed = trimControl(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trimControl(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

QByteArrayView trimControlBytes(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would be trimmed away.
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32)
        --end;
    return bytes.sliced(begin, end - begin);
}

const QRegularExpression &lineBreak()
{
    // CR LF stands first in the pattern, otherwise one Windows line end would match as two breaks.
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    return kLineBreak;
}

bool isAsciiDigits(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), isAsciiDigit);
}

QString upperAZ(QString text)
{
    for (QChar &c : text)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
    return text;
}

QString lowerAZ(QString text)
{
    for (QChar &c : text)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
    return text;
}

} // namespace velmora
