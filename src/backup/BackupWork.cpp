#include "backup/BackupWork.h"

#include "backup/BackupPlace.h"
#include "desk/OfficeSettings.h"
#include "kit/Messages.h"
#include "kit/ProgressWindow.h"
#include "platform/Clock.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

const QString kBackupUnreachable = QStringLiteral("Attenzione: la cartella dei backup non è raggiungibile.");
const QString kBackupInProgress = QStringLiteral("Backup in corso...");

backup::BackupResult runBackup(QWidget *owner, BackupOccasion occasion)
{
    const SettingsFile settingsFile = SettingsFile::inProgramFolder();
    backup::BackupRequest request;
    request.programFolder = programFolder();
    request.backupFolder = backup::backupFolderPath(settingsFile.load().settings);
    request.created = QDateTime(Clock::today(), Clock::now());
    request.onlyWhenChanged = occasion == BackupOccasion::Exit;

    backup::BackupResult result;
    {
        ProgressWindow progress(owner, kBackupInProgress);
        result = backup::makeBackup(request, progress.stepper());
    }
    using Status = backup::BackupResult::Status;
    switch (result.status) {
    case Status::Done:
        if (occasion == BackupOccasion::Now)
            Messages::information(
                owner, QStringLiteral("Backup eseguito e verificato: %1.").arg(QDir::toNativeSeparators(result.path)));
        break;
    case Status::Unchanged:
        break;
    case Status::Cancelled:
        // Never silently: the start menu says so until a newer backup is made.
        if (occasion == BackupOccasion::Exit) settingsFile.saveBackupSkipped(request.created);
        break;
    case Status::Unreachable:
        Messages::warning(owner, kBackupUnreachable);
        break;
    case Status::Failed:
        Messages::error(owner, QStringLiteral("Attenzione: il backup non è riuscito (%1) ed è stato eliminato; i "
                                              "backup precedenti restano come erano.")
                                   .arg(result.reason));
        break;
    }
    return result;
}

} // namespace velmora
