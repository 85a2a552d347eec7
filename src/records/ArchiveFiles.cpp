#include "records/ArchiveFiles.h"

#include "records/Archive.h"

namespace velmora {

const RecordLayout *archiveLayout(const QString &relativeName)
{
    if (relativeName == kShooterArchive) return &shooterLayout();
    if (relativeName == kWeaponArchive) return &weaponLayout();
    if (relativeName.endsWith(QLatin1String(".vis")) && registerFileName(relativeName.chopped(4)) == relativeName)
        return &accessLayout();
    return nullptr;
}

} // namespace velmora
