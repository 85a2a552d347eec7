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

// Puts the backup `entry` of the settings' backup folder back, as the operator asked from the
// backup window: refused while another copy of the program works on the folder, asked for
// confirmation, run with the progress window ("Ripristino in corso..."), and said how it went. True
// when the folder now holds the backup: the program must close, for every window would show data
// that are no longer there.
bool runRestore(QWidget *owner, const backup::BackupEntry &entry);

// The texts the operator reads.
extern const QString kBackupUnreachable;
extern const QString kBackupInProgress;
extern const QString kRestoreInProgress;
extern const QString kOtherCopiesPresent;

// The question before a restore, naming the backup's date.
QString restoreQuestion(const QDateTime &created);

} // namespace velmora
