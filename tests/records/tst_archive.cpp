// The archive engine: positions, counting, appending over an incomplete tail, and failures that
// must leave every byte of the folder as it was.
#include "records/Archive.h"
#include "records/ArchiveFiles.h"
#include "records/ArchiveMessages.h"
#include "records/ProgramFolder.h"
#include "support/Files.h"
#include "support/Records.h"

#include <QDir>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::folderSnapshot;
using velmora::test::layoutNamed;
using velmora::test::writeFileBytes;

namespace {
// A record whose every byte tells which record it is, so a misplaced write shows.
QByteArray patternRecord(const RecordLayout &layout, int seed)
{
    QByteArray bytes(layout.recordSize(), Qt::Uninitialized);
    // Neighbouring bytes differ by 7 and the records of neighbouring seeds by 31, both modulo 256.
    // Seed 1 starts with 31 and seed 2 with 62, so bytes shifted within a record or taken from the
    // next one do not match.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((seed * 31 + i * 7) & 0xFF);
    return bytes;
}

Record namedRecord(const RecordLayout &layout, const QString &name)
{
    Record r(layout);
    // With the name at both ends of the record, a read that starts right but goes wrong further on
    // is noticed too.
    r.setText(0, name);
    r.setText(layout.fieldCount() - 2, name); // a wide field near the end of the record
    return r;
}

// Serves as the body of several _data slots, so that those tests run once for each record layout.
// The strings are the record names that layoutNamed looks up.
void addLayoutColumn()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("shooters") << "TSchedaTiratore";
    QTest::newRow("weapons") << "TSchedaArma";
    QTest::newRow("register") << "TSchedaAccesso";
    QTest::newRow("ammunition") << "TMovimentoMunizioni";
}
} // namespace

// The tests prepare an archive as raw bytes, work on it through Archive, and compare the raw bytes
// after closing it, so the engine is never checked by its own reading alone. Each test has its own
// temporary folder. Positions count from 1, and RecordCount + 1 is the only position past the end
// that takes a write.
class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    // A register's file and the year's ammunition movements are named only by a year of exactly
    // four digits, and only such names are taken for archives.
    void registerFileNames_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("name");
        QTest::newRow("a year") << "2026"
                                << "2026.vis";
        QTest::newRow("leading zero") << "0999"
                                      << "0999.vis";
        QTest::newRow("a path") << "../x"
                                << "";
        QTest::newRow("letters") << "abcd"
                                 << "";
        QTest::newRow("three digits") << "202"
                                      << "";
        QTest::newRow("five digits") << "20261"
                                     << "";
        QTest::newRow("a blank") << "2026 "
                                 << "";
        // These are digits to Unicode, so a check that accepts any digit would let them through;
        // only 0 to 9 may form a year.
        QTest::newRow("arabic-indic digits") << "٢٠٢٦"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void registerFileNames()
    {
        QFETCH(QString, year);
        QFETCH(QString, name);
        // An empty name in the table stands for "no name", as value_or turns the missing optional
        // into an empty string.
        QCOMPARE(registerFileName(year).value_or(QString()), name);
        // The movements file follows the same rule with another ending, so 2026.vis becomes
        // 2026.mun and an empty name stays empty.
        QString movements = name;
        movements.replace(QStringLiteral(".vis"), QStringLiteral(".mun"));
        QCOMPARE(movementFileName(year).value_or(QString()), movements);
        if (name.isEmpty()) {
            // Even a name put together by hand from a bad year must not be recognised as an
            // archive.
            QVERIFY(!archiveLayout(year + QStringLiteral(".vis")));
            QVERIFY(!archiveLayout(year + QStringLiteral(".mun")));
        } else {
            // Compares addresses: archiveLayout must hand out the shared layout object itself and
            // not an equal copy.
            QCOMPARE(archiveLayout(name), &accessLayout());
            QCOMPARE(archiveLayout(movements), &movementLayout());
        }
    }

    void names()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QCOMPARE(ArchivePath(kShooterArchive), dir.path() + QStringLiteral("/Archivio_Tiratori.pro"));
        // With or without a slash at the end of the folder, the path has exactly one between
        // folder and file.
        setProgramFolder(dir.path() + QLatin1Char('/'));
        QCOMPARE(ArchivePath(kWeaponArchive), dir.path() + QStringLiteral("/Schedario_Armi.pro"));
        QCOMPARE(ArchivePath(registerFileName(QStringLiteral("2026")).value()),
                 dir.path() + QStringLiteral("/2026.vis"));
        QCOMPARE(archiveFailureMessage(),
                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                                "del programma."));
    }

    void missingArchiveIsCreatedEmpty_data() { addLayoutColumn(); }
    void missingArchiveIsCreatedEmpty()
    {
        QFETCH(QString, record);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.pro"));
        Archive archive(path, layoutNamed(record));
        // Opened in the default mode, for reading, and still the missing file is created.
        QVERIFY(archive.OpenArchive());
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).size(), 0);
        // An open, empty archive counts 0, which is not the same as the empty optional a closed
        // one returns.
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(0));
        int visited = 0;
        // The comma expression counts the call and returns true to ask for the next record; with
        // no records it must not run at all.
        QVERIFY(archive.ReadAll([&](qint64, const RecordView &) { return ++visited, true; }));
        QCOMPARE(visited, 0);
        Record r(layoutNamed(record));
        QVERIFY(!archive.ReadRecord(1, r));
        QVERIFY(archive.CloseArchive());
    }

    void incompleteTailIsIgnoredAndOverwrittenByAppend_data() { addLayoutColumn(); }
    void incompleteTailIsIgnoredAndOverwrittenByAppend()
    {
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        const int size = layout.recordSize();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tail.pro"));
        const QByteArray first = patternRecord(layout, 1), second = patternRecord(layout, 2);
        // The tail has to be shorter than the smallest record, or it would count as a third one.
        QVERIFY(writeFileBytes(path, first + second + QByteArray(100, '\x7F')));

        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(2));
        Record r(layout);
        // Position 3 falls on the tail, where there are bytes but no whole record.
        QVERIFY(!archive.ReadRecord(3, r));
        QList<qint64> visited;
        QVERIFY(archive.ReadAll([&](qint64 p, const RecordView &) { return visited.append(p), true; }));
        QCOMPARE(visited, QList<qint64>({1, 2}));

        const Record added = namedRecord(layout, QStringLiteral("Nuova"));
        QVERIFY(!archive.WriteRecord(4, added)); // beyond RecordCount + 1
        // The third record starts at 2 * size, where the tail begins, and not at the end of the
        // file, which would put it 100 bytes off.
        QVERIFY(archive.WriteRecord(3, added));
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(3));
        QVERIFY(archive.CloseArchive());

        const QByteArray bytes = fileBytes(path);
        // Exactly three records long: the new record covers the tail completely and nothing of it
        // is left behind.
        QCOMPARE(bytes.size(), 3 * size);
        QCOMPARE(bytes.left(size), first);
        QCOMPARE(bytes.mid(size, size), second);
        QCOMPARE(bytes.mid(2 * size), added.bytes());
    }

    void overwriteInPlace_data() { addLayoutColumn(); }
    void overwriteInPlace()
    {
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        const int size = layout.recordSize();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.pro"));
        // The record that is changed lies between two others, so a write that spills over in
        // either direction shows.
        const QByteArray original = patternRecord(layout, 1) + patternRecord(layout, 2) + patternRecord(layout, 3);
        QVERIFY(writeFileBytes(path, original));

        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        Record r(layout);
        QVERIFY(archive.ReadRecord(2, r));
        QCOMPARE(r.bytes(), patternRecord(layout, 2));
        // Only the first field changes. The other bytes keep their pattern, so the later
        // comparison covers the whole record and not just the name.
        r.setText(0, QStringLiteral("Cambiato"));
        QVERIFY(archive.WriteRecord(2, r));
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(3));
        QVERIFY(archive.CloseArchive());

        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), original.size());
        QCOMPARE(bytes.left(size), original.left(size));
        QCOMPARE(bytes.mid(2 * size), original.mid(2 * size));
        QCOMPARE(bytes.mid(size, size), r.bytes());
        QCOMPARE(Record(layout, bytes.mid(size, size)).text(0), QStringLiteral("Cambiato"));
    }

    void positionsOutOfRange_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("writable"); // RecordCount + 1 may be written (an append), not read
        QTest::newRow("zero") << qint64(0) << false;
        QTest::newRow("negative") << qint64(-1) << false;
        // The archive below holds three records, so 4 is the append position and 5 would leave a
        // gap.
        QTest::newRow("count + 1") << qint64(4) << true;
        QTest::newRow("count + 2") << qint64(5) << false;
        QTest::newRow("far") << qint64(1000) << false;
    }

    void positionsOutOfRange()
    {
        QFETCH(qint64, position);
        QFETCH(bool, writable);
        const RecordLayout &layout = weaponLayout();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.pro"));
        const QByteArray original = patternRecord(layout, 1) + patternRecord(layout, 2) + patternRecord(layout, 3);
        QVERIFY(writeFileBytes(path, original));
        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        Record r = namedRecord(layout, QStringLiteral("Invariato"));
        const QByteArray before = r.bytes();
        QVERIFY(!archive.ReadRecord(position, r));
        // A refused read must leave the caller's record as it was, not cleared or half filled.
        QCOMPARE(r.bytes(), before);
        // The row where a write is allowed skips it, so the archive must be unchanged at the end
        // in every row.
        if (!writable) QVERIFY(!archive.WriteRecord(position, r));
        QVERIFY(archive.CloseArchive());
        QCOMPARE(fileBytes(path), original);
    }

    void bufferOfAnotherLayoutIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.pro"));
        QVERIFY(writeFileBytes(path, patternRecord(shooterLayout(), 1)));
        Archive archive(path, shooterLayout());
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        Record weapon(weaponLayout());
        QVERIFY(!archive.ReadRecord(1, weapon));
        // Position 2 is the valid append position of this one-record archive, so only the foreign
        // layout can be the reason for the refusal.
        QVERIFY(!archive.WriteRecord(2, weapon));
        QVERIFY(archive.CloseArchive());
        QCOMPARE(fileBytes(path), patternRecord(shooterLayout(), 1));
    }

    void closedArchiveRefusesEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.vis"));
        QVERIFY(writeFileBytes(path, patternRecord(accessLayout(), 1)));
        Archive archive(path, accessLayout());
        Record r(accessLayout());
        // No count at all, and not 0, since an archive that is not open says nothing about its
        // records.
        QVERIFY(!archive.RecordCount());
        QVERIFY(!archive.ReadRecord(1, r));
        QVERIFY(!archive.WriteRecord(1, r));
        QVERIFY(!archive.ReadAll([](qint64, const RecordView &) { return true; }));
        QVERIFY(archive.OpenArchive());
        QVERIFY(archive.OpenArchive()); // a second open keeps the same file
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(1));
        QVERIFY(archive.CloseArchive());
        // Closing an archive that is already closed succeeds, so callers need not keep track of
        // it.
        QVERIFY(archive.CloseArchive());
        QVERIFY(!archive.ReadRecord(1, r));
        QCOMPARE(fileBytes(path), patternRecord(accessLayout(), 1));
    }

    void readAllInOrderAndStopsEarly()
    {
        const RecordLayout &layout = accessLayout();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        // More records than one read chunk holds, so the order across chunks is checked too.
        const int count = 4000;
        QByteArray bytes;
        // The cast makes the product a qsizetype, so it is not limited to the range of int.
        bytes.reserve(qsizetype(count) * layout.recordSize());
        for (int p = 1; p <= count; ++p)
            bytes += namedRecord(layout, QString::number(p)).bytes();
        QVERIFY(writeFileBytes(path, bytes));

        Archive archive(path, layout);
        QVERIFY(archive.OpenArchive());
        qint64 expected = 1;
        bool inOrder = true;
        // Checks the position passed in and the text at both ends of the record, so a record read
        // across a chunk border has to come out whole.
        QVERIFY(archive.ReadAll([&](qint64 p, const RecordView &view) {
            inOrder = inOrder && p == expected && view.text(0) == QString::number(p) &&
                      view.text(layout.fieldCount() - 2) == QString::number(p);
            ++expected;
            return true;
        }));
        QVERIFY(inOrder);
        // After the last record expected stands at 4001. A smaller number would mean that records
        // were left out at the end.
        QCOMPARE(expected, count + 1);

        QList<qint64> visited;
        QVERIFY(archive.ReadAll([&](qint64 p, const RecordView &) {
            visited.append(p);
            // Returning false stops the reading after the current record: 3 is still visited, 4 is
            // not. ReadAll returns true all the same, as stopping early is no failure.
            return p < 3;
        }));
        QCOMPARE(visited, QList<qint64>({1, 2, 3}));
        QVERIFY(archive.CloseArchive());
    }

    // A folder or archive the program may not change: no open for writing, no write, not a byte
    // changed. An archive that is there and may be read is still read (a CD, a read-only share);
    // one that is missing cannot be created, so it cannot be read either.
    void failuresChangeNothing_data()
    {
        QTest::addColumn<QString>("situation");
        // Whether an open for reading should succeed; opening for writing has to fail in every
        // row.
        QTest::addColumn<bool>("readable");
        QTest::newRow("read-only folder, missing archive") << "readonly-missing" << false;
        QTest::newRow("read-only folder, read-only archive") << "readonly-existing" << true;
        QTest::newRow("immutable folder, missing archive") << "immutable-missing" << false;
        QTest::newRow("immutable folder and archive") << "immutable-existing" << true;
        QTest::newRow("folder in place of the archive") << "directory" << false;
        QTest::newRow("file in place of the folder") << "under-file" << false;
        QTest::newRow("missing folder") << "missing-folder" << false;
    }

    void failuresChangeNothing()
    {
        QFETCH(QString, situation);
        QFETCH(bool, readable);
        const bool readOnly = situation.startsWith(QLatin1String("readonly"));
        // Permission bits do not stop root: the row runs in a copy of the test as nobody.
        if (readOnly && ::geteuid() == 0) VELMORA_RUN_ROW_AS_NOBODY("failuresChangeNothing");

        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("programma"));
        QVERIFY(QDir().mkpath(folder));
        const QString other = QDir(folder).filePath(QStringLiteral("Schedario_Armi.pro"));
        // A second archive in the same folder, so that the snapshot also shows damage to a file
        // the test never opens.
        QVERIFY(writeFileBytes(other, patternRecord(weaponLayout(), 9)));
        QString path = QDir(folder).filePath(kShooterArchive);
        const QByteArray stored = patternRecord(shooterLayout(), 1);
        if (situation.endsWith(QLatin1String("-existing"))) {
            QVERIFY(writeFileBytes(path, stored));
            if (readOnly) QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (situation == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        } else if (situation == QLatin1String("under-file")) {
            // Uses the weapon archive, an ordinary file, as if it were a folder.
            path = other + QStringLiteral("/") + kShooterArchive;
        } else if (situation == QLatin1String("missing-folder")) {
            path = QDir(folder).filePath(QStringLiteral("manca/") + kShooterArchive);
        }
        // Set only after the files are in place, since nothing can be created here afterwards. The
        // execute bits stay, as without them the archive in the folder could not be reached even
        // for reading.
        if (readOnly)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // chattr +i stops root as well: the machine's way to a folder nobody may change. It is
        // lifted again before the temporary folder goes, or that could not be removed.
        QStringList immutable;
        // Set up before the flag is, so it also runs when a check fails or the row is skipped. It
        // holds the list by reference and so sees what is added later, and being declared after
        // dir it is destroyed first.
        const auto restore = qScopeGuard([&] {
            if (!immutable.isEmpty()) velmora::test::setImmutable(immutable, false);
        });
        if (situation.startsWith(QLatin1String("immutable"))) {
            // In the missing case there is no archive file to mark, so only the folder is listed.
            immutable = readable ? QStringList{path, folder} : QStringList{folder};
            if (!velmora::test::setImmutable(immutable, true)) QSKIP("chattr cannot make the folder immutable here");
        }
        // Taken after the whole setup and over the whole temporary folder, so every later
        // difference comes from the archive calls.
        const auto before = folderSnapshot(dir.path());

        Archive archive(path, shooterLayout());
        Record r = namedRecord(shooterLayout(), QStringLiteral("Rossi"));
        QVERIFY(!archive.OpenArchive(Archive::ForWriting));
        // A failed open leaves the archive closed, so the calls below must be refused just as in
        // closedArchiveRefusesEverything.
        QVERIFY(!archive.RecordCount());
        QVERIFY(!archive.WriteRecord(1, r));
        QVERIFY(!archive.ReadAll([](qint64, const RecordView &) { return true; }));
        QVERIFY(archive.CloseArchive());

        // The same object is tried again for reading, so the failed attempt to write must not have
        // left anything behind that prevents it.
        QCOMPARE(archive.OpenArchive(), readable);
        QCOMPARE(archive.RecordCount(), readable ? std::optional<qint64>(1) : std::nullopt);
        int visited = 0;
        QCOMPARE(archive.ReadAll([&](qint64, const RecordView &) { return ++visited, true; }), readable);
        // One record where the archive can be read, none where it cannot.
        QCOMPARE(visited, int(readable));
        Record back(shooterLayout());
        QCOMPARE(archive.ReadRecord(1, back), readable);
        if (readable) QCOMPARE(back.bytes(), stored);
        // Open for reading, an archive takes no write either, whatever the folder allows.
        QVERIFY(!archive.WriteRecord(1, r));
        QVERIFY(!archive.AppendRecord(r));
        // Asking for writing while open for reading must fail here too and not report the archive
        // as writable.
        QVERIFY(!archive.OpenArchive(Archive::ForWriting));
        QVERIFY(archive.CloseArchive());
        QCOMPARE(folderSnapshot(dir.path()), before);

        // The temporary folder can only be emptied and removed once its owner may write in it
        // again.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A save opens the archive for writing; reading needs no more than reading, so an archive the
    // program may read but not write is read.
    void onlyASaveOpensForWriting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        const QByteArray stored = patternRecord(accessLayout(), 1);
        QVERIFY(writeFileBytes(path, stored));
        Archive archive(path, accessLayout());
        Record r = namedRecord(accessLayout(), QStringLiteral("Nuova"));
        QVERIFY(archive.OpenArchive());
        // Position 1 would overwrite and position 2 would append. Both are valid positions here,
        // so the refusal comes from the mode alone.
        QVERIFY(!archive.WriteRecord(1, r));
        QVERIFY(!archive.WriteRecord(2, r));
        QVERIFY(!archive.AppendRecord(r));
        QCOMPARE(fileBytes(path), stored);
        // The same archive, asked for writing while open for reading, is opened again for it.
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        QVERIFY(archive.WriteRecord(2, r));
        QVERIFY(archive.OpenArchive()); // still writable: reading asks for less
        // AppendRecord returns the position it used: the stored record is 1, the write above made
        // 2, so this one is 3.
        QCOMPARE(archive.AppendRecord(r), std::optional<qint64>(3));
        QVERIFY(archive.CloseArchive());
        // Closed, it forgets: the next open for reading writes nothing.
        QVERIFY(archive.OpenArchive());
        QVERIFY(!archive.WriteRecord(1, r));
        QVERIFY(archive.CloseArchive());
        // The stored record and the two additions, with no trace of any refused write.
        QCOMPARE(fileBytes(path), stored + r.bytes() + r.bytes());
    }
};

// The archive engine needs no windows, so these tests run without a display.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
