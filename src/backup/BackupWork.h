#pragma once

#include "backup/MakeBackup.h"

class QWidget;

namespace velmora {

// Why a backup is made: the operator asked for it, or the program is being left.
enum class BackupOccasion { Now, Exit };

// Makes a backup of the program folder into the folder of the settings with the progress window
// ("Backup in corso...") and says how it went. At exit nothing is made when nothing was written
// since the newest good backup, a cancel is remembered for the start menu, and the exit goes on
// whatever happened.
backup::BackupResult runBackup(QWidget *owner, BackupOccasion occasion);

// The texts the operator reads.
extern const QString kBackupUnreachable;
extern const QString kBackupInProgress;

} // namespace velmora
