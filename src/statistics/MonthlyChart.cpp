/*
 * Supplies the Italian month names, the fixed look of the monthly bar chart and its points.
 * monthlyChart() returns the chart without data, and monthPoints() turns the counts of one year
 * into the bars to go with it.
 */
#include "statistics/MonthlyChart.h"

#include "platform/Palette.h"

namespace velmora {
const QStringList &monthNames()
{
    // The order is relied upon: the summary request screen derives the month number from the
    // position here, "Gennaio" at 0 becoming 1.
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
                   palette::kChartTitle};
    chart.foot = {QStringLiteral("Le statistiche si basano sugli ingressi effettivamente registrati senza considerare "
                                 "l'identità dei tiratori."),
                  QStringLiteral("Verdana"), 11, true, palette::kChartFoot};
    chart.legendTitle = QStringLiteral("Accessi:");
    chart.valueMarks = true;
    chart.kind = Chart::Kind::Bars;
    return chart;
}

QList<ChartPoint> monthPoints(const MonthCounts &counts)
{
    QList<ChartPoint> points;
    // Name, colour and count share the index, January at 0. A month without accesses still gets
    // its point, with value 0. `counts.ok` is not looked at here.
    for (int i = 0; i < 12; ++i)
        points.append({monthNames().at(i), palette::kMonthColours[i], double(counts.months.at(i))});
    return points;
}

} // namespace velmora
