#pragma once

#include "render/Chart.h"
#include "statistics/MonthCount.h"

#include <QStringList>

namespace velmora {

// "Gennaio" ... "Dicembre": the months as the statistics and the summary name them.
const QStringList &monthNames();

// The chart of the monthly access statistics with its fixed settings (title, foot, legend "Accessi:",
// value marks) and no points yet.
Chart monthlyChart();
// The twelve points of a year's counts, January first, each month with its colour.
QList<ChartPoint> monthPoints(const MonthCounts &counts);

} // namespace velmora
