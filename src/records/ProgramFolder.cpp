/*
 * Keeps one folder for the whole process, the current directory until setProgramFolder replaces
 * it, and builds native file paths on it; the folder is stored absolute, so a later change of
 * directory does not move it.
 */
#include "records/ProgramFolder.h"

#include <QDir>

namespace velmora {
namespace {
QString &folderStorage()
{
    static QString folder = QDir::currentPath();
    return folder;
}
} // namespace

void setProgramFolder(const QString &folder)
{
    folderStorage() = QDir(folder).absolutePath();
}

QString programFolder()
{
    return folderStorage();
}

QString ArchivePath(const QString &fileName)
{
    QString folder = programFolder();
    // A root folder such as "C:/" already ends in a slash and must not get a second one.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder + fileName);
}

} // namespace velmora
