#include "records/Win1252.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace velmora {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte's character, so that decoding is one table look-up per byte.
constexpr auto kDecode = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b);
    return table;
}();

int byteFor(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return 0x80 + i;
    return -1;
}

class BestFit
{
public:
    BestFit()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_latinAscii.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) m_latinAscii.reset();
    }

    // The best-fit bytes of one character, or "?" when the transliteration offers nothing the
    // code page can hold.
    QByteArray bytesFor(char32_t c)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_latinAscii) return "?";
        const icu::UnicodeString original(static_cast<UChar32>(c));
        icu::UnicodeString text = original;
        m_latinAscii->transliterate(text);
        if (text.length() == 0 || text == original) return "?";
        QByteArray out;
        for (int32_t i = 0; i < text.length();) {
            const UChar32 fit = text.char32At(i);
            const int b = byteFor(char32_t(fit));
            if (b < 0) return "?";
            out.append(char(b));
            i += U16_LENGTH(fit);
        }
        return out;
    }

private:
    QMutex m_mutex;
    std::unique_ptr<icu::Transliterator> m_latinAscii;
};

BestFit &bestFit()
{
    static BestFit instance;
    return instance;
}

} // namespace

QString decodeWin1252(const char *bytes, qsizetype length)
{
    // One pass straight into the new string's buffer: fields are short, so a Latin-1 pass and a
    // patching pass through QString's checked accessors cost more than the work itself.
    QString text(length, Qt::Uninitialized);
    decodeWin1252Into(bytes, length, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

void decodeWin1252Into(const char *bytes, qsizetype length, char16_t *out)
{
    for (qsizetype i = 0; i < length; ++i)
        out[i] = kDecode[static_cast<unsigned char>(bytes[i])];
}

QByteArray encodeWin1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype step = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            step = 2;
        }
        const int b = byteFor(c);
        if (b >= 0)
            out.append(char(b));
        else
            out.append(bestFit().bytesFor(c));
        i += step;
    }
    return out;
}

} // namespace velmora
