#pragma once

#include "render/ReportPage.h"

#include <QStringList>

namespace velmora {

// The list print template "Riepilogo dati", shared by every list window: the print title in a
// band at the top, the list lines in a fixed-pitch block that runs over as many pages as needed,
// and the date of printing (the clock's today) in a footer after the lines. Landscape A4.
ReportPage listReport(const QString &title, const QStringList &lines);

} // namespace velmora
