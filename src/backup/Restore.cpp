#include "backup/Restore.h"

#include "backup/BackupSet.h"
#include "backup/MakeBackup.h"
#include "records/Archive.h"
#include "records/KnownFile.h"
#include "records/Presence.h"
#include "register/PrintLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace velmora::backup {
namespace {
constexpr qint64 kChunk = qint64(1) << 20;
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

std::function<bool(int)> &stepHook()
{
    static std::function<bool(int)> hook;
    return hook;
}

// The changes made to the folder so far, each with the way back, so a failure halfway leaves the
// folder as it was.
class FolderChanges
{
public:
    bool apply(const std::function<bool()> &change, std::function<bool()> undo)
    {
        if (stepHook() && !stepHook()(m_steps)) return false;
        ++m_steps;
        if (!change()) return false;
        m_undo.push_back(std::move(undo));
        return true;
    }

    bool undoAll()
    {
        bool all = true;
        while (!m_undo.empty()) {
            all = m_undo.back()() && all;
            m_undo.pop_back();
        }
        return all;
    }

private:
    std::vector<std::function<bool()>> m_undo;
    int m_steps = 0;
};

bool moveFile(const QString &from, const QString &to)
{
    return QDir().mkpath(QFileInfo(to).path()) && QFile::rename(from, to);
}

// The outermost folder on the way to `filePath` that does not exist yet: a move there makes it, and
// its undo takes it away again. Empty when the file's folder exists.
QString firstMissingFolder(const QString &filePath)
{
    QString missing;
    for (QFileInfo folder(QFileInfo(filePath).path()); !folder.exists(); folder.setFile(folder.path()))
        missing = folder.filePath();
    return missing;
}

// A folder tree that holds no file any more goes; one that does stays as it is.
bool removeIfNoFiles(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return true;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    return it.hasNext() || QDir(folder).removeRecursively();
}

// `from` moved to `to`, with the way back, which also removes the folders the move made.
bool moveWithUndo(FolderChanges &changes, const QString &from, const QString &to)
{
    const QString made = firstMissingFolder(to);
    return changes.apply([&] { return moveFile(from, to); },
                         [=] { return moveFile(to, from) && removeIfNoFiles(made); });
}

qint64 lineCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    qint64 lines = 0;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        lines += std::count(buffer.constData(), buffer.constData() + n, '\n');
    return lines;
}

// The backup's copy of a file that never goes back replaces the folder's only when it has more:
// lines are only ever appended to these files.
bool backupsIsLonger(const QString &fromBackup, const QString &current)
{
    const qint64 backupLines = lineCount(fromBackup);
    const qint64 currentLines = lineCount(current);
    if (backupLines != currentLines) return backupLines > currentLines;
    return QFileInfo(fromBackup).size() > QFileInfo(current).size();
}

// Copies the open archive's bytes to `to`: the way back from its rewrite.
bool saveCopy(const OsFile &from, const QString &to)
{
    const std::optional<std::int64_t> size = from.size();
    QFile out(to);
    if (!size || !QDir().mkpath(QFileInfo(to).path()) || !out.open(QIODevice::WriteOnly)) return false;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < *size;) {
        const qint64 n = qMin<qint64>(buffer.size(), *size - at);
        if (!from.readAt(at, buffer.data(), n) || out.write(buffer.constData(), n) != n) return false;
        at += n;
    }
    return out.flush();
}

// Rewrites the open archive with the bytes of `from` (none when empty) and cuts it to their length,
// through the same open file: it stays the file whose presence byte is locked.
bool rewriteInPlace(OsFile &archive, const QString &from)
{
    qint64 at = 0;
    if (!from.isEmpty()) {
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly)) return false;
        QByteArray buffer(kChunk, Qt::Uninitialized);
        for (qint64 n; (n = in.read(buffer.data(), buffer.size())) != 0; at += n)
            if (n < 0 || !archive.writeAt(at, buffer.constData(), n)) return false;
    }
    return archive.truncate(at) && archive.flush();
}

// Folders left empty once their files were moved aside go too, up to the program folder.
void removeEmptiedFolders(const QDir &program, const QStringList &movedNames)
{
    for (const QString &name : movedNames) {
        for (QString folder = QFileInfo(name).path(); folder != QLatin1String(".") && !folder.isEmpty();
             folder = QFileInfo(folder).path())
            if (!program.rmdir(folder)) break;
    }
}

// Work folders an interrupted restore left behind; the backup it made first holds what they held.
void removeLeftovers(const QDir &program)
{
    for (const QString &name :
         program.entryList({kRestoreWorkPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir(program.filePath(name)).removeRecursively();
}

// One share of the whole work's progress: phase `index` of `count`.
constexpr qint64 kPhaseScale = 1000;

ProgressStep phase(ProgressWatch &overall, int index, int count)
{
    return [&overall, index, count](qint64 done, qint64 total) {
        const qint64 part = total > 0 ? qMin(kPhaseScale, done * kPhaseScale / total) : 0;
        return overall(index * kPhaseScale + part, count * kPhaseScale);
    };
}

RestoreResult ended(RestoreResult::Status status, const QString &reason = {})
{
    RestoreResult result;
    result.status = status;
    result.reason = reason;
    return result;
}

// The folder made equal to the backup unpacked in `incoming`; the files it replaces go to
// `outgoing`, those it does not hold to `asidePath`.
bool makeFolderEqual(const QDir &program, const QString &backupFolder, const Manifest &manifest, const QDir &incoming,
                     const QDir &outgoing, const QString &asideName, OsFile &shooterArchive, FolderChanges &changes,
                     RestoreResult &result)
{
    const QDir aside(program.filePath(asideName));
    QSet<QString> inBackup;
    for (const ManifestFile &f : manifest.files)
        inBackup.insert(f.name);

    QStringList movedAside;
    for (const QString &name : dataFiles(program.path(), backupFolder)) {
        if (inBackup.contains(name) || name == kShooterArchive) continue;
        if (neverGoesBack(name)) {
            result.keptCurrent.append(name);
            continue;
        }
        if (!moveWithUndo(changes, program.filePath(name), aside.filePath(name))) return false;
        movedAside.append(name);
    }
    if (!movedAside.isEmpty()) result.movedAside = asideName;

    for (const ManifestFile &f : manifest.files) {
        if (f.name == kShooterArchive) continue;
        const QString current = program.filePath(f.name);
        const QString fromBackup = incoming.filePath(f.name);
        const bool exists = QFileInfo::exists(current);
        if (neverGoesBack(f.name) && exists && !backupsIsLonger(fromBackup, current)) {
            result.keptCurrent.append(f.name);
            continue;
        }
        if (exists && !moveWithUndo(changes, current, outgoing.filePath(f.name))) return false;
        if (!moveWithUndo(changes, fromBackup, current)) return false;
    }

    const QString original = outgoing.filePath(kShooterArchive);
    const QString replacement = inBackup.contains(kShooterArchive) ? incoming.filePath(kShooterArchive) : QString();
    if (!saveCopy(shooterArchive, original)) return false;
    if (!changes.apply([&] { return rewriteInPlace(shooterArchive, replacement); },
                       [&shooterArchive, original] { return rewriteInPlace(shooterArchive, original); }))
        return false;

    removeEmptiedFolders(program, movedAside);
    return true;
}
} // namespace

bool neverGoesBack(const QString &relativeName)
{
    if (relativeName == kPrintLog) return true;
    return !relativeName.contains(QLatin1Char('/')) &&
           QFileInfo(relativeName).suffix().compare(QLatin1String("chi"), Qt::CaseInsensitive) == 0;
}

RestoreResult restoreBackup(const RestoreRequest &request, const ProgressStep &progress)
{
    using Status = RestoreResult::Status;
    ExclusiveFolder exclusive(request.programFolder);
    if (!exclusive.held()) return ended(exclusive.othersPresent() ? Status::OthersPresent : Status::NoLock);

    const QDir program(request.programFolder);
    removeLeftovers(program);
    QTemporaryDir work(program.filePath(kRestoreWorkPrefix + QStringLiteral("XXXXXX")));
    if (!work.isValid()) return ended(Status::Failed, QStringLiteral("la cartella del programma non si può scrivere"));
    const QDir incoming(QDir(work.path()).filePath(QStringLiteral("dal_backup")));
    const QDir outgoing(QDir(work.path()).filePath(QStringLiteral("sostituiti")));

    ProgressWatch watch(progress);
    // Unpacked and checked before anything else: the backup made next may rotate the one being
    // restored away.
    const CheckResult check = extractBackup(request.zipPath, incoming.path(), phase(watch, 0, 2));
    if (!check.ok) return watch.cancelled() ? ended(Status::Cancelled) : ended(Status::Refused, check.reason);

    BackupRequest undo;
    undo.programFolder = request.programFolder;
    undo.backupFolder = request.backupFolder;
    undo.created = request.now;
    undo.beforeRestore = true;
    const BackupResult made = makeBackup(undo, phase(watch, 1, 2));
    switch (made.status) {
    case BackupResult::Status::Done:
        break;
    case BackupResult::Status::Cancelled:
        return ended(Status::Cancelled);
    case BackupResult::Status::Unreachable:
        return ended(Status::UndoNotMade, QStringLiteral("la cartella dei backup non è raggiungibile"));
    default:
        return ended(Status::UndoNotMade, made.reason);
    }

    RestoreResult result;
    result.undoBackup = made.path;
    FolderChanges changes;
    const QString asideName = kMovedAsidePrefix + request.now.toString(kStampFormat);
    const QString backupFolder = QFileInfo(request.backupFolder).absoluteFilePath();
    if (makeFolderEqual(program, backupFolder, *check.manifest, incoming, outgoing, asideName,
                        exclusive.shooterArchive(), changes, result)) {
        result.status = Status::Done;
        return result;
    }
    if (changes.undoAll()) {
        result.status = Status::Failed;
        result.movedAside.clear();
        result.keptCurrent.clear();
        result.reason = QStringLiteral("un file della cartella del programma non si è potuto sostituire");
        return result;
    }
    // What could not be put back is still in the work folder, and all of it in the backup made first.
    work.setAutoRemove(false);
    result.status = Status::Damaged;
    result.reason = QStringLiteral("un file della cartella del programma non si è potuto sostituire né rimettere "
                                   "com'era");
    return result;
}

void setRestoreStepForTests(std::function<bool(int step)> hook)
{
    stepHook() = std::move(hook);
}

} // namespace velmora::backup
