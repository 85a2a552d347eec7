#include "statistics/MonthlyChart.h"

namespace velmora {
namespace {
constexpr QRgb kMonthColours[12] = {0xFFFF0000, 0xFF0000FF, 0xFFFFE4C4, 0xFFFF00FF, 0xFFC0DCC0, 0xFFFFFF00,
                                    0xFF00FF00, 0xFFC0C0C0, 0xFFF0FBFF, 0xFF87CEEB, 0xFF800000, 0xFF008000};
} // namespace

const QStringList &monthNames()
{
    static const QStringList names{QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                                   QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                                   QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                                   QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
    return names;
}

Chart monthlyChart()
{
    Chart chart;
    chart.title = {QStringLiteral("Statistiche accessi mensili"), QStringLiteral("Verdana"), 20, true,
                   QColor::fromRgba(0xFFD04498)};
    chart.foot = {QStringLiteral("Le statistiche si basano sugli ingressi effettivamente registrati senza considerare "
                                 "l'identità dei tiratori."),
                  QStringLiteral("Verdana"), 11, true, QColor::fromRgba(0xFF7294F9)};
    chart.legendTitle = QStringLiteral("Accessi:");
    chart.valueMarks = true;
    chart.kind = Chart::Kind::Bars;
    return chart;
}

QList<ChartPoint> monthPoints(const MonthCounts &counts)
{
    QList<ChartPoint> points;
    for (int i = 0; i < 12; ++i)
        points.append({monthNames().at(i), QColor::fromRgba(kMonthColours[i]), double(counts.months.at(i))});
    return points;
}

} // namespace velmora
