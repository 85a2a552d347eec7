/*
 * Builds the folder that the backup and restore tests work on, and gives them the means to compare
 * folders and zips byte for byte. OfficeFolder fills a temporary directory in its constructor,
 * using appendRecords for the archives and randomBytes for most of the other files. Its data() and
 * filesUnder() turn a folder into a map from name to content, so two folders are equal when their
 * maps are. readZip and writeZip take a zip apart and put it together again, which lets a test
 * alter one entry.
 */
#pragma once

#include "backup/BackupSet.h"
#include "history/JournalFolder.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"
#include "support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// A program folder as an office leaves it: archives written through the engine (so with their
// journals), a register, the side files, photos and attachments with accented names, and the
// program's own files that a backup leaves out.
namespace velmora::test {

// The same seed gives the same bytes on every run, so failures repeat. Random bytes hardly
// compress, much like a real photo or PDF.
inline QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Appends the patterns numbered first to first + count - 1: with 10 and 2, records 10 and 11. The
// archive is opened and closed on each call, and a failure stops the work but keeps the records
// already appended.
inline bool appendRecords(const QString &archivePath, const RecordLayout &layout, int first, int count)
{
    Archive archive(archivePath, layout);
    if (!archive.OpenArchive(Archive::ForWriting)) return false;
    for (int i = first; i < first + count; ++i) {
        Record record(layout, patternRecord(layout, i));
        if (!archive.AppendRecord(record)) return false;
    }
    return archive.CloseArchive();
}

// Owns the temporary directory, which is deleted with the object. Call ok() before relying on the
// contents, since a constructor cannot return a failure.
class OfficeFolder
{
public:
    OfficeFolder()
    {
        const QDir dir(m_dir.path());
        // The && chain stops at the first failure, and the folders come first because the files
        // below need them. Storico is not made here: it appears when the engine writes the
        // journals.
        m_ok = dir.mkpath(QStringLiteral("Anagrafica")) && dir.mkpath(QStringLiteral("Schedario")) &&
               dir.mkpath(QStringLiteral("Documenti_Allegati")) && dir.mkpath(QStringLiteral("translations")) &&
               appendRecords(dir.filePath(kShooterArchive), shooterLayout(), 1, 3) &&
               appendRecords(dir.filePath(kWeaponArchive), weaponLayout(), 10, 2) &&
               appendRecords(dir.filePath(QStringLiteral("2026.vis")), accessLayout(), 20, 4);
        // The run of one letter compresses very well and the random files do not, so both ways of
        // storing an entry are exercised. The ELF mark is split in two literals because \x7f would
        // otherwise take the E as another hex digit.
        const QList<std::pair<QString, QByteArray>> files{
            {QStringLiteral("unins000.dll"), QByteArrayLiteral("[Accesso]\r\nValore=abc\r\n")},
            {QStringLiteral("Velmora.ini"), QByteArrayLiteral("[Poligono]\r\nNome=Tiro a segno\r\n")},
            {QStringLiteral("Deroghe.txt"), QStringLiteral("15/12/2026\tRossi Niccolò\n").toUtf8()},
            {QStringLiteral("Anagrafica/1.jpg"), randomBytes(50000, 1)},
            {QStringLiteral("Schedario/10.jpg"), randomBytes(30000, 2)},
            {QStringLiteral("Documenti_Allegati/Città.pdf"), randomBytes(20000, 3)},
            {QStringLiteral("Documenti_Allegati/Perché è così.txt"), QByteArray(40000, 'a')},
            // The program's own files: not the office's data.
            {QStringLiteral("Guida.pdf"), randomBytes(1000, 4)},
            {QStringLiteral("translations/qtbase_it.qm"), randomBytes(1000, 5)},
            {QStringLiteral("velmora"), QByteArrayLiteral("\x7f"
                                                          "ELF")},
        };
        for (const auto &[name, bytes] : files)
            m_ok = m_ok && writeFileBytes(dir.filePath(name), bytes);
        // Adds the execute bits to the permissions the file already has, as on an installed
        // program.
        m_ok = m_ok && QFile::setPermissions(dir.filePath(QStringLiteral("velmora")),
                                             QFile::permissions(dir.filePath(QStringLiteral("velmora"))) |
                                                 QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }

    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Only names the folder; nothing here creates it.
    QString backupFolder() const { return filePath(backup::kDefaultFolderName); }

    // Must name the same program files as the constructor writes. One added there and not here
    // would be taken for office data.
    static QStringList programFiles()
    {
        return {QStringLiteral("Guida.pdf"), QStringLiteral("translations/qtbase_it.qm"), QStringLiteral("velmora")};
    }

    // The data files and their bytes, as they lie in the folder now.
    QMap<QString, QByteArray> data() const { return filesUnder(path(), {backup::kDefaultFolderName}); }

    // Every file under `folder` with its bytes, by relative name, leaving out the top-level names
    // in `skip`.
    static QMap<QString, QByteArray> filesUnder(const QString &folder, const QStringList &skip = {})
    {
        QMap<QString, QByteArray> files;
        // Hidden files are included, so a stray one shows up as a difference.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(folder).relativeFilePath(it.next());
            // Takes the first part of the path: "Anagrafica/1.jpg" gives "Anagrafica", so one name
            // in `skip` leaves out a whole subfolder.
            if (skip.contains(relative.section(QLatin1Char('/'), 0, 0))) continue;
            if (programFiles().contains(relative)) continue;
            files.insert(relative, fileBytes(it.filePath()));
        }
        return files;
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// The entries of a zip with their bytes, in order, read by QuaZip directly (not by the check
// under test).
using ZipEntries = QList<std::pair<QString, QByteArray>>;

// Returns an empty list when the zip cannot be opened. An entry that cannot be opened discards
// those already read.
inline ZipEntries readZip(const QString &path)
{
    ZipEntries entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) return {};
        entries.append({zip.getCurrentFileName(), file.readAll()});
    }
    return entries;
}

inline bool writeZip(const QString &path, const ZipEntries &entries)
{
    QFile::remove(path);
    QuaZip zip(path);
    // Must be set before the entries are added, or accented names such as Città.pdf might not
    // survive.
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) return false;
    for (const auto &[name, bytes] : entries) {
        QuaZipFile file(&zip);
        // A short write counts as a failure too, not only an error.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(bytes) != bytes.size()) return false;
        file.close();
    }
    // Closing writes the zip's central directory, so the error code is read only afterwards.
    zip.close();
    return zip.getZipError() == 0;
}

} // namespace velmora::test
