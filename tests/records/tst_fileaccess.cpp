// The file-access layer under the archive engine, and the appends it makes safe: two copies of the
// program appending into one folder, a full disk in the middle of an append, a FIFO where a file
// is expected.
#include "records/Archive.h"
#include "records/KnownFile.h"
#include "support/Files.h"
#include "support/Records.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::layoutNamed;
using velmora::test::makeFifo;
using velmora::test::writeFileBytes;

namespace {
const char *const kChildRole = "VELMORA_APPEND_CHILD";

// The last field wide enough for a tag: a torn or mixed record shows at its end.
int lastWideField(const RecordLayout &layout)
{
    int field = layout.fieldCount() - 1;
    while (layout.capacity(field) < 20)
        --field;
    return field;
}

Record taggedRecord(const RecordLayout &layout, const QString &tag)
{
    Record r(layout);
    r.setText(0, tag);
    r.setText(lastWideField(layout), tag);
    return r;
}

QByteArray existingRecords(const RecordLayout &layout, int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += taggedRecord(layout, QStringLiteral("Esistente %1").arg(i)).bytes();
    return bytes;
}

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The second program copy, run as a child of this test:
//   hold <path>          appends one record and, with its position taken under the lock, waits for
//                        a line on stdin before writing it;
//   append <path> <tag> <n>  appends n records tagged <tag>-1 ... <tag>-n;
//   overwrite <path> <n> writes record 1 n times, all "A" and all "B" in turn.
int runChild(const QStringList &args)
{
    const RecordLayout &layout = accessLayout();
    Archive archive(args.value(1), layout);
    if (!archive.OpenArchive(Archive::ForWriting)) return 2;
    if (args.value(0) == QLatin1String("overwrite")) {
        say("overwriting");
        const QByteArray sides[] = {QByteArray(layout.recordSize(), 'A'), QByteArray(layout.recordSize(), 'B')};
        for (int i = 0; i < args.value(2).toInt(); ++i)
            if (!archive.WriteRecord(1, Record(layout, sides[i % 2]))) return 1;
        return archive.CloseArchive() ? 0 : 1;
    }
    if (args.value(0) == QLatin1String("hold")) {
        Record record = taggedRecord(layout, QStringLiteral("A"));
        const auto written = archive.AppendRecord(record, [](qint64 position, Record &) {
            say("holding " + QByteArray::number(position));
            char line[16];
            return std::fgets(line, sizeof line, stdin) != nullptr;
        });
        say("written " + QByteArray::number(written.value_or(0)));
        return written && archive.CloseArchive() ? 0 : 1;
    }
    const int count = args.value(3).toInt();
    say("appending");
    for (int i = 1; i <= count; ++i) {
        Record record = taggedRecord(layout, args.value(2) + QLatin1Char('-') + QString::number(i));
        const auto written = archive.AppendRecord(record);
        if (!written) return 1;
        say("written " + QByteArray::number(*written));
        // Each save of the program opens and closes the archive around itself.
        if (!archive.CloseArchive() || !archive.OpenArchive(Archive::ForWriting)) return 1;
    }
    return archive.CloseArchive() ? 0 : 1;
}

QProcess *startChild(QObject *owner, const QStringList &args)
{
    auto *child = new QProcess(owner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildRole), QStringLiteral("1"));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), args);
    return child;
}

// True when the kernel lists a process waiting for the append lock of `path` (Linux /proc/locks:
// a waiter's line carries "->").
bool someoneWaitsForTheLock(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino)) + ' ';
    const QByteArray offset = ' ' + QByteArray::number(kAppendLockOffset) + ' ';
    for (const QByteArray &line : locks.readAll().split('\n'))
        if (line.contains("->") && line.contains(inode) && line.contains(offset)) return true;
    return false;
}

} // namespace

class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setWriteLimitForTests(std::nullopt); }

    void openTellsWhatIsThere_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("access");
        QTest::addColumn<OpenStatus>("expected");
        const int readOnly = int(OsFile::Access::ReadOnly), readCreate = int(OsFile::Access::ReadCreate),
                  readWrite = int(OsFile::Access::ReadWriteCreate);
        QTest::newRow("regular, read") << "regular" << readOnly << OpenStatus::Opened;
        QTest::newRow("regular, read or create") << "regular" << readCreate << OpenStatus::Opened;
        QTest::newRow("regular, write") << "regular" << readWrite << OpenStatus::Opened;
        QTest::newRow("missing, read") << "missing" << readOnly << OpenStatus::Missing;
        QTest::newRow("missing, read or create creates it") << "missing" << readCreate << OpenStatus::Opened;
        QTest::newRow("missing, write creates it") << "missing" << readWrite << OpenStatus::Opened;
        QTest::newRow("fifo, read") << "fifo" << readOnly << OpenStatus::NotRegular;
        QTest::newRow("fifo, read or create") << "fifo" << readCreate << OpenStatus::NotRegular;
        QTest::newRow("fifo, write") << "fifo" << readWrite << OpenStatus::NotRegular;
        QTest::newRow("folder, read") << "folder" << readOnly << OpenStatus::NotRegular;
        QTest::newRow("folder, read or create") << "folder" << readCreate << OpenStatus::NotRegular;
        QTest::newRow("folder, write") << "folder" << readWrite << OpenStatus::NotRegular;
        QTest::newRow("device, read") << "device" << readOnly << OpenStatus::NotRegular;
        // A file nobody may change (chattr +i, which stops root too): read, never written.
        QTest::newRow("immutable, read") << "immutable" << readOnly << OpenStatus::Opened;
        QTest::newRow("immutable, read or create") << "immutable" << readCreate << OpenStatus::Opened;
        QTest::newRow("immutable, write") << "immutable" << readWrite << OpenStatus::Failed;
    }

    // Opening a FIFO for reading would wait for a writer for ever: the open must come back.
    void openTellsWhatIsThere()
    {
        QFETCH(QString, situation);
        QFETCH(int, access);
        QFETCH(OpenStatus, expected);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Archivio_Tiratori.pro"));
        if (situation == QLatin1String("regular") || situation == QLatin1String("immutable"))
            QVERIFY(writeFileBytes(path, "abc"));
        // Made changeable again before the temporary folder goes, or it could not be removed.
        bool immutable = false;
        const auto restore = qScopeGuard([&] {
            if (immutable) velmora::test::setImmutable({path}, false);
        });
        if (situation == QLatin1String("immutable")) {
            immutable = true;
            if (!velmora::test::setImmutable({path}, true)) QSKIP("chattr cannot make the file immutable here");
        } else if (situation == QLatin1String("fifo"))
            QVERIFY(makeFifo(path));
        else if (situation == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (situation == QLatin1String("device"))
            path = QStringLiteral("/dev/null");
        OpenStatus status = OpenStatus::Failed;
        const OsFile file = OsFile::open(nativePath(path), OsFile::Access(access), &status);
        QCOMPARE(status, expected);
        QCOMPARE(file.isOpen(), expected == OpenStatus::Opened);
        if (file.isOpen() && situation != QLatin1String("missing"))
            QCOMPARE(file.size(), std::optional<std::int64_t>(3));
        if (situation == QLatin1String("missing") && expected == OpenStatus::Opened)
            QCOMPARE(QFileInfo(path).size(), 0);
        if (situation == QLatin1String("fifo"))
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile()); // left as it was
    }

    void archiveOnAFifoFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QVERIFY(makeFifo(path));
        Archive archive(path, accessLayout());
        QVERIFY(!archive.OpenArchive());
        QVERIFY(!archive.RecordCount());
    }

    void knownFileReadsWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString regular = dir.filePath(QStringLiteral("foto.jpg"));
        const QByteArray bytes(100000, 'x');
        QVERIFY(writeFileBytes(regular, bytes));
        const KnownFile read = readKnownFile(regular);
        QCOMPARE(read.status, OpenStatus::Opened);
        QCOMPARE(read.bytes, bytes);
        const QString fifo = dir.filePath(QStringLiteral("unins000.dll"));
        QVERIFY(makeFifo(fifo));
        const KnownFile none = readKnownFile(fifo);
        QCOMPARE(none.status, OpenStatus::NotRegular);
        QVERIFY(none.bytes.isEmpty());
    }

    void failedAppendLeavesNoPartialRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("tail");     // bytes of an incomplete record already at the end
        QTest::addColumn<int>("writable"); // bytes of the new record the disk still takes
        QTest::newRow("shooters, half a record fits") << "TSchedaTiratore" << 3 << 0 << 1500;
        QTest::newRow("weapons, one byte fits") << "TSchedaArma" << 1 << 0 << 1;
        QTest::newRow("register, all but the last byte") << "TSchedaAccesso" << 2 << 0 << 2195;
        QTest::newRow("register, nothing fits") << "TSchedaAccesso" << 2 << 0 << 0;
        QTest::newRow("empty archive") << "TSchedaAccesso" << 0 << 0 << 700;
        QTest::newRow("over an incomplete tail") << "TSchedaArma" << 2 << 40 << 900;
    }

    // A full disk during an append: the action fails, and the archive ends with its last whole
    // record, as before the save; the next append goes where the failed one should have gone.
    void failedAppendLeavesNoPartialRecord()
    {
        QFETCH(QString, record);
        QFETCH(int, existing);
        QFETCH(int, tail);
        QFETCH(int, writable);
        const RecordLayout &layout = layoutNamed(record);
        const int size = layout.recordSize();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pieno.pro"));
        const QByteArray before = existingRecords(layout, existing);
        QVERIFY(writeFileBytes(path, before + QByteArray(tail, '\x55')));

        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        setWriteLimitForTests(qint64(existing) * size + writable);
        Record added = taggedRecord(layout, QStringLiteral("Nuova"));
        QVERIFY(!archive.AppendRecord(added));
        QVERIFY(!archive.WriteRecord(existing + 1, added));
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(existing));
        QVERIFY(archive.CloseArchive());
        QCOMPARE(fileBytes(path), before);

        setWriteLimitForTests(std::nullopt);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        QCOMPARE(archive.AppendRecord(added), std::optional<qint64>(existing + 1));
        QVERIFY(archive.CloseArchive());
        QCOMPARE(fileBytes(path), before + added.bytes());
    }

    // The register's number hook: it runs under the lock with the position really taken, its change
    // of the buffer is what is written, and a refusal writes nothing.
    void prepareSeesThePositionTaken()
    {
        const RecordLayout &layout = accessLayout();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QVERIFY(writeFileBytes(path, existingRecords(layout, 4)));
        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        Record record = taggedRecord(layout, QStringLiteral("Nuova"));
        QVERIFY(!archive.AppendRecord(record, [](qint64, Record &) { return false; }));
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(4));
        const auto written = archive.AppendRecord(record, [](qint64 position, Record &r) {
            r.setText(QStringLiteral("NumScheda"), QString::number(position) + QStringLiteral("/2026"));
            return true;
        });
        QCOMPARE(written, std::optional<qint64>(5));
        Record back(layout);
        QVERIFY(archive.ReadRecord(5, back));
        QCOMPARE(back.text(QStringLiteral("NumScheda")), QStringLiteral("5/2026"));
        QVERIFY(archive.CloseArchive());
    }

    // A takes its position under the lock and keeps the lock; B, appending meanwhile, waits, and
    // writes after A instead of over A's card.
    void secondCopyWaitsForTheLock()
    {
        const RecordLayout &layout = accessLayout();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QVERIFY(writeFileBytes(path, existingRecords(layout, 2)));

        QProcess *a = startChild(this, {QStringLiteral("hold"), path});
        QVERIFY(a->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(a->canReadLine() || a->state() == QProcess::NotRunning, 60000);
        QCOMPARE(a->readLine().trimmed(), QByteArray("holding 3"));

        QProcess *b = startChild(this, {QStringLiteral("append"), path, QStringLiteral("B"), QStringLiteral("1")});
        QVERIFY(b->waitForStarted());
        // B has started its append when the kernel lists it waiting for the lock, or it did not
        // wait at all and has ended.
        QTRY_VERIFY_WITH_TIMEOUT(someoneWaitsForTheLock(path) || b->state() == QProcess::NotRunning, 60000);
        QVERIFY2(b->state() != QProcess::NotRunning, "B appended while A held the lock");

        a->write("\n");
        a->closeWriteChannel();
        QVERIFY(a->waitForFinished(60000));
        QCOMPARE(a->exitCode(), 0);
        QVERIFY(b->waitForFinished(60000));
        QCOMPARE(b->exitCode(), 0);
        QVERIFY(b->readAll().contains("written 4"));

        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), 4 * layout.recordSize());
        QCOMPARE(Record(layout, bytes.mid(2 * layout.recordSize(), layout.recordSize())).text(0), QStringLiteral("A"));
        QCOMPARE(Record(layout, bytes.mid(3 * layout.recordSize())).text(0), QStringLiteral("B-1"));
    }

    // A card read while the other copy writes it, over and over: the read waits for the write in
    // progress, so every read is one whole record, never half the old one and half the new.
    void singleReadsAreNeverTorn()
    {
        const RecordLayout &layout = accessLayout();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QVERIFY(writeFileBytes(path, QByteArray(layout.recordSize(), 'A')));
        QProcess *writer = startChild(this, {QStringLiteral("overwrite"), path, QStringLiteral("600")});
        QTRY_VERIFY_WITH_TIMEOUT(writer->canReadLine() || writer->state() == QProcess::NotRunning, 60000);
        int reads = 0;
        QStringList torn;
        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive());
        while (writer->state() != QProcess::NotRunning) {
            Record record(layout);
            QVERIFY(archive.ReadRecord(1, record));
            const QByteArray &bytes = record.bytes();
            if (bytes.count(bytes.front()) != bytes.size()) torn.append(QString::number(reads));
            ++reads;
            writer->waitForFinished(0);
        }
        QVERIFY(archive.CloseArchive());
        QCOMPARE(writer->exitCode(), 0);
        QVERIFY(reads > 0);
        QVERIFY2(torn.isEmpty(), qPrintable(QStringLiteral("torn reads: ") + torn.join(u' ')));
    }

    // Two copies appending at once: every card is in the archive exactly once, whole.
    void twoCopiesAppendingLoseNothing()
    {
        const RecordLayout &layout = accessLayout();
        const int perCopy = 150;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QProcess *first =
            startChild(this, {QStringLiteral("append"), path, QStringLiteral("A"), QString::number(perCopy)});
        QProcess *second =
            startChild(this, {QStringLiteral("append"), path, QStringLiteral("B"), QString::number(perCopy)});
        QVERIFY(first->waitForFinished(300000) && second->waitForFinished(300000));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(second->exitCode(), 0);

        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), 2 * perCopy * layout.recordSize());
        QSet<QString> seen;
        for (int p = 0; p < 2 * perCopy; ++p) {
            const Record r(layout, bytes.mid(qsizetype(p) * layout.recordSize(), layout.recordSize()));
            QCOMPARE(r.text(lastWideField(layout)), r.text(0));
            QVERIFY2(!seen.contains(r.text(0)), qPrintable(r.text(0)));
            seen.insert(r.text(0));
        }
        for (int i = 1; i <= perCopy; ++i)
            QVERIFY(seen.contains(QStringLiteral("A-%1").arg(i)) && seen.contains(QStringLiteral("B-%1").arg(i)));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildRole)) return runChild(app.arguments().mid(1));
    TestFileAccess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fileaccess.moc"
