/*
 * Runs a backup or a restore for a window: fills in the request from the settings and the clock,
 * keeps a progress window open during the work, then turns the resulting status into a message.
 * runBackup changes what it says and records with the occasion, asked for or at exit. runRestore
 * first looks for other copies of the program and asks for confirmation. Its true answer obliges
 * the caller to end the program.
 */
#include "backup/BackupWork.h"

#include "backup/BackupPlace.h"
#include "backup/Restore.h"
#include "desk/OfficeSettings.h"
#include "kit/Messages.h"
#include "kit/ProgressWindow.h"
#include "platform/Clock.h"
#include "records/Presence.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

// The extern declarations in the header give these constants external linkage; const alone would
// keep them private to this source file.
const QString kBackupUnreachable = QStringLiteral("Attenzione: la cartella dei backup non è raggiungibile.");
const QString kBackupInProgress = QStringLiteral("Backup in corso...");
const QString kRestoreInProgress = QStringLiteral("Ripristino in corso...");
const QString kOtherCopiesPresent = QStringLiteral("Chiudere Velmora sugli altri computer prima di ripristinare.");

namespace {
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// How the restore ended, for the operator.
void sayHowItEnded(QWidget *owner, const backup::RestoreResult &result, const QDateTime &created)
{
    using Status = backup::RestoreResult::Status;
    // Ends the messages of the outcomes that left the data untouched. Failed and Damaged have
    // their own wording, since there the work had already begun.
    const QString nothingChanged = QStringLiteral("nulla è stato cambiato.");
    switch (result.status) {
    case Status::Done: {
        QString text = QStringLiteral("Ripristino completato: i dati sono quelli del backup del %1.\n\n"
                                      "I dati di prima sono nel backup %2.")
                           .arg(created.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), native(result.undoBackup));
        // movedAside is a name inside the program folder, so the full path is built here. This
        // part and the next appear just when there is something to report.
        if (!result.movedAside.isEmpty())
            text += QStringLiteral("\nI file che il backup non conteneva sono stati spostati nella cartella %1.")
                        .arg(native(QDir(programFolder()).filePath(result.movedAside)));
        if (!result.keptCurrent.isEmpty())
            text += QStringLiteral("\nSono stati tenuti quelli attuali, più recenti, di: %1.")
                        .arg(result.keptCurrent.join(QStringLiteral(", ")));
        text += QStringLiteral("\n\nVelmora ora si chiude: riaprirlo per lavorare sui dati ripristinati.");
        Messages::information(owner, text);
        break;
    }
    case Status::OthersPresent:
        Messages::warning(owner, kOtherCopiesPresent);
        break;
    case Status::NoLock:
        Messages::error(owner, QStringLiteral("Attenzione: l'archivio dei tiratori non si può bloccare per il "
                                              "ripristino: ") +
                                   nothingChanged);
        break;
    case Status::Refused:
        Messages::error(
            owner,
            QStringLiteral("Attenzione: il backup scelto non ha superato la verifica (%1): ").arg(result.reason) +
                nothingChanged);
        break;
    case Status::UndoNotMade:
        Messages::error(owner, QStringLiteral("Attenzione: il backup dei dati attuali, che permette di annullare il "
                                              "ripristino, non è riuscito (%1): ")
                                       .arg(result.reason) +
                                   nothingChanged);
        break;
    case Status::Cancelled:
        Messages::information(owner, QStringLiteral("Ripristino annullato: ") + nothingChanged);
        break;
    case Status::Failed:
        Messages::error(owner, QStringLiteral("Attenzione: il ripristino non è riuscito (%1); la cartella del "
                                              "programma è rimasta com'era.")
                                   .arg(result.reason));
        break;
    // Unlike Failed, the folder could not be put back as it was, so the message names the backup
    // made beforehand as the way to recover.
    case Status::Damaged:
        Messages::error(owner, QStringLiteral("Attenzione: il ripristino si è interrotto (%1) e la cartella del "
                                              "programma non è stata rimessa com'era. Ripristinare il backup %2, "
                                              "fatto prima del ripristino.")
                                   .arg(result.reason, native(result.undoBackup)));
        break;
    }
}
} // namespace

QString restoreQuestion(const QDateTime &created)
{
    // The time goes down to the second because two backups may fall within one minute: "del
    // 05/03/2026 delle 14:30:00".
    return QStringLiteral("Ripristinare il backup del %1 delle %2?\n\n"
                          "Tutti i dati del programma (archivi dei tiratori e delle armi, registri, foto, documenti "
                          "allegati, storico delle schede, impostazioni) saranno sostituiti da quelli del backup; "
                          "il lavoro fatto dopo quel momento non sarà più visibile. I file che il backup non "
                          "contiene saranno spostati in una cartella a parte. La password tornerà quella in uso "
                          "quel giorno.\n\n"
                          "Prima viene fatto un backup dei dati attuali, che permette di annullare il ripristino. "
                          "Al termine Velmora si chiude.")
        .arg(created.toString(QStringLiteral("dd/MM/yyyy")), created.toString(QStringLiteral("HH:mm:ss")));
}

// The status is returned even after a failure, and the messages have been shown by then, so a
// caller need not repeat them.
backup::BackupResult runBackup(QWidget *owner, BackupOccasion occasion)
{
    // Kept in a variable because a cancel at exit is saved through it further down.
    const SettingsFile settingsFile = SettingsFile::inProgramFolder();
    backup::BackupRequest request;
    request.programFolder = programFolder();
    request.backupFolder = backup::backupFolderPath(settingsFile.load().settings);
    // One moment serves both as the time in the backup's name and, after a cancel at exit, as the
    // time of the skip. makeLocked moves the name on by whole seconds if it is already taken.
    request.created = QDateTime(Clock::today(), Clock::now());
    // Set at exit alone. A backup the operator asks for is made even when nothing has changed.
    request.onlyWhenChanged = occasion == BackupOccasion::Exit;

    backup::BackupResult result;
    {
        // The block ends the progress window before a message opens.
        ProgressWindow progress(owner, kBackupInProgress);
        result = backup::makeBackup(request, progress.stepper());
    }
    using Status = backup::BackupResult::Status;
    switch (result.status) {
    // Success is announced when the operator asked for the backup; at exit it passes in silence.
    case Status::Done:
        if (occasion == BackupOccasion::Now)
            Messages::information(
                owner, QStringLiteral("Backup eseguito e verificato: %1.").arg(QDir::toNativeSeparators(result.path)));
        break;
    // Comes back just when onlyWhenChanged was set, so at exit, where there is nothing to tell.
    case Status::Unchanged:
        break;
    // The saved time is what backupLine compares with the newest good backup. A cancel from the
    // backup window is not recorded.
    case Status::Cancelled:
        // Never silently: the start menu says so until a newer backup is made.
        if (occasion == BackupOccasion::Exit) settingsFile.saveBackupSkipped(request.created);
        break;
    // Covers a folder that cannot be created, a folder lock that cannot be taken and a zip or
    // snapshot folder that cannot be opened there.
    case Status::Unreachable:
        Messages::warning(owner, kBackupUnreachable);
        break;
    // Shown at exit too. The pending zip has been removed and rotation has not run, so the earlier
    // backups are still there.
    case Status::Failed:
        Messages::error(owner, QStringLiteral("Attenzione: il backup non è riuscito (%1) ed è stato eliminato; i "
                                              "backup precedenti restano come erano.")
                                   .arg(result.reason));
        break;
    }
    return result;
}

// Returns false for each way of not finishing, from another copy at work to a failed restore; the
// operator has been told, except after answering "no".
bool runRestore(QWidget *owner, const backup::BackupEntry &entry)
{
    // Said before the question: a confirmed restore that then finds the other PC still at work
    // wastes the operator's time.
    if (ExclusiveFolder probe(programFolder()); !probe.held() && probe.othersPresent()) {
        // The probe lives just for this if statement and is gone before the question is asked.
        // Another copy may start meanwhile, so the restore has its own OthersPresent outcome. A
        // folder that is not held although no other copy is seen is let through here, and NoLock
        // can report it later.
        Messages::warning(owner, kOtherCopiesPresent);
        return false;
    }
    // Nothing has been changed up to here, so a "no" needs no undoing.
    if (!Messages::confirm(owner, restoreQuestion(entry.created))) return false;

    const QString folder = backup::backupFolderPath(currentSettings());
    backup::RestoreRequest request;
    request.programFolder = programFolder();
    request.backupFolder = folder;
    // The entry holds a bare file name; it is joined to the folder in the current settings, the
    // one the window lists.
    request.zipPath = QDir(folder).filePath(entry.fileName);
    request.now = QDateTime(Clock::today(), Clock::now());
    backup::RestoreResult result;
    {
        // As in runBackup, the progress window must be gone before sayHowItEnded opens its
        // message.
        ProgressWindow progress(owner, kRestoreInProgress);
        result = backup::restoreBackup(request, progress.stepper());
    }
    sayHowItEnded(owner, result, entry.created);
    return result.status == backup::RestoreResult::Status::Done;
}

} // namespace velmora
