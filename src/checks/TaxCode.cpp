#include "checks/TaxCode.h"

#include "records/Text.h"

#include <array>

namespace velmora::checks {
namespace {
// Indexed from "0" to "Z" in code order; the seven characters between "9" and "A" are worth 0.
constexpr int kTableSize = 'Z' - '0' + 1;
static_assert(kTableSize == 43);

// Values of a character at an odd position (1, 3, ..., 15).
constexpr std::array<int, kTableSize> kOdd = {
    1, 0, 5, 7,  9,  13, 15, 17, 19, 21,                    // 0-9
    0, 0, 0, 0,  0,  0,  0,                                 // : ; < = > ? @
    1, 0, 5, 7,  9,  13, 15, 17, 19, 21, 2,  4, 18, 20, 11, // A-O
    3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23,                // P-Z
};

// Values at an even position (2, 4, ..., 14): digits their own value, letters A = 0 .. Z = 25.
constexpr std::array<int, kTableSize> kEven = [] {
    std::array<int, kTableSize> table{};
    for (int c = '0'; c <= '9'; ++c)
        table[c - '0'] = c - '0';
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c - '0'] = c - 'A';
    return table;
}();
} // namespace

std::optional<QChar> codiceFiscaleCheckCharacter(QStringView first15)
{
    if (first15.size() != kCodiceFiscaleLength - 1) return std::nullopt;
    int sum = 0;
    for (qsizetype i = 0; i < first15.size(); ++i) {
        const char16_t c = first15[i].unicode();
        if (c < u'0' || c > u'Z') return std::nullopt;
        // Position i + 1 counted from 1: index 0 is position 1, an odd one.
        sum += (i % 2 == 0 ? kOdd : kEven)[c - u'0'];
    }
    return QChar(u'A' + sum % 26);
}

Verdict checkCodiceFiscale(const QString &text)
{
    const QString code = upperAZ(text);
    if (code.size() != kCodiceFiscaleLength) return Verdict::WrongLength;
    const std::optional<QChar> check = codiceFiscaleCheckCharacter(QStringView(code).first(kCodiceFiscaleLength - 1));
    return check && *check == code.back() ? Verdict::Valid : Verdict::Wrong;
}

} // namespace velmora::checks
