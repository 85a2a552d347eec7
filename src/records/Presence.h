#pragma once

#include "records/FileAccess.h"

#include <QString>

namespace velmora {

// This copy's presence on its program folder: the presence byte of the shooter archive (see
// kPresenceLockOffset) held shared from start-up to the end of the run.
enum class Presence {
    Held,
    // A restore holds the folder: this copy must not start.
    RestoreUnderWay,
    // The archive cannot be opened or locked (a read-only medium, a file system without locks):
    // nothing can be written there either, so the copy goes on without.
    Unavailable,
};

Presence holdPresence(const QString &programFolder);
void releasePresence();

// The folder for this copy alone, as a restore needs it: this copy's own presence dropped and the
// byte asked for exclusively, without waiting. While it lives no other copy works on the folder
// and none can start; at its end this copy's presence is taken back if it had one.
class ExclusiveFolder final
{
public:
    explicit ExclusiveFolder(const QString &programFolder);
    ~ExclusiveFolder();
    ExclusiveFolder(const ExclusiveFolder &) = delete;
    ExclusiveFolder &operator=(const ExclusiveFolder &) = delete;

    bool held() const { return m_held; }
    // Not held because another copy holds its presence (rather than a file that cannot be opened
    // for writing or locked at all).
    bool othersPresent() const { return m_othersPresent; }
    // The shooter archive, open for reading and writing: rewritten through this same open file it
    // keeps its identity, so the presence byte every copy locks stays the one locked here.
    OsFile &shooterArchive() { return m_file; }

private:
    OsFile m_file;
    QString m_folder;
    bool m_held = false;
    bool m_hadPresence = false;
    bool m_othersPresent = false;
};

} // namespace velmora
