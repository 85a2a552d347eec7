/*
 * Turns dates and times into fixed text forms and back, independent of the locale. Reading trims
 * the text, matches all of it against day/month/year and leaves it to QDate to refuse days that do
 * not exist. The two readers of stored dates, one for text and one for bytes, share storedYear for
 * short years and must accept the same forms, so a change to one belongs in the other too.
 */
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
    // Cutting the year out of the padded date keeps its leading zeros: 987 gives "0987".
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
    // QDate takes year, month, day, while the captured groups come day first.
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

namespace {
// A two-digit year yy as the year in [Y - 50, Y + 49] that ends in yy.
int storedYear(int year, qsizetype digits, int currentYear)
{
    if (digits != 2) return year;
    const int first = currentYear - 50;
    // In C++ a remainder takes the sign of the dividend, so 100 is added before the second one.
    // With 2026 as the current year, first is 1976: 20 gives -56, then 44, hence 2020, and 80
    // gives -96, then 4, hence 1980.
    return first + ((year - first) % 100 + 100) % 100;
}

// The run of digits 0-9 at `at` (moved past it) and its value; more than four count as none.
qsizetype digitsAt(QByteArrayView text, qsizetype &at, int &value)
{
    const qsizetype start = at;
    value = 0;
    // Stopping at five digits keeps the value from overflowing and still returns a count that the
    // caller refuses.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 5)
        value = value * 10 + (text[at++] - '0');
    return at - start;
}
} // namespace

std::optional<QDate> readStoredDateBytes(QByteArrayView stored, int currentYear)
{
    const QByteArrayView text = trimControlBytes(stored);
    qsizetype at = 0;
    int day = 0, month = 0, year = 0;
    const qsizetype dayDigits = digitsAt(text, at, day);
    // The bounds check must come before text[at++], which both tests for the slash and steps past
    // it.
    if (dayDigits < 1 || dayDigits > 2 || at >= text.size() || text[at++] != '/') return std::nullopt;
    const qsizetype monthDigits = digitsAt(text, at, month);
    if (monthDigits < 1 || monthDigits > 2 || at >= text.size() || text[at++] != '/') return std::nullopt;
    const qsizetype yearDigits = digitsAt(text, at, year);
    if ((yearDigits != 2 && yearDigits != 4) || at != text.size()) return std::nullopt;
    const QDate date(storedYear(year, yearDigits, currentYear), month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> readStoredDate(const QString &text, int currentYear)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const auto m = form.match(trimControl(text));
    if (!m.hasMatch()) return std::nullopt;
    return dateOf(m, storedYear(m.captured(3).toInt(), m.capturedLength(3), currentYear));
}

} // namespace velmora
