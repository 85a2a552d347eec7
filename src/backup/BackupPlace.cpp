/*
 * Resolves the backup folder from the settings and turns the times of the last good and last
 * skipped backup into the start menu's line.
 */
#include "backup/BackupPlace.h"

#include "backup/BackupSet.h"
#include "records/ProgramFolder.h"

#include <QDir>

namespace velmora::backup {

QString backupFolderPath(const OfficeSettings &settings)
{
    const QString named = settings.backupFolder.trimmed();
    const QDir program(programFolder());
    // An absolute path passes through unchanged; a name of blanks counts as none.
    return QDir::cleanPath(program.absoluteFilePath(named.isEmpty() ? kDefaultFolderName : named));
}

BackupLine backupLine(const QDateTime &now, int days, const std::optional<QDateTime> &last,
                      const std::optional<QDateTime> &skipped)
{
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm");
    if (skipped && (!last || *skipped > *last))
        return {QStringLiteral("Backup saltato all'uscita del %1: eseguire un backup.").arg(skipped->toString(format)),
                true};
    // With days 7, a backup of 1 March 10:00 still counts on 8 March at 10:00 and warns a minute
    // later.
    if (!last || last->addDays(days) < now) return {QStringLiteral("Nessun backup recente: eseguire un backup."), true};
    return {QStringLiteral("Ultimo backup riuscito: %1").arg(last->toString(format)), false};
}

} // namespace velmora::backup
