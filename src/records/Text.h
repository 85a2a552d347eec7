#pragma once

#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

namespace velmora {

// Records, lists and comparisons all trim the same way: every character with a code of 32 or
// less goes, at both ends (blanks, tabs, line breaks and other control characters).
QString trimControl(const QString &text);
QStringView trimControl(QStringView text);
// The same on stored Windows-1252 bytes: the bytes 0-32 are the characters 0-32 and no other byte
// decodes to one of them, so trimming before decoding gives the same text with no second string.
QByteArrayView trimControlBytes(QByteArrayView bytes);

// Case changes touch only the letters a-z / A-Z; accented letters keep their case, as the
// archives have always been compared.
QString upperAZ(QString text);
QString lowerAZ(QString text);

// A line end as text files written on any system have it: CR LF, LF or a lone CR.
const QRegularExpression &lineBreak();

// The digits 0-9 only: years, rounds, VAT numbers and copies are never read in other scripts'
// digits, which QChar::isDigit would let through.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
// True for an empty text too; callers check the length they need.
bool isAsciiDigits(QStringView text);

} // namespace velmora
