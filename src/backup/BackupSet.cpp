/*
 * Decides which files belong in a backup, how its manifest is written and read, and which zip
 * names count as backups. dataFiles walks the program folder, and the relative names it returns
 * become the names in the manifest. Manifest::encode and decode are a matched pair, and decode
 * refuses the whole manifest at the first bad file entry. backupFileName and parseBackupName are
 * paired through one stamp format, and listBackups keeps the names that parse, newest first.
 */
#include "backup/BackupSet.h"

#include "records/Archive.h"
#include "records/Journal.h"
#include "records/RecordLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace velmora::backup {
namespace {
// Used both to write and to parse names. It has no colons, which Windows forbids in file names.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
// decode accepts this number alone, so raising it without also handling the old one would make the
// existing backups unreadable.
constexpr int kManifestFormat = 1;

// Folders the installation lays out beside the executable (translations, and the Qt plug-in
// folders windeployqt makes on Windows): they come with the program, not with the office's work.
bool isProgramFolderName(const QString &name)
{
    static const QStringList kProgramFolders{QStringLiteral("translations"),
                                             QStringLiteral("platforms"),
                                             QStringLiteral("imageformats"),
                                             QStringLiteral("styles"),
                                             QStringLiteral("iconengines"),
                                             QStringLiteral("printsupport"),
                                             QStringLiteral("multimedia"),
                                             QStringLiteral("tls"),
                                             QStringLiteral("networkinformation"),
                                             QStringLiteral("generic"),
                                             QStringLiteral("platforminputcontexts"),
                                             QStringLiteral("sqldrivers")};
    // dataFiles asks this of the first folder in a path, so "styles/x" is left out while
    // "foto/styles/x" is kept.
    return kProgramFolders.contains(name, Qt::CaseInsensitive);
}

bool isProgramFile(const QFileInfo &file)
{
    const QString name = file.fileName();
    const QString suffix = file.suffix().toLower();
    // Must stand before the suffix test, which would class this name as a library and leave it out
    // of the backup.
    if (name.compare(QStringLiteral("unins000.dll"), Qt::CaseInsensitive) == 0) return false;
    if (name.compare(QStringLiteral("Guida.pdf"), Qt::CaseInsensitive) == 0) return true;
    // Searching the whole name for ".so" also finds versioned libraries such as "libx.so.6", whose
    // suffix is just "6".
    if (suffix == QLatin1String("exe") || suffix == QLatin1String("dll") || name.contains(QLatin1String(".so")))
        return true;
    // The Linux executable and tools: no data file the program writes is executable.
    return suffix.isEmpty() && file.isExecutable();
}

// A restore writes each file under its manifest name inside the program folder: a name that is
// absolute, climbs out with "..", or names a drive would put a file anywhere on the machine.
bool isFolderRelative(const QString &name)
{
    // Both separators are split on, whatever the platform, so a name is judged alike on Windows
    // and Linux.
    static const QRegularExpression kSeparators(QStringLiteral("[/\\\\]"));
    static const QRegularExpression kDrive(QStringLiteral("^[A-Za-z]:"));
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || kDrive.match(name).hasMatch())
        return false;
    // Splitting keeps empty parts, so "a//b", "foto/" and an empty name are refused along with
    // "a/../b".
    const QStringList parts = name.split(kSeparators);
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral(".")) && !parts.contains(QString());
}

// Work folders a restore leaves in the program folder: its unpacked files while it runs, and the
// files it moved aside. They come from backups, or are kept in the one made before the restore.
bool isRestoreFolderName(const QString &name)
{
    return name.startsWith(kRestoreWorkPrefix) || name.startsWith(kMovedAsidePrefix);
}
} // namespace

// The hash is written as hex text and the integers as decimal text. Whatever changes here must
// change in decode too, since a new backup is read back and its manifest compared with the one
// written.
QByteArray Manifest::encode() const
{
    QJsonArray list;
    for (const ManifestFile &f : files) {
        QJsonObject o{{QStringLiteral("name"), f.name},
                      {QStringLiteral("size"), QString::number(f.size)},
                      {QStringLiteral("sha256"), QString::fromLatin1(f.sha256.toHex())},
                      {QStringLiteral("modified"), QString::number(f.modifiedMsecs)}};
        // The key's presence tells an archive from a plain file: absent means no count, "0" means
        // an empty archive.
        if (f.records) o.insert(QStringLiteral("records"), QString::number(*f.records));
        list.append(o);
    }
    // The milliseconds are kept so that a creation time with a fraction equals itself when read
    // back; makeLocked discards a backup whose manifest differs.
    const QJsonObject root{{QStringLiteral("format"), kManifestFormat},
                           {QStringLiteral("created"), created.toString(Qt::ISODateWithMs)},
                           {QStringLiteral("beforeRestore"), beforeRestore},
                           {QStringLiteral("files"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Gives a manifest or nothing, never a partial list. The names are checked here because extraction
// builds its target paths from them.
std::optional<Manifest> Manifest::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    // A missing or non-numeric format gives 0 and is refused too.
    if (root.value(QStringLiteral("format")).toInt() != kManifestFormat) return std::nullopt;
    Manifest m;
    m.created = QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODateWithMs);
    m.beforeRestore = root.value(QStringLiteral("beforeRestore")).toBool();
    if (!m.created.isValid() || !root.value(QStringLiteral("files")).isArray()) return std::nullopt;
    // Sizes travel as text: a JSON number is a double and would round an archive beyond 2^53 bytes.
    const auto integer = [](const QJsonValue &v) -> std::optional<qint64> {
        bool ok = false;
        // toString gives an empty text for anything but a JSON string, so "12" passes while a bare
        // 12, "-1" and "abc" do not.
        const qint64 n = v.toString().toLongLong(&ok);
        return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
    };
    QSet<QString> names;
    for (const QJsonValue &v : root.value(QStringLiteral("files")).toArray()) {
        // A list element that is not an object becomes an empty one, whose missing name is refused
        // below.
        const QJsonObject o = v.toObject();
        ManifestFile f;
        f.name = o.value(QStringLiteral("name")).toString();
        const auto size = integer(o.value(QStringLiteral("size")));
        const auto modified = integer(o.value(QStringLiteral("modified")));
        // fromHex skips characters that are not hex digits, so a spoiled hash comes out short and
        // the length test below catches it.
        f.sha256 = QByteArray::fromHex(o.value(QStringLiteral("sha256")).toString().toLatin1());
        if (f.name.isEmpty() || !isFolderRelative(f.name) || !size || !modified || f.sha256.size() != kHashSize)
            return std::nullopt;
        f.size = *size;
        f.modifiedMsecs = *modified;
        // A count that is present but unreadable refuses the manifest, instead of turning the
        // archive into a plain file.
        if (o.contains(QStringLiteral("records"))) {
            f.records = integer(o.value(QStringLiteral("records")));
            if (!f.records) return std::nullopt;
        }
        // byName holds one entry per name, so a duplicate would hide the other's size and hash.
        if (names.contains(f.name)) return std::nullopt;
        names.insert(f.name);
        m.files.append(f);
    }
    return m;
}

// The pointers lead into `files`: the index is valid while this manifest lives and its list is not
// changed.
QHash<QString, const ManifestFile *> Manifest::byName() const
{
    QHash<QString, const ManifestFile *> index;
    index.reserve(files.size());
    for (const ManifestFile &f : files)
        index.insert(f.name, &f);
    return index;
}

const ManifestFile *Manifest::find(const QString &name) const
{
    for (const ManifestFile &f : files)
        if (f.name == name) return &f;
    return nullptr;
}

QStringList dataFiles(const QString &programFolder, const QString &excludedFolder)
{
    const QDir root(programFolder);
    // Made absolute and cleaned, without a trailing slash, so that it can be compared as text with
    // the paths found below.
    const QString excluded =
        excludedFolder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(excludedFolder).absoluteFilePath());
    QStringList files;
    // Hidden files are taken as well; symbolic links are not.
    QDirIterator it(programFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(info.absoluteFilePath());
        const QString top = relative.section(QLatin1Char('/'), 0, 0);
        const bool topLevel = !relative.contains(QLatin1Char('/'));
        // The slash added on both sides makes the match stop at a whole folder name: excluding
        // "/p/Backup" skips "/p/Backup/a.zip" but keeps "/p/Backup2/a.zip".
        if (!excluded.isEmpty() && (info.absoluteFilePath() + QLatin1Char('/')).startsWith(excluded + QLatin1Char('/')))
            continue;
        // Program files are recognised at the top level alone, so a library saved among
        // attachments in a subfolder is still backed up. A top-level file with the manifest's name
        // is left out because it would clash with the zip's own entry.
        if (topLevel ? (isProgramFile(info) || relative == kManifestEntry)
                     : (isProgramFolderName(top) || isRestoreFolderName(top)))
            continue;
        files.append(relative);
    }
    // The order of a directory walk depends on the file system; sorting gives the same folder the
    // same list.
    std::sort(files.begin(), files.end());
    return files;
}

bool isCompressedFormat(const QString &name)
{
    static const QStringList kCompressed{
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("pdf"),  QStringLiteral("zip"),  QStringLiteral("7z"),
        QStringLiteral("rar"),  QStringLiteral("gz"),   QStringLiteral("docx"), QStringLiteral("xlsx"),
        QStringLiteral("pptx"), QStringLiteral("odt"),  QStringLiteral("ods"),  QStringLiteral("mp3"),
        QStringLiteral("mp4"),  QStringLiteral("mov"),  QStringLiteral("heic")};
    // The last suffix counts, so "a.tar.gz" is compressed; a name without one is not.
    return kCompressed.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

QString backupFileName(const QDateTime &created, bool beforeRestore)
{
    // 5 March 2026 at 14:30:00 gives "Velmora_2026-03-05_14-30-00.zip", with the tag before ".zip"
    // for a backup made ahead of a restore. parseBackupName must accept whatever is built here.
    return QStringLiteral("Velmora_") + created.toString(kStampFormat) + (beforeRestore ? kPreRestoreTag : QString()) +
           QStringLiteral(".zip");
}

std::optional<BackupEntry> parseBackupName(const QString &fileName)
{
    // Anchored at both ends, so a pending "….zip.tmp" does not match and is not taken for a
    // finished backup.
    static const QRegularExpression kName(
        QStringLiteral("^Velmora_(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(%1)?\\.zip$").arg(kPreRestoreTag));
    const QRegularExpressionMatch match = kName.match(fileName);
    if (!match.hasMatch()) return std::nullopt;
    BackupEntry entry;
    entry.fileName = fileName;
    entry.created = QDateTime::fromString(match.captured(1), kStampFormat);
    entry.beforeRestore = match.hasCaptured(2);
    // The pattern checks digits alone: month 13 gets through it and is stopped here.
    if (!entry.created.isValid()) return std::nullopt;
    return entry;
}

QList<BackupEntry> listBackups(const QString &backupFolder)
{
    QList<BackupEntry> found;
    // The wildcard is a first sieve and parseBackupName decides. A missing folder gives an empty
    // list.
    const QFileInfoList files = QDir(backupFolder).entryInfoList({QStringLiteral("Velmora_*.zip")}, QDir::Files);
    for (const QFileInfo &file : files) {
        std::optional<BackupEntry> entry = parseBackupName(file.fileName());
        if (!entry) continue;
        // A name cannot tell the size, so it is filled in from the file.
        entry->size = file.size();
        found.append(*entry);
    }
    // An ordinary and a pre-restore backup may share a second. The name then decides, in
    // descending order: "_" sorts above ".", so the pre-restore one comes first.
    std::sort(found.begin(), found.end(), [](const BackupEntry &a, const BackupEntry &b) {
        return a.created != b.created ? a.created > b.created : a.fileName > b.fileName;
    });
    return found;
}

} // namespace velmora::backup
