#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace velmora {

// Dates are kept as text "dd/mm/yyyy" and times as "hh:nn", whatever the machine's locale.
QString formatDate(const QDate &date);
QString formatTime(const QTime &time);

// A real calendar date written day/month/year with "/" (one- or two-digit day and month,
// four-digit year): 31/02/2026 is not one, 29/02/2024 is.
std::optional<QDate> parseDate(const QString &text);

} // namespace velmora
