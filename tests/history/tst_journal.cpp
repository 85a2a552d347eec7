// The change journal the archive engine writes before every record: its bytes as the README
// describes them, its chain, what the check finds when it is damaged, and the writes it stops.
#include "history/ArchiveCheck.h"
#include "records/Workstation.h"
#include "support/Records.h"

#include "JournalFolder.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <unistd.h>

using namespace velmora;
using namespace velmora::test;
using history::ArchiveCheck;
using history::checkArchive;

namespace {
const QDateTime kMoment(QDate(2026, 3, 15), QTime(10, 0));

template <class T> T le(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void addLayoutColumn()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("shooters") << "TSchedaTiratore";
    QTest::newRow("weapons") << "TSchedaArma";
    QTest::newRow("register") << "TSchedaAccesso";
}

// Reads the entry at `at` field by field, as the README tells another program to, and checks
// it against what was written. Returns its length (0 after a failed check) and its chain value.
struct ReadBack
{
    qint64 length = 0;
    QByteArray chain;
};
ReadBack readEntryAsDocumented(const QByteArray &journal, qint64 at, quint64 sequence, qint64 position,
                               const QByteArray &before, const QByteArray &written, const QByteArray &previousChain)
{
    ReadBack none;
    const auto check = [](bool ok, const char *what) {
        if (!ok) qWarning("entry: %s", what);
        return ok;
    };
    const qint64 length = le<quint32>(journal, at + 4);
    const QByteArray entry = journal.mid(at, length);
    qint64 p = 32;
    const quint16 computerSize = le<quint16>(entry, p);
    const QByteArray computer = entry.mid(p + 2, computerSize);
    p += 2 + computerSize;
    const quint16 userSize = le<quint16>(entry, p);
    const QByteArray user = entry.mid(p + 2, userSize);
    p += 2 + userSize;
    const quint32 beforeSize = le<quint32>(entry, p);
    p += 4;
    const QByteArray stored = entry.mid(p, beforeSize);
    p += beforeSize;
    if (!check(entry.left(4) == "VSTO", "mark") || !check(entry.size() == length, "length") ||
        !check(le<quint32>(entry, length - 4) == length, "length at the end") ||
        !check(le<quint64>(entry, 8) == sequence, "sequence") ||
        !check(le<qint64>(entry, 16) == kMoment.toMSecsSinceEpoch(), "time") ||
        !check(le<qint64>(entry, 24) == position, "position") ||
        !check(computer == computerName().toUtf8(), "computer") || !check(user == systemUserName().toUtf8(), "user") ||
        !check(stored == before, "before-image") ||
        !check(entry.mid(p, 32) == sha(written), "hash of the record written") ||
        !check(entry.mid(p + 32, 32) == sha(previousChain + entry.left(p + 32)), "chain value") ||
        !check(p + 68 == length, "parts"))
        return none;
    return {length, entry.mid(p + 32, 32)};
}
} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::setFixed(kMoment); }
    void cleanupTestCase() { Clock::reset(); }
    void cleanup() { setWriteLimitForTests(std::nullopt); }

    void journalNames_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("journal");
        QTest::newRow("shooters") << "/p/Archivio_Tiratori.pro"
                                  << "/p/Storico/Archivio_Tiratori.pro.sto";
        QTest::newRow("weapons") << "/p/Schedario_Armi.pro"
                                 << "/p/Storico/Schedario_Armi.pro.sto";
        QTest::newRow("a register") << "/p/2026.vis"
                                    << "/p/Storico/2026.vis.sto";
    }
    void journalNames()
    {
        QFETCH(QString, archive);
        QFETCH(QString, journal);
        QCOMPARE(journalPath(archive), journal);
    }

    // An overwrite and an append, read back byte by byte as the README describes the entries.
    void entriesHoldTheWrite_data() { addLayoutColumn(); }
    void entriesHoldTheWrite()
    {
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        const JournalFolder folder(layout, 2);
        QVERIFY(folder.seeded());
        const Record changed = namedRecord(layout, QStringLiteral("Cambiato"));
        const Record added = namedRecord(layout, QStringLiteral("Nuova"));
        QCOMPARE(folder.write(2, changed), std::optional<quint64>(1));
        QCOMPARE(folder.write(3, added), std::optional<quint64>(2));
        QCOMPARE(folder.archiveBytes(), patternRecord(layout, 1) + changed.bytes() + added.bytes());

        const QByteArray journal = folder.journalBytes();
        const ReadBack first =
            readEntryAsDocumented(journal, 0, 1, 2, patternRecord(layout, 2), changed.bytes(), QByteArray(32, '\0'));
        QVERIFY(first.length > 0);
        const ReadBack second =
            readEntryAsDocumented(journal, first.length, 2, 3, QByteArray(), added.bytes(), first.chain);
        QVERIFY(second.length > 0);
        QCOMPARE(journal.size(), first.length + second.length);

        const ArchiveCheck check = checkArchive(folder.archive(), layout);
        QCOMPARE(check.finding, ArchiveCheck::Finding::Intact);
        QCOMPARE(check.entries, quint64(2));
        QCOMPARE(check.records, qint64(3));
        QCOMPARE(check.withoutHistory, qint64(1)); // card 1 was never written by this program
    }

    // Saves from several archive objects, each opened and closed around its write as the screens
    // do: one chain, numbered without a gap.
    void chainHoldsOverManyWrites()
    {
        const JournalFolder folder(weaponLayout(), 3, kWeaponArchive);
        QSet<qint64> written;
        qint64 count = 3;
        for (int i = 1; i <= 40; ++i) {
            const qint64 position = i % 3 == 0 ? ++count : i % 2 * 2 + 1; // a new card every third save
            QCOMPARE(folder.write(position, namedRecord(weaponLayout(), QString::number(i))),
                     std::optional<quint64>(i));
            written.insert(position);
        }
        QCOMPARE(count, 16);
        const ArchiveCheck check = checkArchive(folder.archive(), weaponLayout());
        QCOMPARE(check.finding, ArchiveCheck::Finding::Intact);
        QCOMPARE(check.entries, quint64(40));
        QCOMPARE(check.records, count);
        QCOMPARE(check.withoutHistory, count - written.size());
        QCOMPARE(check.withoutHistory, qint64(1)); // card 2, saved by an earlier installation only
    }

    // Each damage is found at the entry or card where it is: the sequence number the check
    // expected there, and the card that entry (or the record) concerns.
    void damagesAreFoundWhereTheyAre_data()
    {
        using F = ArchiveCheck::Finding;
        QTest::addColumn<QString>("damage");
        QTest::addColumn<F>("finding");
        QTest::addColumn<quint64>("sequence");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("more");
        // The writes: 1 card 2, 2 card 3, 3 a new card 5, 4 card 2, 5 card 1, 6 card 3.
        QTest::newRow("a byte of a before-image") << "before" << F::EntryAltered << quint64(4) << qint64(2) << 0ll;
        QTest::newRow("a byte of the computer's name")
            << "computer" << F::EntryAltered << quint64(2) << qint64(3) << 0ll;
        QTest::newRow("a byte of the time") << "time" << F::EntryAltered << quint64(3) << qint64(5) << 0ll;
        QTest::newRow("a byte of the hash written") << "hash" << F::EntryAltered << quint64(5) << qint64(1) << 0ll;
        QTest::newRow("a byte of the chain value") << "chain" << F::EntryAltered << quint64(6) << qint64(3) << 0ll;
        QTest::newRow("the length at an entry's end") << "trailer" << F::EntryAltered << quint64(2) << qint64(3) << 0ll;
        QTest::newRow("the mark of the first entry") << "mark" << F::EntryAltered << quint64(1) << qint64(2) << 0ll;
        // Taken out, an entry leaves its number missing; the card named is the next entry's.
        QTest::newRow("an entry taken out") << "remove 3" << F::EntryMissing << quint64(3) << qint64(2) << 0ll;
        QTest::newRow("the first entry taken out") << "remove 1" << F::EntryMissing << quint64(1) << qint64(3) << 0ll;
        QTest::newRow("the journal cut inside its last entry")
            << "cut" << F::JournalCut << quint64(6) << qint64(3) << 0ll;
        // Cut between two entries the chain still holds: the record that the lost entry wrote
        // no longer matches the last entry left for it.
        QTest::newRow("the last entry cut off whole")
            << "cut whole" << F::RecordChanged << quint64(2) << qint64(3) << 0ll;
        QTest::newRow("a record changed outside the program")
            << "record 2" << F::RecordChanged << quint64(4) << qint64(2) << 0ll;
        QTest::newRow("two records changed outside")
            << "record 1 2" << F::RecordChanged << quint64(5) << qint64(1) << 1ll;
        // The new card 5 (entry 3) shows that card 4 was there.
        QTest::newRow("the archive cut short") << "archive cut" << F::RecordGone << quint64(3) << qint64(4) << 0ll;
        // Without the new card itself the archive reads as if its save had never reached it.
        QTest::newRow("the archive's new card cut off")
            << "new card cut" << F::Intact << quint64(0) << qint64(-1) << 0ll;
        // A card no entry has written cannot be told from its journal.
        QTest::newRow("a card without history changed") << "record 4" << F::Intact << quint64(0) << qint64(-1) << 0ll;
    }
    void damagesAreFoundWhereTheyAre()
    {
        QFETCH(QString, damage);
        QFETCH(ArchiveCheck::Finding, finding);
        QFETCH(quint64, sequence);
        QFETCH(qint64, position);
        QFETCH(qint64, more);
        const RecordLayout &layout = shooterLayout();
        const JournalFolder folder(layout, 4);
        const qint64 writes[] = {2, 3, 5, 2, 1, 3};
        for (int i = 0; i < 6; ++i)
            QVERIFY(folder.write(writes[i], namedRecord(layout, QStringLiteral("Scrittura %1").arg(i + 1))));
        const QList<JournalEntry> entries = folder.entries();
        QCOMPARE(entries.size(), 6);
        QCOMPARE(checkArchive(folder.archive(), layout).finding, ArchiveCheck::Finding::Intact);

        QByteArray journal = folder.journalBytes();
        QByteArray archive = folder.archiveBytes();
        const auto start = [&](int sequence) { return entries.at(sequence - 1).offset; };
        const auto end = [&](int sequence) { return sequence < 6 ? start(sequence + 1) : journal.size(); };
        const auto flip = [](QByteArray &bytes, qint64 at) { bytes[at] = char(bytes.at(at) ^ 0x5A); };
        const auto flipText = [&](qint64 card) { flip(archive, (card - 1) * layout.recordSize() + 1); };
        if (damage == QLatin1String("before"))
            flip(journal, (start(4) + end(4)) / 2);
        else if (damage == QLatin1String("computer"))
            flip(journal, start(2) + 34);
        else if (damage == QLatin1String("time"))
            flip(journal, start(3) + 17);
        else if (damage == QLatin1String("hash"))
            flip(journal, end(5) - 68);
        else if (damage == QLatin1String("chain"))
            flip(journal, end(6) - 30);
        else if (damage == QLatin1String("trailer"))
            flip(journal, end(2) - 4);
        else if (damage == QLatin1String("mark"))
            flip(journal, 0);
        else if (damage.startsWith(QLatin1String("remove ")))
            journal.remove(start(damage.back().digitValue()),
                           end(damage.back().digitValue()) - start(damage.back().digitValue()));
        else if (damage == QLatin1String("cut"))
            journal.truncate((start(6) + end(6)) / 2);
        else if (damage == QLatin1String("cut whole"))
            journal.truncate(start(6));
        else if (damage == QLatin1String("archive cut"))
            archive.truncate(3 * layout.recordSize());
        else if (damage == QLatin1String("new card cut"))
            archive.truncate(4 * layout.recordSize());
        else
            for (const QString &card : damage.mid(7).split(QLatin1Char(' ')))
                flipText(card.toLongLong());
        QVERIFY(writeFileBytes(folder.journal(), journal));
        QVERIFY(writeFileBytes(folder.archive(), archive));

        const ArchiveCheck check = checkArchive(folder.archive(), layout);
        QCOMPARE(check.finding, finding);
        QCOMPARE(check.sequence, sequence);
        QCOMPARE(check.position.value_or(-1), position);
        QCOMPARE(check.moreRecords, more);
        const QString line = history::reportLine(check);
        QVERIFY2(line.startsWith(QStringLiteral("Archivio_Tiratori.pro: ") +
                                 (check.intact() ? QStringLiteral("integro") : QStringLiteral("danneggiato"))),
                 qPrintable(line));
        if (!check.intact()) {
            QVERIFY2(line.contains(QStringLiteral("voce n. %1").arg(sequence)), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("scheda n. %1").arg(position)), qPrintable(line));
        }
    }

    // A journal that cannot take the entry: neither the archive nor the journal changes, and the
    // engine says that the journal stopped the write.
    void unwritableJournalStopsTheWrite_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("disk full") << "full";
        QTest::newRow("read-only Storico") << "readonly";
        // A folder nobody may change still lets its journals grow: it stops only a new one.
        QTest::newRow("immutable Storico, no journal yet") << "immutable";
        QTest::newRow("immutable journal") << "immutable journal";
        QTest::newRow("a file named Storico") << "file";
        QTest::newRow("a folder in place of the journal") << "folder";
    }
    void unwritableJournalStopsTheWrite()
    {
        QFETCH(QString, situation);
        if (situation == QLatin1String("readonly") && ::geteuid() == 0)
            VELMORA_RUN_ROW_AS_NOBODY("unwritableJournalStopsTheWrite");
        const RecordLayout &layout = weaponLayout();
        const JournalFolder folder(layout, 3, kWeaponArchive);
        QStringList immutable;
        const auto restore = qScopeGuard([&] {
            if (!immutable.isEmpty()) setImmutable(immutable, false);
            QFile::setPermissions(folder.storico(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (situation != QLatin1String("file") && situation != QLatin1String("immutable"))
            QVERIFY(folder.write(1, namedRecord(layout, QStringLiteral("Prima"))));
        if (situation == QLatin1String("full")) {
            setWriteLimitForTests(QFileInfo(folder.journal()).size() + 10);
        } else if (situation == QLatin1String("readonly")) {
            QVERIFY(QFile::setPermissions(folder.storico(), QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY(QFile::setPermissions(folder.journal(), QFile::ReadOwner));
        } else if (situation.startsWith(QLatin1String("immutable"))) {
            if (situation == QLatin1String("immutable")) QVERIFY(QDir().mkpath(folder.storico()));
            immutable = {situation == QLatin1String("immutable") ? folder.storico() : folder.journal()};
            if (!setImmutable(immutable, true)) QSKIP("chattr cannot make the folder immutable here");
        } else if (situation == QLatin1String("file")) {
            QVERIFY(writeFileBytes(folder.storico(), "non una cartella"));
        } else {
            QVERIFY(QFile::remove(folder.journal()));
            QVERIFY(QDir().mkpath(folder.journal()));
        }
        const auto before = folderSnapshot(folder.folder());

        Archive::Failure failure = Archive::Failure::None;
        QVERIFY(!folder.write(2, namedRecord(layout, QStringLiteral("Sovrascritta")), &failure));
        QCOMPARE(failure, Archive::Failure::Journal);
        QVERIFY(!folder.write(4, namedRecord(layout, QStringLiteral("Aggiunta")), &failure));
        QCOMPARE(failure, Archive::Failure::Journal);
        QCOMPARE(folderSnapshot(folder.folder()), before);
    }

    // A crash after the entry and before the record leaves an entry whose record is not on disk:
    // the check reads it as a write not made, and the next save goes on from it.
    void crashBetweenEntryAndRecord_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::newRow("an overwrite") << qint64(10);
        QTest::newRow("an append") << qint64(11);
    }
    void crashBetweenEntryAndRecord()
    {
        QFETCH(qint64, position);
        const RecordLayout &layout = shooterLayout();
        const JournalFolder folder(layout, 10);
        const QByteArray seeded = folder.archiveBytes();
        // The journal's first entry fits under the limit, the record far beyond it does not.
        setWriteLimitForTests(20000);
        Archive::Failure failure = Archive::Failure::None;
        QVERIFY(!folder.write(position, namedRecord(layout, QStringLiteral("Persa")), &failure));
        QCOMPARE(failure, Archive::Failure::Archive);
        setWriteLimitForTests(std::nullopt);
        QCOMPARE(folder.archiveBytes(), seeded);
        QCOMPARE(folder.entries().size(), 1);

        ArchiveCheck check = checkArchive(folder.archive(), layout);
        QCOMPARE(check.finding, ArchiveCheck::Finding::Intact);
        QCOMPARE(check.withoutHistory, qint64(position == 10 ? 9 : 10));

        const Record saved = namedRecord(layout, QStringLiteral("Salvata"));
        QCOMPARE(folder.write(position, saved), std::optional<quint64>(2));
        check = checkArchive(folder.archive(), layout);
        QCOMPARE(check.finding, ArchiveCheck::Finding::Intact);
        QCOMPARE(check.entries, quint64(2));
        QCOMPARE(folder.archiveBytes().mid((position - 1) * layout.recordSize()), saved.bytes());
    }

    // A crash while the entry itself was written leaves its first bytes, or blocks of zeros the
    // system had not filled yet: the check says where, and the next save cuts them off (they
    // stand for a record never written). Any other damage at the end stops the saves.
    void unfinishedLastEntry_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<ArchiveCheck::Finding>("finding");
        QTest::addColumn<bool>("saves");
        QTest::newRow("its first bytes") << "half" << ArchiveCheck::Finding::JournalCut << true;
        QTest::newRow("zeros") << "zeros" << ArchiveCheck::Finding::EntryAltered << true;
        QTest::newRow("other bytes") << "other" << ArchiveCheck::Finding::EntryAltered << false;
    }
    void unfinishedLastEntry()
    {
        QFETCH(QString, tail);
        QFETCH(ArchiveCheck::Finding, finding);
        QFETCH(bool, saves);
        const RecordLayout &layout = accessLayout();
        const JournalFolder folder(layout, 2, QStringLiteral("2026.vis"));
        QVERIFY(folder.write(1, namedRecord(layout, QStringLiteral("Uno"))));
        QVERIFY(folder.write(2, namedRecord(layout, QStringLiteral("Due"))));
        const QByteArray whole = folder.journalBytes();
        const qint64 second = folder.entries().at(1).offset;
        QByteArray damaged = whole;
        if (tail == QLatin1String("half"))
            damaged += whole.mid(second, (whole.size() - second) / 2);
        else if (tail == QLatin1String("zeros"))
            damaged += QByteArray(4096, '\0');
        else
            damaged[damaged.size() - 2] = 'x'; // the length at the end of the last entry
        QVERIFY(writeFileBytes(folder.journal(), damaged));
        const QByteArray archive = folder.archiveBytes();

        ArchiveCheck check = checkArchive(folder.archive(), layout);
        QCOMPARE(check.finding, finding);
        QCOMPARE(check.sequence, quint64(saves ? 3 : 2));

        Archive::Failure failure = Archive::Failure::None;
        const Record third = namedRecord(layout, QStringLiteral("Tre"));
        QCOMPARE(folder.write(3, third, &failure).has_value(), saves);
        if (!saves) {
            QCOMPARE(failure, Archive::Failure::Journal);
            QCOMPARE(folder.archiveBytes(), archive);
            QCOMPARE(folder.journalBytes(), damaged);
            return;
        }
        QCOMPARE(folder.journalBytes().left(whole.size()), whole);
        check = checkArchive(folder.archive(), layout);
        QCOMPARE(check.finding, ArchiveCheck::Finding::Intact);
        QCOMPARE(check.entries, quint64(3));
    }

    // The check of a stored card's save runs under the lock, on the record as it is on disk; a
    // card changed since it was read writes nothing, not even an entry.
    void overwriteOfAChangedCardWritesNothing()
    {
        const RecordLayout &layout = shooterLayout();
        const JournalFolder folder(layout, 2);
        Archive archive(folder.archive(), layout);
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        QByteArray seen;
        const Record changed = namedRecord(layout, QStringLiteral("Mia"));
        QVERIFY(!archive.WriteRecord(2, changed, [&](const Record &stored) {
            seen = stored.bytes();
            return false;
        }));
        QCOMPARE(archive.failure(), Archive::Failure::Conflict);
        QCOMPARE(seen, patternRecord(layout, 2));
        QVERIFY(!QFileInfo::exists(folder.journal()));
        QCOMPARE(folder.archiveBytes(), patternRecord(layout, 1) + patternRecord(layout, 2));

        QVERIFY(archive.WriteRecord(2, changed, [](const Record &) { return true; }));
        QCOMPARE(archive.lastEntry(), std::optional<quint64>(1));
        QVERIFY(archive.CloseArchive());
        QCOMPARE(folder.archiveBytes(), patternRecord(layout, 1) + changed.bytes());
    }

    // The folder's report: each archive once, the registers by year, a journal whose archive is
    // gone among them.
    void folderReportNamesEveryArchive()
    {
        const JournalFolder folder(shooterLayout(), 1);
        QVERIFY(appendRecords(QDir(folder.folder()).filePath(kWeaponArchive), weaponLayout(), {{}, {}}));
        const QString register2025 = QDir(folder.folder()).filePath(QStringLiteral("2025.vis"));
        QVERIFY(appendRecords(register2025, accessLayout(), {{}}));
        QVERIFY(appendRecords(QDir(folder.folder()).filePath(QStringLiteral("2026.vis")), accessLayout(), {{}}));
        QVERIFY(writeFileBytes(QDir(folder.folder()).filePath(QStringLiteral("note.vis")), "non un registro"));
        QVERIFY(folder.write(1, namedRecord(shooterLayout(), QStringLiteral("Rossi"))));
        Archive archive(register2025, accessLayout());
        QVERIFY(archive.OpenArchive(Archive::ForWriting));
        QVERIFY(archive.WriteRecord(1, namedRecord(accessLayout(), QStringLiteral("Visita"))));
        QVERIFY(archive.CloseArchive());
        QVERIFY(QFile::remove(register2025));

        const QList<ArchiveCheck> checks = history::checkProgramFolder(folder.folder());
        QCOMPARE(history::folderReport(checks),
                 QStringLiteral("Archivio_Tiratori.pro: integro (1 voce nello storico).\n"
                                "Schedario_Armi.pro: integro (0 voci nello storico; 2 schede non hanno ancora uno "
                                "storico).\n"
                                "2025.vis: danneggiato alla scheda n. 1: non è più nell'archivio (voce n. 1 dello "
                                "storico).\n"
                                "2026.vis: integro (0 voci nello storico; 1 scheda non ha ancora uno storico)."));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
