#include "records/Presence.h"

#include "records/Archive.h"
#include "records/KnownFile.h"

#include <QDir>

namespace velmora {
namespace {
struct Held
{
    OsFile file;
    QString folder;
};

Held &presenceHeld()
{
    static Held presence;
    return presence;
}

std::filesystem::path archiveOf(const QString &programFolder)
{
    return nativePath(QDir(programFolder).filePath(kShooterArchive));
}
} // namespace

Presence holdPresence(const QString &programFolder)
{
    releasePresence();
    // Created when missing, as the archive engine would on the first card: the byte must exist
    // before any copy can hold it.
    OsFile file = OsFile::open(archiveOf(programFolder), OsFile::Access::ReadWriteCreate);
    if (!file.isOpen()) file = OsFile::open(archiveOf(programFolder), OsFile::Access::ReadOnly);
    if (!file.isOpen()) return Presence::Unavailable;
    switch (file.tryLockPresence(false)) {
    case OsFile::LockTry::Taken:
        break;
    case OsFile::LockTry::Busy:
        return Presence::RestoreUnderWay;
    case OsFile::LockTry::Unsupported:
        return Presence::Unavailable;
    }
    presenceHeld().file = std::move(file);
    presenceHeld().folder = QDir(programFolder).absolutePath();
    return Presence::Held;
}

void releasePresence()
{
    Held &presence = presenceHeld();
    if (!presence.file.isOpen()) return;
    presence.file.unlockPresence();
    presence.file.close();
    presence.folder.clear();
}

ExclusiveFolder::ExclusiveFolder(const QString &programFolder) : m_folder(QDir(programFolder).absolutePath())
{
    m_hadPresence = presenceHeld().file.isOpen() && presenceHeld().folder == m_folder;
    if (m_hadPresence) releasePresence();
    m_file = OsFile::open(archiveOf(m_folder), OsFile::Access::ReadWriteCreate);
    // A file system without locks cannot tell whether other copies are at work: no restore there.
    const OsFile::LockTry outcome = m_file.isOpen() ? m_file.tryLockPresence(true) : OsFile::LockTry::Unsupported;
    m_held = outcome == OsFile::LockTry::Taken;
    m_othersPresent = outcome == OsFile::LockTry::Busy;
    if (!m_held) {
        m_file.close();
        if (m_hadPresence) holdPresence(m_folder);
    }
}

ExclusiveFolder::~ExclusiveFolder()
{
    if (!m_held) return;
    m_file.unlockPresence();
    m_file.close();
    if (m_hadPresence) holdPresence(m_folder);
}

} // namespace velmora
