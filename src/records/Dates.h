#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace velmora {

// Dates are kept as text "dd/mm/yyyy" and times as "hh:nn", whatever the machine's locale.
QString formatDate(const QDate &date);
QString formatTime(const QTime &time);
// The year as the year fields and card numbers show it: four digits.
QString formatYear(const QDate &date);

// A real calendar date written day/month/year with "/" (one- or two-digit day and month,
// four-digit year): 31/02/2026 is not one, 29/02/2024 is.
std::optional<QDate> parseDate(const QString &text);

// A date read from a stored field, which other tools and earlier installations may have written
// with a two-digit year ("05/03/20"): such a year yy is the year in [Y - 50, Y + 49] around the
// current year Y that ends in yy. A four-digit year is taken as it is. The typed dates of the
// screens keep the four-digit form of parseDate.
std::optional<QDate> readStoredDate(const QString &text, int currentYear);
// The same straight from a field's stored Windows-1252 bytes, without decoding them: the lists and
// the summary read the date of every record of a register. (No byte of the code page but 0-9 is a
// decimal digit, so the two read every field alike.)
std::optional<QDate> readStoredDateBytes(QByteArrayView stored, int currentYear);

} // namespace velmora
