// The restore as a function: a backup put back into another folder makes it byte-identical to the
// folder backed up; what it replaces can be had back from the backup it makes first; a failure at
// any change leaves the folder as it was; the register print log never goes back.
#include "BackupFolder.h"

#include "backup/MakeBackup.h"
#include "backup/Restore.h"
#include "records/FileAccess.h"
#include "records/KnownFile.h"
#include "records/Presence.h"
#include "register/PrintLog.h"

#include <QtTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::backup;
using namespace velmora::test;

namespace {
const QDateTime kBackedUp(QDate(2026, 12, 10), QTime(18, 0, 0));
const QDateTime kRestored(QDate(2026, 12, 15), QTime(9, 30, 0));
const QString kAside = kMovedAsidePrefix + QStringLiteral("2026-12-15_09-30-00");

QString makeBackupOf(const OfficeFolder &office, const QDateTime &when = kBackedUp)
{
    BackupRequest request;
    request.programFolder = office.path();
    request.backupFolder = office.backupFolder();
    request.created = when;
    const BackupResult result = makeBackup(request);
    return result.status == BackupResult::Status::Done ? result.path : QString();
}

RestoreRequest restoreInto(const OfficeFolder &office, const QString &zip, const QDateTime &now = kRestored)
{
    RestoreRequest request;
    request.programFolder = office.path();
    request.backupFolder = office.backupFolder();
    request.zipPath = zip;
    request.now = now;
    return request;
}

// The office's data, leaving out the backups and the folders of files moved aside.
QMap<QString, QByteArray> dataOf(const OfficeFolder &office)
{
    QMap<QString, QByteArray> files = office.data();
    files.removeIf([](const auto &file) { return file.key().startsWith(kMovedAsidePrefix); });
    return files;
}

// A later day's work on another PC's folder: cards added, a side file changed, a photo replaced,
// files the backup never saw, one of them in a folder of its own.
bool workOn(const OfficeFolder &office)
{
    return appendRecords(office.filePath(kShooterArchive), shooterLayout(), 50, 7) &&
           appendRecords(office.filePath(kWeaponArchive), weaponLayout(), 60, 1) &&
           appendRecords(office.filePath(QStringLiteral("2027.vis")), accessLayout(), 70, 2) &&
           writeFileBytes(office.filePath(QStringLiteral("Deroghe.txt")), QByteArrayLiteral("altro\n")) &&
           writeFileBytes(office.filePath(QStringLiteral("Anagrafica/1.jpg")), randomBytes(4000, 9)) &&
           writeFileBytes(office.filePath(QStringLiteral("Anagrafica/2.jpg")), randomBytes(3000, 10)) &&
           QDir(office.path()).mkpath(QStringLiteral("Documenti_Allegati/Nuovi")) &&
           writeFileBytes(office.filePath(QStringLiteral("Documenti_Allegati/Nuovi/Verità.pdf")), randomBytes(900, 11));
}

ino_t inodeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList topLevel(const OfficeFolder &office)
{
    return QDir(office.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray printLines(int count, char tag)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QByteArray("Presenze\t2026\triga ") + tag + QByteArray::number(i) + "\r\n";
    return lines;
}
} // namespace

class TestRestore : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        setRestoreStepForTests({});
        releasePresence();
    }
    void restoredFolderIsByteIdenticalAndUndoable();
    void failedChangeLeavesFolderAsItWas_data();
    void failedChangeLeavesFolderAsItWas();
    void badBackupChangesNothing_data();
    void badBackupChangesNothing();
    void printLogNeverGoesBack_data();
    void printLogNeverGoesBack();
    void refusedWhileAnotherCopyIsPresent();
};

void TestRestore::restoredFolderIsByteIdenticalAndUndoable()
{
    OfficeFolder source;
    QVERIFY(source.ok());
    const QMap<QString, QByteArray> backedUp = source.data();
    QVERIFY(backedUp.contains(QStringLiteral("Documenti_Allegati/Città.pdf")));
    QVERIFY(backedUp.contains(QStringLiteral("Documenti_Allegati/Perché è così.txt")));
    QVERIFY(backedUp.contains(QStringLiteral("Anagrafica/1.jpg")));
    const QString zip = makeBackupOf(source);
    QVERIFY(!zip.isEmpty());

    OfficeFolder target;
    QVERIFY(target.ok() && workOn(target));
    const QMap<QString, QByteArray> before = target.data();
    const QByteArray program = fileBytes(target.filePath(QStringLiteral("velmora")));
    const ino_t inode = inodeOf(target.filePath(kShooterArchive));
    // The restoring copy holds its own presence, as the running program does.
    QCOMPARE(holdPresence(target.path()), Presence::Held);

    const RestoreResult result = restoreBackup(restoreInto(target, zip));
    QCOMPARE(result.status, RestoreResult::Status::Done);
    QCOMPARE(dataOf(target), backedUp);
    // Rewritten in place: the file every copy locks its presence in is still the same file.
    QCOMPARE(inodeOf(target.filePath(kShooterArchive)), inode);
    QCOMPARE(fileBytes(target.filePath(QStringLiteral("velmora"))), program);
    // What the backup did not hold is moved aside, not deleted, and the emptied folder goes.
    QCOMPARE(result.movedAside, kAside);
    QCOMPARE(OfficeFolder::filesUnder(target.filePath(kAside)),
             (QMap<QString, QByteArray>{
                 {QStringLiteral("2027.vis"), before.value(QStringLiteral("2027.vis"))},
                 {QStringLiteral("Anagrafica/2.jpg"), before.value(QStringLiteral("Anagrafica/2.jpg"))},
                 {QStringLiteral("Documenti_Allegati/Nuovi/Verità.pdf"),
                  before.value(QStringLiteral("Documenti_Allegati/Nuovi/Verità.pdf"))},
                 {QStringLiteral("Storico/2027.vis.sto"), before.value(QStringLiteral("Storico/2027.vis.sto"))}}));
    QVERIFY(!QFileInfo::exists(target.filePath(QStringLiteral("Documenti_Allegati/Nuovi"))));
    // No work folder is left, and the copy has its presence back.
    QVERIFY(topLevel(target).filter(kRestoreWorkPrefix).isEmpty());
    OsFile other = OsFile::open(nativePath(target.filePath(kShooterArchive)), OsFile::Access::ReadWriteCreate);
    QCOMPARE(other.tryLockPresence(true), OsFile::LockTry::Busy);
    other.close();

    // The backup made first is verified, kept by the rotation, and undoes the restore.
    QVERIFY(result.undoBackup.endsWith(QStringLiteral("_prima_del_ripristino.zip")));
    const CheckResult check = verifyBackup(result.undoBackup, target.backupFolder());
    QVERIFY2(check.ok, qPrintable(check.reason));
    QVERIFY(check.manifest->beforeRestore);
    const RestoreResult undone = restoreBackup(restoreInto(target, result.undoBackup, kRestored.addSecs(60)));
    QCOMPARE(undone.status, RestoreResult::Status::Done);
    QCOMPARE(dataOf(target), before);
    QCOMPARE(inodeOf(target.filePath(kShooterArchive)), inode);
}

void TestRestore::failedChangeLeavesFolderAsItWas_data()
{
    QTest::addColumn<int>("failAt"); // -1: the last change, the shooter archive's rewrite
    QTest::newRow("the first change") << 0;
    QTest::newRow("a change halfway") << 5;
    QTest::newRow("the shooter archive's rewrite, the last change") << -1;
}

void TestRestore::failedChangeLeavesFolderAsItWas()
{
    QFETCH(int, failAt);
    OfficeFolder source;
    QVERIFY(source.ok());
    const QString zip = makeBackupOf(source);
    OfficeFolder target;
    QVERIFY(target.ok() && workOn(target));

    // How many changes the restore makes, counted on a copy of the same folder.
    if (failAt < 0) {
        OfficeFolder twin;
        QVERIFY(twin.ok() && workOn(twin));
        int changes = 0;
        setRestoreStepForTests([&](int) { return ++changes > 0; });
        QCOMPARE(restoreBackup(restoreInto(twin, zip)).status, RestoreResult::Status::Done);
        QVERIFY(changes > 6);
        failAt = changes - 1;
    }
    // Everything but the backup folder, which takes the backup made first.
    const auto everything = [&] {
        QMap<QString, QByteArray> all = folderSnapshot(target.path());
        const QString backups = target.backupFolder();
        all.removeIf([&](const auto &entry) { return entry.key().startsWith(backups); });
        return all;
    };
    const QMap<QString, QByteArray> before = everything();
    const ino_t inode = inodeOf(target.filePath(kShooterArchive));
    int reached = -1;
    setRestoreStepForTests([&](int step) {
        reached = step;
        return step != failAt;
    });
    const RestoreResult result = restoreBackup(restoreInto(target, zip));
    QCOMPARE(reached, failAt);
    QCOMPARE(result.status, RestoreResult::Status::Failed);
    QVERIFY(!result.reason.isEmpty());
    const QMap<QString, QByteArray> after = everything();
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
    QCOMPARE(inodeOf(target.filePath(kShooterArchive)), inode);
    // The backup it made first is there all the same.
    QVERIFY(QFileInfo::exists(result.undoBackup));
}

void TestRestore::badBackupChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("one byte flipped") << "flip";
    QTest::newRow("a manifest name climbing out of the folder") << "climb";
    QTest::newRow("no such backup") << "missing";
}

void TestRestore::badBackupChangesNothing()
{
    QFETCH(QString, how);
    OfficeFolder source;
    QVERIFY(source.ok());
    QString zip = makeBackupOf(source);
    if (how == QLatin1String("flip")) {
        QByteArray bytes = fileBytes(zip);
        const qsizetype at = bytes.indexOf(fileBytes(source.filePath(QStringLiteral("Anagrafica/1.jpg"))).left(64));
        QVERIFY(at > 0);
        bytes[at + 100] = char(bytes[at + 100] ^ 1);
        QVERIFY(writeFileBytes(zip, bytes));
    } else if (how == QLatin1String("climb")) {
        ZipEntries entries = readZip(zip);
        for (auto &[name, content] : entries) {
            std::optional<Manifest> manifest = Manifest::decode(content);
            if (name != kManifestEntry || !manifest) continue;
            manifest->files.first().name = QStringLiteral("../fuori.txt");
            content = manifest->encode();
        }
        entries.append({QStringLiteral("../fuori.txt"), entries.first().second});
        QVERIFY(writeZip(zip, entries));
    } else {
        zip += QStringLiteral(".nessuno");
    }
    OfficeFolder target;
    QVERIFY(target.ok() && workOn(target));
    const QMap<QString, QByteArray> before = folderSnapshot(target.path());
    const RestoreResult result = restoreBackup(restoreInto(target, zip));
    QCOMPARE(result.status, RestoreResult::Status::Refused);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(folderSnapshot(target.path()), before);
    QVERIFY(!QFileInfo::exists(QFileInfo(target.path()).dir().filePath(QStringLiteral("fuori.txt"))));
}

void TestRestore::printLogNeverGoesBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("backedUpLines"); // -1: the backup has none
    QTest::addColumn<int>("currentLines");  // -1: the folder has none
    QTest::addColumn<bool>("keptCurrent");
    for (const QString &name : {kPrintLog, QStringLiteral("2026.chi")}) {
        const QByteArray n = name.toUtf8();
        QTest::addRow("%s: the folder's is longer", n.constData()) << name << 3 << 5 << true;
        QTest::addRow("%s: as long", n.constData()) << name << 4 << 4 << true;
        QTest::addRow("%s: the backup's is longer", n.constData()) << name << 6 << 2 << false;
        QTest::addRow("%s: only in the folder", n.constData()) << name << -1 << 2 << true;
        QTest::addRow("%s: only in the backup", n.constData()) << name << 2 << -1 << false;
    }
}

void TestRestore::printLogNeverGoesBack()
{
    QFETCH(QString, name);
    QFETCH(int, backedUpLines);
    QFETCH(int, currentLines);
    QFETCH(bool, keptCurrent);
    OfficeFolder source;
    QVERIFY(source.ok());
    if (backedUpLines >= 0) QVERIFY(writeFileBytes(source.filePath(name), printLines(backedUpLines, 'b')));
    const QString zip = makeBackupOf(source);
    OfficeFolder target;
    QVERIFY(target.ok());
    if (currentLines >= 0) QVERIFY(writeFileBytes(target.filePath(name), printLines(currentLines, 'c')));

    const RestoreResult result = restoreBackup(restoreInto(target, zip));
    QCOMPARE(result.status, RestoreResult::Status::Done);
    QCOMPARE(fileBytes(target.filePath(name)),
             keptCurrent ? printLines(currentLines, 'c') : printLines(backedUpLines, 'b'));
    QCOMPARE(result.keptCurrent.contains(name), keptCurrent);
    QVERIFY(!QFileInfo::exists(target.filePath(kAside + QLatin1Char('/') + name)));
}

void TestRestore::refusedWhileAnotherCopyIsPresent()
{
    OfficeFolder source;
    QVERIFY(source.ok());
    const QString zip = makeBackupOf(source);
    OfficeFolder target;
    QVERIFY(target.ok() && workOn(target));
    const QMap<QString, QByteArray> before = folderSnapshot(target.path());
    // Another copy's presence, from an open file of its own (its process is tested with the window).
    OsFile other = OsFile::open(nativePath(target.filePath(kShooterArchive)), OsFile::Access::ReadOnly);
    QCOMPARE(other.tryLockPresence(false), OsFile::LockTry::Taken);
    QCOMPARE(holdPresence(target.path()), Presence::Held);

    QCOMPARE(restoreBackup(restoreInto(target, zip)).status, RestoreResult::Status::OthersPresent);
    QCOMPARE(folderSnapshot(target.path()), before);
    QVERIFY(listBackups(target.backupFolder()).isEmpty());
    // This copy kept its own presence; once the other copy is gone, the restore runs.
    other.close();
    OsFile probe = OsFile::open(nativePath(target.filePath(kShooterArchive)), OsFile::Access::ReadWriteCreate);
    QCOMPARE(probe.tryLockPresence(true), OsFile::LockTry::Busy);
    probe.close();
    QCOMPARE(restoreBackup(restoreInto(target, zip)).status, RestoreResult::Status::Done);
}

QTEST_GUILESS_MAIN(TestRestore)
#include "tst_restore.moc"
