#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::backup {

// A backup is one zip file, Velmora_<yyyy-mm-dd_hh-mm-ss>.zip, in the backup folder. Only a zip
// that has been read back and checked ever carries that name: while it is written and checked it
// is Velmora_<...>.zip.tmp, so a name of the final form always means a good backup. One made
// before a restore ends in "_prima_del_ripristino" and is never rotated away.
inline const QString kManifestEntry = QStringLiteral("Velmora_backup.manifest");
inline const QString kPendingSuffix = QStringLiteral(".tmp");
inline const QString kPreRestoreTag = QStringLiteral("_prima_del_ripristino");
// The file of the backup folder whose byte lock lets one copy of the program back up at a time.
inline const QString kFolderLockFile = QStringLiteral("Velmora_backup.lck");
// A restore's work folder in the program folder (its checked files before they are put in place),
// and the dated folder that takes the files the restored backup does not hold.
inline const QString kRestoreWorkPrefix = QStringLiteral("Velmora_ripristino_");
inline const QString kMovedAsidePrefix = QStringLiteral("Spostati_dal_ripristino_");
// The default backup folder, inside the program folder.
inline const QString kDefaultFolderName = QStringLiteral("Backup");

struct ManifestFile
{
    QString name; // relative to the program folder, '/' separated
    qint64 size = 0;
    QByteArray sha256;             // raw, 32 bytes
    qint64 modifiedMsecs = 0;      // the source's modification time when it was read
    std::optional<qint64> records; // archives only: whole records at copy time
    friend bool operator==(const ManifestFile &, const ManifestFile &) = default;
};

struct Manifest
{
    QDateTime created; // local time of the backup
    bool beforeRestore = false;
    QList<ManifestFile> files;

    QByteArray encode() const;
    static std::optional<Manifest> decode(const QByteArray &bytes);
    const ManifestFile *find(const QString &name) const;
    // The files by name, for looking up every file of a backup of thousands of photos (find() one
    // by one would compare names quadratically).
    QHash<QString, const ManifestFile *> byName() const;
    friend bool operator==(const Manifest &, const Manifest &) = default;
};

// Every data file of the program folder, relative, sorted: the archives, registers and their
// journals, the password store, settings, logs, photos and attachments, and whatever a later
// feature adds. Left out are the program's own files (executable, libraries, the user guide,
// translations and plug-in folders), a restore's work folders and `excludedFolder`, the backup
// folder when it lies inside.
QStringList dataFiles(const QString &programFolder, const QString &excludedFolder = {});

// Files whose content is already compressed go into the zip stored, not deflated again.
bool isCompressedFormat(const QString &name);

// One good backup found in the backup folder.
struct BackupEntry
{
    QString fileName;
    QDateTime created;
    bool beforeRestore = false;
    qint64 size = 0;
};

QString backupFileName(const QDateTime &created, bool beforeRestore);
std::optional<BackupEntry> parseBackupName(const QString &fileName);
// The good backups of a folder, newest first.
QList<BackupEntry> listBackups(const QString &backupFolder);

} // namespace velmora::backup
