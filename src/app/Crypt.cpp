/*
 * Turns text into hexadecimal digits and back with a 16-bit running key. Both directions start
 * from kStartKey and feed each scrambled byte to nextKey, which keeps them in step; changing a
 * constant makes text scrambled earlier unreadable.
 */
#include "app/Crypt.h"

namespace velmora {
namespace {
constexpr quint16 kStartKey = 0x5C3A;
constexpr quint16 kMultiplier = 0x6B2D;
constexpr quint16 kAddend = 0x3E91;

quint16 nextKey(quint16 key, quint8 scrambled)
{
    return quint16((quint32(scrambled) + key) * kMultiplier + kAddend);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}
} // namespace

QString ScramblePassword(const QString &text)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size() * 2);
    quint16 key = kStartKey;
    for (QChar ch : text) {
        // The first key's high byte is 0x5C, so a leading 'A' (0x41) gives 0x1D and is written as
        // "1D".
        const quint8 c = quint8(ch.unicode() & 0xFF) ^ quint8(key >> 8);
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0x0F]);
        key = nextKey(key, c);
    }
    return out;
}

std::optional<QString> UnscramblePassword(const QString &hex)
{
    // An odd last digit is ignored, and empty input gives an empty string, not nullopt.
    const qsizetype n = hex.size() / 2;
    QString out;
    out.reserve(n);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexValue(hex.at(2 * i));
        const int lo = hexValue(hex.at(2 * i + 1));
        if (hi < 0 || lo < 0) return std::nullopt;
        const quint8 c = quint8(hi * 16 + lo);
        out += QChar(char16_t(c ^ quint8(key >> 8)));
        key = nextKey(key, c);
    }
    return out;
}

} // namespace velmora
