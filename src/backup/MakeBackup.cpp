#include "backup/MakeBackup.h"

#include "backup/Rotation.h"
#include "records/Archive.h"
#include "records/ArchiveFiles.h"
#include "records/Journal.h"
#include "records/KnownFile.h"
#include "records/RecordLayout.h"
#include "records/Sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <memory>

namespace velmora::backup {
namespace {
constexpr qint64 kChunk = qint64(1) << 20;

std::function<void(const QString &)> &beforeCheck()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// One file on its way into the zip: read from the program folder, or from the snapshot made under
// its archive's lock, in which case its size and hash are already known.
struct Item
{
    ManifestFile meta;
    QString readFrom;
    bool fromSnapshot = false;
};

qint64 modifiedMsecs(const QString &path)
{
    return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

// Counts the bytes of the whole work for the progress, and remembers a cancellation.
class ByteProgress
{
public:
    ByteProgress(const ProgressStep &step, qint64 total) : m_watch(step), m_total(qMax<qint64>(1, total)) {}
    bool add(qint64 bytes)
    {
        m_done = qMin(m_total, m_done + bytes);
        return m_watch(m_done, m_total);
    }
    bool cancelled() const { return m_watch.cancelled(); }

private:
    ProgressWatch m_watch;
    qint64 m_total;
    qint64 m_done = 0;
};

// Copies `length` bytes of an open file to `to`, hashing them. The source is read through the
// file-access layer, the same open file whose lock is held.
bool copyRange(const OsFile &from, qint64 length, const QString &to, QByteArray &hash)
{
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    Sha256 sha;
    QByteArray buffer(qsizetype(qMin(length, kChunk * 4)), Qt::Uninitialized);
    for (qint64 at = 0; at < length;) {
        const qint64 n = qMin<qint64>(buffer.size(), length - at);
        if (!from.readAt(at, buffer.data(), n)) return false;
        sha.addData(QByteArrayView(buffer.constData(), n));
        if (out.write(buffer.constData(), n) != n) return false;
        at += n;
    }
    hash = sha.result();
    return out.flush();
}

// The archive and its journal copied within one hold of the archive's lock taken shared: no copy
// of the program writes a record or a journal entry meanwhile, so the snapshot holds whole records
// and the journal that describes exactly them.
bool snapshotArchive(const QString &folder, const QString &name, const RecordLayout &layout, const QString &snapshot,
                     int index, QList<Item> &items)
{
    const QString source = QDir(folder).filePath(name);
    const QString journal = journalPath(source);
    OsFile archive = OsFile::open(nativePath(source), OsFile::Access::ReadOnly);
    if (!archive.isOpen()) return false;
    // A file system that takes no locks takes none from the writers either, as for a card's read.
    const bool locked = archive.lockForReading();
    bool copied = false;
    Item records, history;
    if (const auto size = archive.size()) {
        const qint64 count = *size / layout.recordSize();
        records.meta.name = name;
        records.meta.size = count * layout.recordSize();
        records.meta.records = count;
        records.meta.modifiedMsecs = modifiedMsecs(source);
        records.readFrom = QDir(snapshot).filePath(QString::number(index) + QStringLiteral(".pro"));
        records.fromSnapshot = true;
        copied = copyRange(archive, records.meta.size, records.readFrom, records.meta.sha256);
        OpenStatus status = OpenStatus::Failed;
        OsFile log = OsFile::open(nativePath(journal), OsFile::Access::ReadOnly, &status);
        if (copied && status == OpenStatus::Opened) {
            const auto logSize = log.size();
            history.meta.name = QDir(folder).relativeFilePath(journal);
            history.meta.size = logSize.value_or(0);
            history.meta.modifiedMsecs = modifiedMsecs(journal);
            history.readFrom = QDir(snapshot).filePath(QString::number(index) + kJournalSuffix);
            history.fromSnapshot = true;
            copied = logSize && copyRange(log, *logSize, history.readFrom, history.meta.sha256);
        } else if (status != OpenStatus::Missing) {
            copied = false;
        }
    }
    if (locked) archive.unlockAppends();
    archive.close();
    if (!copied) return false;
    items.append(records);
    if (!history.meta.name.isEmpty()) items.append(history);
    return true;
}

bool writeEntry(QuaZip &zip, Item &item, ByteProgress &progress)
{
    QFile in(item.readFrom);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QuaZipNewInfo info(item.meta.name);
    info.dateTime = QDateTime::fromMSecsSinceEpoch(item.meta.modifiedMsecs);
    QuaZipFile out(&zip);
    // Deflate's fastest level: the records are mostly padding and shrink well at any level, and
    // the backup runs while the operator waits to go home.
    const bool stored = isCompressedFormat(item.meta.name);
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED, stored ? 0 : 1)) return false;
    Sha256 sha;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    while (true) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) return false;
        if (n == 0) break;
        if (!item.fromSnapshot) sha.addData(QByteArrayView(buffer.constData(), n));
        if (out.write(buffer.constData(), n) != n) return false;
        total += n;
        if (!progress.add(n)) return false;
    }
    out.close();
    if (out.getZipError() != ZIP_OK) return false;
    if (item.fromSnapshot) return total == item.meta.size;
    item.meta.size = total;
    item.meta.sha256 = sha.result();
    return true;
}

bool writeManifest(QuaZip &zip, const Manifest &manifest)
{
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(kManifestEntry))) return false;
    const QByteArray bytes = manifest.encode();
    const bool written = out.write(bytes) == bytes.size();
    out.close();
    return written && out.getZipError() == ZIP_OK;
}

// Reads one archive copied out of the zip through the archive engine: whole records, as many as
// were copied.
bool readsAsArchive(const QString &path, const RecordLayout &layout, qint64 records)
{
    Archive archive(path, layout);
    if (!archive.OpenArchive(Archive::ForReading)) return false;
    qint64 read = 0;
    const bool all = archive.RecordCount() == records && archive.ReadAll([&](qint64, const RecordView &) {
        ++read;
        return true;
    });
    archive.CloseArchive();
    return all && read == records && QFileInfo(path).size() == records * layout.recordSize();
}

BackupResult failed(const QString &reason)
{
    BackupResult result;
    result.status = BackupResult::Status::Failed;
    result.reason = reason;
    return result;
}

// What a crash or a power cut left of earlier backups: only the folder lock's holder removes them.
void removeLeftovers(QDir folder)
{
    for (const QString &name :
         folder.entryList({QStringLiteral("Velmora_*.zip") + kPendingSuffix}, QDir::Files | QDir::Hidden))
        folder.remove(name);
    for (const QString &name :
         folder.entryList({QStringLiteral("Velmora_copia_*"), QStringLiteral("Velmora_verifica_*")},
                          QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(folder.filePath(name)).removeRecursively();
}

BackupResult makeLocked(const BackupRequest &request, const ProgressStep &step)
{
    const QDir folder(request.backupFolder);
    removeLeftovers(folder);
    const QString absoluteBackup = QFileInfo(request.backupFolder).absoluteFilePath();
    if (request.onlyWhenChanged) {
        const QList<BackupEntry> good = listBackups(request.backupFolder);
        if (!good.isEmpty()) {
            const std::optional<Manifest> last = readManifest(folder.filePath(good.first().fileName));
            if (last && folderUnchangedSince(*last, request.programFolder, absoluteBackup)) {
                BackupResult result;
                result.status = BackupResult::Status::Unchanged;
                result.path = folder.filePath(good.first().fileName);
                return result;
            }
        }
    }

    QDateTime created = request.created;
    while (QFileInfo::exists(folder.filePath(backupFileName(created, request.beforeRestore))))
        created = created.addSecs(1);
    const QString finalPath = folder.filePath(backupFileName(created, request.beforeRestore));
    const QString pendingPath = finalPath + kPendingSuffix;

    const QStringList names = dataFiles(request.programFolder, absoluteBackup);
    qint64 total = 0;
    for (const QString &name : names)
        total += QFileInfo(QDir(request.programFolder).filePath(name)).size();
    ByteProgress progress(step, total * 2);

    QTemporaryDir snapshot(folder.filePath(QStringLiteral("Velmora_copia_XXXXXX")));
    if (!snapshot.isValid()) {
        BackupResult result;
        result.status = BackupResult::Status::Unreachable;
        return result;
    }
    QList<Item> items;
    QStringList snapshotted;
    for (const QString &name : names) {
        const RecordLayout *layout = archiveLayout(name);
        if (!layout) continue;
        if (!snapshotArchive(request.programFolder, name, *layout, snapshot.path(), int(items.size()), items))
            return failed(QStringLiteral("l'archivio %1 non si legge").arg(name));
        snapshotted.append(
            QDir(request.programFolder).relativeFilePath(journalPath(QDir(request.programFolder).filePath(name))));
    }
    for (const QString &name : names) {
        if (archiveLayout(name) || snapshotted.contains(name)) continue;
        Item item;
        item.meta.name = name;
        item.readFrom = QDir(request.programFolder).filePath(name);
        item.meta.modifiedMsecs = modifiedMsecs(item.readFrom);
        items.append(item);
    }

    Manifest manifest;
    manifest.created = created;
    manifest.beforeRestore = request.beforeRestore;
    {
        QuaZip zip(pendingPath);
        zip.setUtf8Enabled(true);
        zip.setZip64Enabled(true);
        if (!zip.open(QuaZip::mdCreate)) {
            BackupResult result;
            result.status = BackupResult::Status::Unreachable;
            return result;
        }
        for (Item &item : items) {
            if (!writeEntry(zip, item, progress)) {
                zip.close();
                QFile::remove(pendingPath);
                if (progress.cancelled()) return BackupResult{BackupResult::Status::Cancelled, {}, {}, 0};
                return failed(QStringLiteral("il file %1 non è stato copiato nel backup").arg(item.meta.name));
            }
            manifest.files.append(item.meta);
        }
        const bool closed = writeManifest(zip, manifest) && (zip.close(), zip.getZipError() == ZIP_OK);
        if (!closed) {
            QFile::remove(pendingPath);
            return failed(QStringLiteral("il backup non è stato scritto per intero"));
        }
    }
    snapshot.remove();
    {
        // On disk before it is read back and named: a backup that counts survives a power cut.
        OsFile written = OsFile::open(nativePath(pendingPath), OsFile::Access::ReadWriteCreate);
        if (!written.isOpen() || !written.flush()) {
            QFile::remove(pendingPath);
            return failed(QStringLiteral("il backup non è stato scritto per intero"));
        }
    }

    if (beforeCheck()) beforeCheck()(pendingPath);
    const CheckResult check =
        verifyBackup(pendingPath, request.backupFolder, [&, last = qint64(0)](qint64 done, qint64) mutable {
            const bool goOn = progress.add(done - last);
            last = done;
            return goOn;
        });
    if (!check.ok || check.manifest != manifest) {
        QFile::remove(pendingPath);
        if (progress.cancelled()) return BackupResult{BackupResult::Status::Cancelled, {}, {}, 0};
        return failed(check.ok ? QStringLiteral("l'elenco letto dal backup non è quello scritto") : check.reason);
    }
    if (!QFile::rename(pendingPath, finalPath)) {
        QFile::remove(pendingPath);
        return failed(QStringLiteral("il backup non ha potuto prendere il suo nome"));
    }
    BackupResult result;
    result.status = BackupResult::Status::Done;
    result.path = finalPath;
    for (const BackupEntry &old : backupsToDelete(listBackups(request.backupFolder)))
        if (QFile::remove(folder.filePath(old.fileName))) ++result.rotatedAway;
    return result;
}
} // namespace

BackupResult makeBackup(const BackupRequest &request, const ProgressStep &progress)
{
    BackupResult unreachable;
    unreachable.status = BackupResult::Status::Unreachable;
    if (!QDir().mkpath(request.backupFolder)) return unreachable;
    // One copy of the program backs up at a time. This lock is always taken before an archive's,
    // never while one is held, so the two cannot wait for each other.
    OsFile lock =
        OsFile::open(nativePath(QDir(request.backupFolder).filePath(kFolderLockFile)), OsFile::Access::ReadWriteCreate);
    if (!lock.isOpen() || !lock.lockAppends()) return unreachable;
    BackupResult result = makeLocked(request, progress);
    lock.unlockAppends();
    lock.close();
    return result;
}

void setBeforeCheckForTests(std::function<void(const QString &)> hook)
{
    beforeCheck() = std::move(hook);
}

std::optional<Manifest> readManifest(const QString &zipPath)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(kManifestEntry)) return std::nullopt;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // No manifest comes near this size; a damaged header claiming more is not read into memory.
    if (file.usize() > (qint64(64) << 20)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    if (file.getZipError() != UNZ_OK) return std::nullopt;
    return Manifest::decode(bytes);
}

namespace {
// Reads every entry of a backup against its manifest: no entry missing, none more, each with its
// size and SHA-256, and each archive read through the archive engine with the record count of
// copy time. Archives are written into `folder` to be read there; with `keepAll` every entry is
// written there under its own name and stays (the files of a restore), otherwise each archive's
// copy goes once it has been read. Returns why the backup is refused, an empty text when the
// operator cancelled, nothing when it is good.
std::optional<QString> readEntries(const QString &zipPath, const Manifest &manifest, const QString &folder,
                                   bool keepAll, const ProgressStep &progress)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip)) return QStringLiteral("il backup non si apre");
    const QDir into(folder);
    qint64 total = 0, done = 0;
    for (const ManifestFile &f : manifest.files)
        total += f.size;
    QSet<QString> seen;
    const QHash<QString, const ManifestFile *> listed = manifest.byName();
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        if (name == kManifestEntry) continue;
        const ManifestFile *expected = listed.value(name);
        if (!expected || seen.contains(name)) return QStringLiteral("il backup contiene %1 fuori elenco").arg(name);
        seen.insert(name);
        const RecordLayout *layout = expected->records ? archiveLayout(name) : nullptr;
        if (expected->records && !layout) return QStringLiteral("%1 non è un archivio").arg(name);
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("%1 non si legge dal backup").arg(name);
        std::unique_ptr<QFile> copy;
        if (keepAll || layout) {
            const QString target = keepAll ? into.filePath(name) : into.filePath(QStringLiteral("archivio"));
            copy = std::make_unique<QFile>(target);
            if (!into.mkpath(QFileInfo(target).path()) || !copy->open(QIODevice::WriteOnly | QIODevice::Truncate))
                return QStringLiteral("la cartella %1 non si può scrivere").arg(QDir::toNativeSeparators(folder));
        }
        Sha256 sha;
        qint64 size = 0;
        bool readOk = true;
        while (true) {
            const qint64 n = in.read(buffer.data(), buffer.size());
            if (n < 0) readOk = false;
            if (n <= 0) break;
            sha.addData(QByteArrayView(buffer.constData(), n));
            if (copy && copy->write(buffer.constData(), n) != n) readOk = false;
            size += n;
            done += n;
            if (progress && !progress(done, total)) return QString();
        }
        in.close();
        // The zip's own check (CRC-32) is read at the close of the entry.
        if (!readOk || in.getZipError() != UNZ_OK || size != expected->size || sha.result() != expected->sha256)
            return QStringLiteral("%1 nel backup non corrisponde all'originale").arg(name);
        if (copy) {
            copy->close();
            if (copy->error() != QFileDevice::NoError)
                return QStringLiteral("la cartella %1 non si può scrivere").arg(QDir::toNativeSeparators(folder));
            if (layout && !readsAsArchive(copy->fileName(), *layout, *expected->records))
                return QStringLiteral("l'archivio %1 nel backup non si legge per intero").arg(name);
            if (!keepAll) copy->remove();
        }
    }
    if (zip.getZipError() != UNZ_OK) return QStringLiteral("il backup è danneggiato");
    for (const ManifestFile &f : manifest.files)
        if (!seen.contains(f.name)) return QStringLiteral("nel backup manca %1").arg(f.name);
    return std::nullopt;
}

CheckResult readBack(const QString &zipPath, const QString &folder, bool keepAll, const ProgressStep &progress)
{
    CheckResult result;
    result.manifest = readManifest(zipPath);
    std::optional<QString> refused;
    if (!result.manifest)
        refused = QStringLiteral("il backup non contiene un elenco leggibile dei suoi file");
    else
        refused = readEntries(zipPath, *result.manifest, folder, keepAll, progress);
    result.ok = !refused;
    if (refused) {
        result.reason = *refused;
        result.manifest.reset();
    }
    return result;
}
} // namespace

CheckResult verifyBackup(const QString &zipPath, const QString &scratchFolder, const ProgressStep &progress)
{
    QTemporaryDir scratch(QDir(scratchFolder).filePath(QStringLiteral("Velmora_verifica_XXXXXX")));
    if (!scratch.isValid()) {
        CheckResult result;
        result.reason = QStringLiteral("la cartella dei backup non si può scrivere");
        return result;
    }
    return readBack(zipPath, scratch.path(), false, progress);
}

CheckResult extractBackup(const QString &zipPath, const QString &folder, const ProgressStep &progress)
{
    return readBack(zipPath, folder, true, progress);
}

bool folderUnchangedSince(const Manifest &manifest, const QString &programFolder, const QString &backupFolder)
{
    const QStringList names = dataFiles(programFolder, backupFolder);
    if (names.size() != manifest.files.size()) return false;
    const QHash<QString, const ManifestFile *> listed = manifest.byName();
    for (const QString &name : names) {
        const ManifestFile *f = listed.value(name);
        if (!f) return false;
        const QFileInfo info(QDir(programFolder).filePath(name));
        // An archive went in as whole records: a cut tail it had then is not a change.
        const qint64 tail = f->records ? info.size() - f->size : 0;
        const RecordLayout *layout = archiveLayout(name);
        const bool sameSize = f->records && layout ? tail >= 0 && tail < layout->recordSize() : info.size() == f->size;
        if (!sameSize || info.lastModified().toMSecsSinceEpoch() != f->modifiedMsecs) return false;
    }
    return true;
}

std::optional<QDateTime> lastGoodBackup(const QString &backupFolder)
{
    const QList<BackupEntry> good = listBackups(backupFolder);
    if (good.isEmpty()) return std::nullopt;
    return good.first().created;
}

} // namespace velmora::backup
