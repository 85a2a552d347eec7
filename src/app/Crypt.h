#pragma once

#include <QString>

#include <optional>

namespace velmora {

// Byte-wise stream scrambler with a 16-bit running key; the stored password is two upper-case
// hexadecimal digits per character. Its three constants live in Crypt.cpp and must stay equal
// to those the installation used to write unins000.dll.
QString ScramblePassword(const QString &text);
// nullopt when a pair of digits is not hexadecimal; an odd last digit is ignored.
std::optional<QString> UnscramblePassword(const QString &hex);

} // namespace velmora
