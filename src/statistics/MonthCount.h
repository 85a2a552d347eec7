#pragma once

#include "records/Progress.h"

#include <QString>

#include <array>

namespace velmora {

// The accesses of one calendar year, month by month, as counted from its register file.
struct MonthCounts
{
    std::array<int, 12> months{}; // January first
    // False when the register could not be opened, read or closed, or the count was cancelled;
    // the counts are then not to be shown.
    bool ok = true;
};

// Counts every entry of the register at `path` (created empty when missing) in the month of its
// entry date. Only DataEnt is read, the way the register has always been counted: the date
// trimmed and followed by ten blanks, its characters 4-5 the month and 7-10 the year; an entry
// counts when the month, trimmed, is "01" to "12" and the year, trimmed, equals `year` trimmed.
// Another year, an empty or differently written date counts nowhere.
MonthCounts countMonths(const QString &path, const QString &year, const ProgressStep &progress = {});

} // namespace velmora
