#pragma once

#include "backup/BackupSet.h"
#include "records/Progress.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::backup {

struct BackupRequest
{
    QString programFolder;
    QString backupFolder;
    QDateTime created; // local time; names the zip
    bool beforeRestore = false;
    // At exit: nothing is made when the newest good backup already holds every data file as it is
    // now, so two copies leaving at the same moment make one backup.
    bool onlyWhenChanged = false;
};

struct BackupResult
{
    enum class Status {
        Done,        // verified and under its final name
        Unchanged,   // onlyWhenChanged, and nothing was written since the newest good backup
        Cancelled,   // the operator stopped it: nothing is left of it
        Failed,      // written or checked wrong: deleted, `reason` says why
        Unreachable, // the backup folder cannot be made, reached or written
    };
    Status status = Status::Failed;
    QString path;   // the backup made
    QString reason; // why it failed, for the operator's message
    qsizetype rotatedAway = 0;
};

// Makes one backup: under the backup folder's own lock, every archive and its journal are copied
// to a raw snapshot within one hold of that archive's lock (whole records only), everything goes
// into a zip under a temporary name (compressed files stored), the zip is read back and checked,
// and only then renamed and the folder rotated. `progress` counts bytes; a false from it cancels.
BackupResult makeBackup(const BackupRequest &request, const ProgressStep &progress = {});

struct CheckResult
{
    bool ok = false;
    QString reason;
    std::optional<Manifest> manifest;
};

// Reads a backup back: the manifest, every entry's size and SHA-256 against it (no entry missing,
// none more), and every archive through the archive engine with the record count of copy time.
// `scratchFolder` takes the archives while they are read (the backup folder).
CheckResult verifyBackup(const QString &zipPath, const QString &scratchFolder, const ProgressStep &progress = {});

// The same reading, with every entry written into `folder` under its own name (subfolders made as
// needed) and kept there: the files of a restore, each checked before anything is put back.
CheckResult extractBackup(const QString &zipPath, const QString &folder, const ProgressStep &progress = {});

// The manifest of a backup, without checking the rest.
std::optional<Manifest> readManifest(const QString &zipPath);

// Whether the data files of the folder are, by name, size and modification time, those `manifest`
// lists: nothing was written since that backup.
bool folderUnchangedSince(const Manifest &manifest, const QString &programFolder, const QString &backupFolder);

// Tests only: `hook` runs on the written zip, under its temporary name, before it is read back
// (a test damages it there, as a failing disk would). An empty function removes it.
void setBeforeCheckForTests(std::function<void(const QString &pendingPath)> hook);

// The newest good backup's time, when the folder holds one.
std::optional<QDateTime> lastGoodBackup(const QString &backupFolder);

} // namespace velmora::backup
