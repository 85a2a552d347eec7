#pragma once

#include <QString>

#include <optional>

namespace velmora::checks {

// What a check of a codice fiscale or a partita IVA says about the text typed.
enum class Verdict {
    WrongLength, // not the number of characters the identifier has
    Valid,
    Wrong, // right length, but the check character does not match (or cannot be computed)
};

inline constexpr int kCodiceFiscaleLength = 16;

// The check character of a codice fiscale, computed from its first 15 characters with the
// published odd/even-position tables; none when one of them lies outside "0".."Z" in code order
// (a hyphen, a small letter, an accented letter), which the tables have no value for.
std::optional<QChar> codiceFiscaleCheckCharacter(QStringView first15);

// The whole check: the text upper-cased (a-z only), then its length, then its 16th character.
// A text holding a character the tables do not know is Wrong, never valid by chance.
Verdict checkCodiceFiscale(const QString &text);

} // namespace velmora::checks
