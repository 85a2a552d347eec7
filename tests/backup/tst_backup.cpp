/*
 * Exercises a backup from start to finish: writing the zip, reading it back, rotating old ones
 * away and reporting on the start menu. Most tests build an OfficeFolder, run makeBackup with a
 * fixed creation time and compare the zip or the backup folder with what was there before. Damage
 * is done either to a finished copy or, through a hook, to the zip between its writing and its
 * check. One test runs a second thread that keeps appending while backups are made. The start menu
 * line is tested on dates alone, with no folder.
 */
#include "BackupFolder.h"

#include "backup/BackupPlace.h"
#include "backup/MakeBackup.h"
#include "backup/Rotation.h"

#include <QtTest>

#include <quazip/JlCompress.h>
#include <quazip/quazipfileinfo.h>

#include <atomic>
#include <thread>

using namespace velmora;
using namespace velmora::backup;
using namespace velmora::test;

namespace {
// A fixed time makes file names and rotation predictable. It is a Tuesday, so the current week
// starts on 14 December, which the rotation test relies on.
const QDateTime kMoment(QDate(2026, 12, 15), QTime(18, 32, 5));

// Leaves onlyWhenChanged at its default; the one test that needs it sets it.
BackupRequest requestFor(const OfficeFolder &folder, const QDateTime &created = kMoment)
{
    BackupRequest request;
    request.programFolder = folder.path();
    request.backupFolder = folder.backupFolder();
    request.created = created;
    return request;
}

// The ways a backup goes bad between its writing and its reading back.
enum class Damage { FlippedByte, MissingEntry, EditedManifest, CutZip, ForeignEntry };

// Returns false when the damage could not be done, so a test cannot go on with an intact zip.
// `photo` holds the bytes of Anagrafica/1.jpg and serves only to find that entry in the zip.
bool damage(const QString &zipPath, Damage how, const QByteArray &photo)
{
    QByteArray bytes = fileBytes(zipPath);
    switch (how) {
    case Damage::FlippedByte: {
        // The photo is stored, so its bytes lie in the zip as they are.
        const qsizetype at = bytes.indexOf(photo.left(64));
        if (at < 0) return false;
        // Offset 1000 is well inside the 50000-byte photo, and the XOR flips exactly one bit, so
        // the byte is sure to change.
        bytes[at + 1000] = char(bytes[at + 1000] ^ 0x10);
        return writeFileBytes(zipPath, bytes);
    }
    case Damage::CutZip:
        // A zip keeps its directory at the end, so the first half alone has none.
        return writeFileBytes(zipPath, bytes.left(bytes.size() / 2));
    case Damage::MissingEntry:
    case Damage::EditedManifest:
    case Damage::ForeignEntry: {
        // The zip is taken apart and written anew, so it stays well formed and only its entries
        // and its manifest disagree.
        ZipEntries entries = readZip(zipPath);
        if (entries.isEmpty()) return false;
        if (how == Damage::MissingEntry) {
            entries.removeIf([](const auto &e) { return e.first == QStringLiteral("Deroghe.txt"); });
        } else if (how == Damage::ForeignEntry) {
            entries.append({QStringLiteral("Intruso.txt"), QByteArrayLiteral("x")});
        } else {
            for (auto &[name, content] : entries) {
                if (name != kManifestEntry) continue;
                std::optional<Manifest> manifest = Manifest::decode(content);
                if (!manifest) return false;
                // Someone "fixing" the list to match a changed file: the size no longer does.
                manifest->files.first().size += 1;
                // Encoded again after the edit, so the manifest still decodes and only the size in
                // it is wrong.
                content = manifest->encode();
            }
        }
        return writeZip(zipPath, entries);
    }
    }
    return false;
}
} // namespace

// Lets the enum travel in a test data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Damage)

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    // The hook set by a test refers to that test's local variables, so it must be gone before the
    // next test makes a backup.
    void cleanup() { setBeforeCheckForTests({}); }
    void backupHoldsEveryDataFileByteForByte();
    void compressedFilesAreStored();
    void damagedBackupRefused_data();
    void damagedBackupRefused();
    void unchangedFolderMakesNoSecondBackup();
    void unreachableFolderSaidSo();
    void onlyWholeRecordsWhileAnotherWriterAppends();
    void rotationAfterBackupKeepsNewest();
    void startMenuLine_data();
    void startMenuLine();
};

void TestBackup::backupHoldsEveryDataFileByteForByte()
{
    OfficeFolder office;
    QVERIFY(office.ok());
    // Taken before the backup runs, as the reference for what the zip must hold.
    const QMap<QString, QByteArray> before = office.data();
    QVERIFY(before.contains(QStringLiteral("Storico/Archivio_Tiratori.pro.sto")));
    QVERIFY(before.contains(QStringLiteral("Documenti_Allegati/Perché è così.txt")));

    const BackupResult result = makeBackup(requestFor(office));
    QCOMPARE(result.status, BackupResult::Status::Done);
    QCOMPARE(result.path, QDir(office.backupFolder()).filePath(QStringLiteral("Velmora_2026-12-15_18-32-05.zip")));
    // Nothing of the work is left beside it: no temporary zip, no snapshot, no check copy.
    QCOMPARE(QDir(office.backupFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("Velmora_2026-12-15_18-32-05.zip"), kFolderLockFile}));

    // Unpacked with QuaZip's own helper, so the content is not judged by the code that wrote it.
    QTemporaryDir restored;
    QVERIFY(!JlCompress::extractDir(result.path, restored.path()).isEmpty());
    QMap<QString, QByteArray> after = OfficeFolder::filesUnder(restored.path());
    // The manifest exists only in the zip, so it is taken out before the comparison; removing
    // exactly one also proves it was there.
    QVERIFY(after.remove(kManifestEntry) == 1);
    // The names are compared first because a failure here shows which file differs, while the
    // comparison of bytes only says yes or no.
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);

    const CheckResult check = verifyBackup(result.path, office.backupFolder());
    QVERIFY2(check.ok, qPrintable(check.reason));
    // Three is the number of shooter records OfficeFolder appends, and 2026.vis gets four. A plain
    // text file has no record count at all.
    QCOMPARE(check.manifest->find(kShooterArchive)->records, std::optional<qint64>(3));
    QCOMPARE(check.manifest->find(QStringLiteral("2026.vis"))->records, std::optional<qint64>(4));
    QVERIFY(!check.manifest->find(QStringLiteral("Deroghe.txt"))->records);
    QCOMPARE(check.manifest->find(QStringLiteral("Anagrafica/1.jpg"))->sha256,
             sha256(before.value("Anagrafica/1.jpg")));
}

// Reads the method of each entry from the zip's directory. Storing photos as they are also matters
// to the flipped-byte damage, which looks for the photo's raw bytes.
void TestBackup::compressedFilesAreStored()
{
    OfficeFolder office;
    QVERIFY(office.ok());
    const BackupResult result = makeBackup(requestFor(office));
    QCOMPARE(result.status, BackupResult::Status::Done);
    QuaZip zip(result.path);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QMap<QString, quint16> methods;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        QVERIFY(zip.getCurrentFileInfo(&info));
        methods.insert(info.name, info.method);
    }
    // Method 0 means stored without compression; Z_DEFLATED is the usual compression.
    QCOMPARE(methods.value(QStringLiteral("Anagrafica/1.jpg")), quint16(0));
    QCOMPARE(methods.value(QStringLiteral("Documenti_Allegati/Città.pdf")), quint16(0));
    QCOMPARE(methods.value(kShooterArchive), quint16(Z_DEFLATED));
    QCOMPARE(methods.value(QStringLiteral("Documenti_Allegati/Perché è così.txt")), quint16(Z_DEFLATED));
}

void TestBackup::damagedBackupRefused_data()
{
    QTest::addColumn<Damage>("how");
    QTest::newRow("one byte flipped in an entry") << Damage::FlippedByte;
    QTest::newRow("an entry missing") << Damage::MissingEntry;
    QTest::newRow("the manifest edited") << Damage::EditedManifest;
    QTest::newRow("the zip cut") << Damage::CutZip;
    QTest::newRow("an entry the manifest does not list") << Damage::ForeignEntry;
}

void TestBackup::damagedBackupRefused()
{
    QFETCH(Damage, how);
    OfficeFolder office;
    QVERIFY(office.ok());
    const QByteArray photo = fileBytes(office.filePath(QStringLiteral("Anagrafica/1.jpg")));
    const BackupResult good = makeBackup(requestFor(office));
    QCOMPARE(good.status, BackupResult::Status::Done);

    // Read back on its own, a damaged copy is refused.
    const QString copy = office.filePath(QStringLiteral("copia.zip"));
    // The copy lies outside the backup folder, so the good backup stays intact for the second half
    // of the test.
    QVERIFY(QFile::copy(good.path, copy));
    QVERIFY(damage(copy, how, photo));
    const CheckResult check = verifyBackup(copy, office.backupFolder());
    QVERIFY(!check.ok);
    QVERIFY(!check.reason.isEmpty());

    // Eight days of good backups: a good ninth one would rotate the oldest away. Damaged as it
    // is written, the ninth is refused, deleted, and takes no good backup's place.
    for (int day = 1; day <= 8; ++day)
        QVERIFY(QFile::copy(good.path,
                            QDir(office.backupFolder()).filePath(backupFileName(kMoment.addDays(day - 10), false))));
    // The shift day - 10 runs from -9 to -2, so the copies are dated 6 to 13 December, beside the
    // real backup of the 15th.
    const QStringList goodBefore = QDir(office.backupFolder()).entryList(QDir::Files);
    // Called with the path of the zip once it is written and before it is checked. A QVERIFY in
    // here leaves only the lambda, but its failure is still recorded.
    setBeforeCheckForTests([&](const QString &pending) { QVERIFY(damage(pending, how, photo)); });
    // One minute later gives a file name of its own, 18-33-05, so this backup cannot be confused
    // with the good one.
    const BackupResult refused = makeBackup(requestFor(office, kMoment.addSecs(60)));
    QCOMPARE(refused.status, BackupResult::Status::Failed);
    QVERIFY(!refused.reason.isEmpty());
    // An identical listing proves two things at once: the refused zip was deleted and nothing was
    // rotated away.
    QCOMPARE(QDir(office.backupFolder()).entryList(QDir::Files), goodBefore);
    QCOMPARE(*lastGoodBackup(office.backupFolder()), kMoment);
}

void TestBackup::unchangedFolderMakesNoSecondBackup()
{
    OfficeFolder office;
    QVERIFY(office.ok());
    BackupRequest request = requestFor(office);
    // Without this flag a backup would be made even though nothing changed.
    request.onlyWhenChanged = true;
    QCOMPARE(makeBackup(request).status, BackupResult::Status::Done);
    // A second copy leaving just after: the backup already holds everything.
    request.created = kMoment.addSecs(30);
    QCOMPARE(makeBackup(request).status, BackupResult::Status::Unchanged);
    // Record 4 follows the three already there, which is why the manifest below must count four.
    QVERIFY(appendRecords(office.filePath(kShooterArchive), shooterLayout(), 4, 1));
    request.created = kMoment.addSecs(60);
    const BackupResult after = makeBackup(request);
    QCOMPARE(after.status, BackupResult::Status::Done);
    QCOMPARE(readManifest(after.path)->find(kShooterArchive)->records, std::optional<qint64>(4));
    // The same day's earlier backup is superseded by the new one.
    QCOMPARE(after.rotatedAway, 1);
    QCOMPARE(listBackups(office.backupFolder()).first().created, kMoment.addSecs(60));
}

void TestBackup::unreachableFolderSaidSo()
{
    OfficeFolder office;
    QVERIFY(office.ok());
    BackupRequest request = requestFor(office);
    // A folder under a file can be neither made nor reached.
    request.backupFolder = office.filePath(QStringLiteral("Deroghe.txt/Backup"));
    QCOMPARE(makeBackup(request).status, BackupResult::Status::Unreachable);
}

void TestBackup::onlyWholeRecordsWhileAnotherWriterAppends()
{
    OfficeFolder office;
    QVERIFY(office.ok());
    const RecordLayout &layout = shooterLayout();
    // Both variables are shared between the two threads, hence atomic.
    std::atomic<bool> stop = false;
    std::atomic<int> appended = 0;
    // Another office PC saving new cards the whole time: it takes the archive's lock per record.
    std::thread writer([&] {
        // Starts at 4 because the folder already holds records 1 to 3. Record number and place in
        // the archive therefore stay in step, and the pattern check below depends on that.
        for (int i = 4; !stop && i < 4000; ++i) {
            if (!appendRecords(office.filePath(kShooterArchive), layout, i, 1)) return;
            ++appended;
        }
    });
    QList<Manifest> taken;
    for (int n = 0; n < 4; ++n) {
        // Each round is dated one second later, so the four backups get different names.
        const BackupResult result = makeBackup(requestFor(office, kMoment.addSecs(n)));
        if (result.status != BackupResult::Status::Done) break;
        QTemporaryDir out;
        JlCompress::extractDir(result.path, out.path());
        const QByteArray records = fileBytes(QDir(out.path()).filePath(kShooterArchive));
        // How far the writer has come cannot be foreseen, so the expected count is read from the
        // manifest of this very backup.
        const qint64 count = *readManifest(result.path)->find(kShooterArchive)->records;
        // An exact multiple of the record size means that no half-written record was caught at the
        // end.
        QCOMPARE(records.size(), count * layout.recordSize());
        for (qint64 i = 0; i < count; ++i)
            QCOMPARE(records.mid(i * layout.recordSize(), layout.recordSize()), patternRecord(layout, int(i + 1)));
        // The journal went in with the archive under one hold of its lock: one entry per record.
        JournalScanOptions verify;
        verify.verify = true;
        const JournalScan scan =
            scanJournal(QDir(out.path()).filePath(QStringLiteral("Storico/Archivio_Tiratori.pro.sto")), verify);
        // A backup that slipped in between saving a record and writing its journal entry would
        // show here as a difference of one.
        QCOMPARE(qint64(scan.entries), count);
        QVERIFY(!scan.damage);
        taken.append(*readManifest(result.path));
    }
    stop = true;
    // The thread uses local variables of this function by reference, so it must have ended before
    // they go.
    writer.join();
    QCOMPARE(taken.size(), 4);
    // If the writer never saved anything, the backups had no competition and the checks above
    // would prove little.
    QVERIFY(appended > 0);
}

void TestBackup::rotationAfterBackupKeepsNewest()
{
    OfficeFolder office;
    QVERIFY(office.ok());
    const BackupResult first = makeBackup(requestFor(office));
    QCOMPARE(first.status, BackupResult::Status::Done);
    // Ten days of backups, one a day: the three oldest go, and the newest is always there.
    for (int day = 1; day <= 10; ++day)
        QVERIFY(QFile::copy(first.path,
                            QDir(office.backupFolder()).filePath(backupFileName(kMoment.addDays(-day), day == 9))));
    // The folder now holds eleven zips: the first one and copies dated 14 back to 5 December, with
    // that of the 6th (day 9) named as made before a restore. This backup is the twelfth, and
    // three going leaves nine.
    const BackupResult latest = makeBackup(requestFor(office, kMoment.addSecs(60)));
    QCOMPARE(latest.status, BackupResult::Status::Done);
    // Today's two count as one day, so six earlier days stay daily (14 to 9 December); the week of
    // 30 November keeps its newest (the 5th), the 6th was made before a restore. Gone: this
    // morning's first, the 8th and the 7th, superseded by the 9th to the 13th of their week.
    QCOMPARE(latest.rotatedAway, 3);
    // The list is ordered with the newest first.
    QCOMPARE(listBackups(office.backupFolder()).first().fileName, QFileInfo(latest.path).fileName());
    // This one is older than the removed backups of the 7th and 8th, so it stays because of its
    // kind and not its age.
    QVERIFY(QFileInfo::exists(QDir(office.backupFolder()).filePath(backupFileName(kMoment.addDays(-9), true))));
}

// Every row is judged at kMoment with a limit of seven days. The rows cover no backup, both sides
// of the limit, and a skipped backup before or after the last good one.
void TestBackup::startMenuLine_data()
{
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("skipped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warning");
    // An invalid date stands for "none", because the column holds plain dates; the test turns it
    // into an empty optional.
    const QDateTime none;
    QTest::newRow("never") << none << none << "Nessun backup recente: eseguire un backup." << true;
    // 18:32:05 less 3600 seconds is 17:32:05, and the line shows it without the seconds.
    QTest::newRow("this evening") << kMoment.addSecs(-3600) << none << "Ultimo backup riuscito: 15/12/2026 17:32"
                                  << false;
    // Exactly seven days still counts as recent; the next row goes one minute over and gets the
    // warning.
    QTest::newRow("seven days ago, to the minute")
        << kMoment.addDays(-7) << none << "Ultimo backup riuscito: 08/12/2026 18:32" << false;
    QTest::newRow("a minute more than seven days")
        << kMoment.addDays(-7).addSecs(-60) << none << "Nessun backup recente: eseguire un backup." << true;
    // The skip at 18:31 on the 15th is later than the backup of the 14th, so it is what the line
    // reports, although that backup is recent.
    QTest::newRow("skipped after the last")
        << kMoment.addDays(-1) << kMoment.addSecs(-60)
        << "Backup saltato all'uscita del 15/12/2026 18:31: eseguire un backup." << true;
    // The same two dates exchanged: a backup made after the skip settles it, and the warning goes.
    QTest::newRow("skipped, then a backup")
        << kMoment.addSecs(-60) << kMoment.addDays(-1) << "Ultimo backup riuscito: 15/12/2026 18:31" << false;
}

void TestBackup::startMenuLine()
{
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, skipped);
    QFETCH(QString, text);
    QFETCH(bool, warning);
    const auto given = [](const QDateTime &t) { return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt; };
    const BackupLine line = backupLine(kMoment, 7, given(last), given(skipped));
    QCOMPARE(line.text, text);
    QCOMPARE(line.warning, warning);
}

// Runs with a core application only, so the tests need no display.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
