#include "records/Dates.h"

#include "records/Text.h"

#include <QRegularExpression>

namespace velmora {

QString formatDate(const QDate &date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString formatYear(const QDate &date)
{
    return formatDate(date).right(4);
}

QString formatTime(const QTime &time)
{
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

namespace {
std::optional<QDate> dateOf(const QRegularExpressionMatch &m, int year)
{
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}
} // namespace

std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = form.match(trimControl(text));
    if (!m.hasMatch()) return std::nullopt;
    return dateOf(m, m.captured(3).toInt());
}

std::optional<QDate> readStoredDate(const QString &text, int currentYear)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const auto m = form.match(trimControl(text));
    if (!m.hasMatch()) return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.capturedLength(3) == 2) {
        const int first = currentYear - 50;
        year = first + ((year - first) % 100 + 100) % 100;
    }
    return dateOf(m, year);
}

} // namespace velmora
