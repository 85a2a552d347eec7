/*
 * Picks the backups that may be deleted and returns them; the deleting itself is left to the
 * caller. Three passes, by day, ISO week and month, walk one newest-first list and add file names
 * to a shared set, so a backup stays if at least one pass names it.
 */
#include "backup/Rotation.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace velmora::backup {

QList<BackupEntry> backupsToDelete(const QList<BackupEntry> &good)
{
    QList<BackupEntry> rotating;
    for (const BackupEntry &e : good)
        if (!e.beforeRestore) rotating.append(e);
    std::sort(rotating.begin(), rotating.end(), [](const BackupEntry &a, const BackupEntry &b) {
        return a.created != b.created ? a.created > b.created : a.fileName > b.fileName;
    });

    QSet<QString> kept;
    // Newest first, the first backup met in a period is that period's newest.
    const auto keepPerPeriod = [&](int periods, const std::function<qint64(const QDate &)> &periodOf) {
        QSet<qint64> seen;
        for (const BackupEntry &e : rotating) {
            const qint64 period = periodOf(e.created.date());
            if (seen.contains(period)) continue;
            if (seen.size() == periods) break;
            seen.insert(period);
            kept.insert(e.fileName);
        }
    };
    keepPerPeriod(kDailyKept, [](const QDate &d) { return d.toJulianDay(); });
    keepPerPeriod(kWeeklyKept, [](const QDate &d) {
        // The year must be the one weekNumber reports, not d.year(): 30 December 2024 lies in ISO
        // week 1 of 2025 and gives 202501, the same key as 2 January 2025.
        int year = 0;
        const int week = d.weekNumber(&year);
        return qint64(year) * 100 + week;
    });
    keepPerPeriod(kMonthlyKept, [](const QDate &d) { return qint64(d.year()) * 100 + d.month(); });

    QList<BackupEntry> deleted;
    for (const BackupEntry &e : rotating)
        if (!kept.contains(e.fileName)) deleted.append(e);
    return deleted;
}

} // namespace velmora::backup
