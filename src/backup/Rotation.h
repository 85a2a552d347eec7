#pragma once

#include "backup/BackupSet.h"

#include <QList>

namespace velmora::backup {

inline constexpr int kDailyKept = 7;
inline constexpr int kWeeklyKept = 4;
inline constexpr int kMonthlyKept = 12;

// Which good backups rotation deletes: it keeps the newest backup of each of the last 7 days that
// have one, of the last 4 weeks (ISO weeks) and of the last 12 months, and every backup made
// before a restore. Whatever it deletes is superseded by a newer backup it keeps, so the newest
// good backup always stays. Only verified backups are handed here: a refused one never takes a
// good one's place.
QList<BackupEntry> backupsToDelete(const QList<BackupEntry> &good);

} // namespace velmora::backup
