/*
 * Finds the record layout for a file name by comparing it with two fixed archive names and then
 * with the names of the yearly files.
 */
#include "records/ArchiveFiles.h"

#include "records/Archive.h"

namespace velmora {

const RecordLayout *archiveLayout(const QString &relativeName)
{
    if (relativeName == kShooterArchive) return &shooterLayout();
    if (relativeName == kWeaponArchive) return &weaponLayout();
    // The stem must rebuild the very same name, so the right suffix alone is not enough.
    if (relativeName.endsWith(QLatin1String(".vis")) && registerFileName(relativeName.chopped(4)) == relativeName)
        return &accessLayout();
    if (relativeName.endsWith(QLatin1String(".mun")) && movementFileName(relativeName.chopped(4)) == relativeName)
        return &movementLayout();
    return nullptr;
}

} // namespace velmora
