#pragma once

#include "checks/TaxCode.h"

#include <QString>

#include <optional>

namespace velmora::checks {

inline constexpr int kPartitaIvaLength = 11;

// The card screens' rule for their codice fiscale field: a trimmed text that is not empty and
// made only of the digits 0 to 9 is a partita IVA; anything else is checked as a codice fiscale.
bool holdsPartitaIva(const QString &trimmedText);

// The check digit of a partita IVA from its first ten digits (published rule); none when one of
// them is not a digit 0-9.
std::optional<int> partitaIvaCheckDigit(QStringView first10);

// The text upper-cased (a-z only), then its length, then its digits and 11th digit.
Verdict checkPartitaIva(const QString &text);

// The VAT office that issued a number, by its office code (positions 8 to 10); empty when the
// code is not in the table.
QString ivaOffice(QStringView officeCode);
// The office code of an 11-character number.
QStringView officeCode(QStringView number);

} // namespace velmora::checks
