#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The amount fields' exit rule: an empty or unreadable text becomes "0,00"; otherwise the number
// (decimal comma, no thousands separators) is rounded to two decimals and written with a comma
// and exactly two decimals ("12,5" -> "12,50", "12,345" -> "12,35", "007" -> "7,00").
QString normaliseAmount(const QString &text);

// A stored amount's value by the same rule, rounded to cents; nothing for an empty text or one that
// is no amount, which an export then shows as it is stored.
std::optional<double> readAmount(const QString &text);

} // namespace velmora
