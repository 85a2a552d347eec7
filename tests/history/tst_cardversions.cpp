// The versions of one card read back from the archive and its journal: who wrote each, what
// changed, and the writes that must not show (a save that changed nothing, one that never reached
// the archive).
#include "history/CardVersions.h"
#include "records/Workstation.h"
#include "support/Records.h"

#include "JournalFolder.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using history::CardHistory;
using history::CardVersion;

namespace {
const QDate kDay(2026, 3, 15);

// Takes the record by value, so the caller's copy stays as it was and each version in a test can
// be built from the one before it.
Record withTexts(Record record, const Fields &texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        record.setText(it.key(), it.value());
    return record;
}

// Turns field indexes into names in the order given, so a failed comparison prints names rather
// than numbers.
QStringList fieldNames(const RecordLayout &layout, const QList<int> &fields)
{
    QStringList names;
    for (int field : fields)
        names.append(QString::fromLatin1(layout.field(field).name));
    return names;
}
} // namespace

class TestCardVersions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and data row, even one that failed. A failed
    // QVERIFY returns at once, so a write limit or fixed clock set before it would otherwise leak
    // into the next test.
    void cleanup()
    {
        setWriteLimitForTests(std::nullopt);
        Clock::reset();
    }

    void versionsNewestFirst()
    {
        const RecordLayout &layout = shooterLayout();
        // The tenth card: its record lies beyond the journal's first entries, so a write limit can
        // let an entry through and stop its record.
        const JournalFolder folder(layout, 10);
        // The folder fills record n with seed n, so seed 10 rebuilds the tenth card as it stood
        // before the first save.
        const Record seeded(layout, patternRecord(layout, 10));
        // Sets the clock as well as returning the time in UTC, so it has to be called before the
        // write it is meant to date.
        const auto at = [](int hour) {
            Clock::setFixed(QDateTime(kDay, QTime(hour, 0)));
            return QDateTime(kDay, QTime(hour, 0)).toUTC();
        };

        const Record telephone = withTexts(seeded, {{"Tel", "06 1234567"}});
        const QDateTime nine = at(9);
        QVERIFY(folder.write(10, telephone));
        at(10);
        QVERIFY(folder.write(10, telephone)); // a save that changed nothing
        const Record note = withTexts(telephone, {{"Tel", "06 7654321"}, {"Note", "Socio dal 2020"}});
        const QDateTime eleven = at(11);
        QVERIFY(folder.write(10, note));
        // A save whose record never reached the archive: its entry is there, its version is not.
        at(12);
        // Card 10 starts at byte 9 * recordSize, exactly at the limit, so its write fails while
        // the shorter journal still takes the entry.
        setWriteLimitForTests(9 * layout.recordSize());
        QVERIFY(!folder.write(10, withTexts(note, {{"Note", "Mai scritta"}})));
        setWriteLimitForTests(std::nullopt);
        // Another program changes the card, writing no entry.
        const Record outside = withTexts(note, {{"Cel", "333 1112223"}});
        QByteArray bytes = folder.archiveBytes();
        // The same length goes out and in, so the other nine cards keep their offsets.
        bytes.replace(9 * layout.recordSize(), layout.recordSize(), outside.bytes());
        QVERIFY(writeFileBytes(folder.archive(), bytes));
        const Record name = withTexts(outside, {{"Tiratore", "Rossi Maria"}});
        const QDateTime thirteen = at(13);
        QVERIFY(folder.write(10, name));

        const CardHistory history = history::readCardHistory(folder.archive(), layout, 10);
        QCOMPARE(history.status, CardHistory::Status::Read);
        const QList<CardVersion> &v = history.versions;
        QCOMPARE(v.size(), 5);
        using O = CardVersion::Origin;
        // Each row lists the fields that differ from the row after it, the next older version. The
        // outside change has no entry to give it a time, and the oldest row has nothing to be
        // compared with.
        const QList<std::tuple<QByteArray, O, QDateTime, QStringList>> expected = {
            {name.bytes(), O::Written, thirteen, {"Tiratore"}},  {outside.bytes(), O::Outside, {}, {"Cel"}},
            {note.bytes(), O::Written, eleven, {"Tel", "Note"}}, {telephone.bytes(), O::Written, nine, {"Tel"}},
            {seeded.bytes(), O::BeforeHistory, {}, {}},
        };
        // The size check above keeps expected.at(i) in range, because a failed QCOMPARE leaves the
        // test.
        for (qsizetype i = 0; i < v.size(); ++i) {
            const auto &[record, origin, time, changed] = expected.at(i);
            QCOMPARE(v.at(i).bytes, record);
            QCOMPARE(v.at(i).origin, origin);
            QCOMPARE(v.at(i).time, time);
            QCOMPARE(fieldNames(layout, v.at(i).changed), changed);
            QCOMPARE(v.at(i).inserted, false);
        }
        // Entries are numbered by attempt, not by version: nine o'clock is 1, ten is 2, eleven is
        // 3, the save stopped at twelve still uses 4, and thirteen gets 5.
        QCOMPARE(v.at(0).sequence, quint64(5));
        QCOMPARE(v.at(2).sequence, quint64(3));
        QCOMPARE(v.at(3).sequence, quint64(1)); // written at nine; saved again unchanged at ten
        QCOMPARE(v.at(0).computer, computerName());
        QCOMPARE(v.at(0).user, systemUserName());
    }

    // A card added by this program: its first version is the new card.
    void newCardFirstVersion()
    {
        const RecordLayout &layout = accessLayout();
        // With no records in the archive, the first write at position 1 lies past the count of 0
        // and is appended; the second finds a count of 1 and overwrites.
        const JournalFolder folder(layout, 0, QStringLiteral("2026.vis"));
        const Record visit = withTexts(Record(layout), {{"Tiratore", "Bianchi Luca"}, {"DataEnt", "15/03/2026"}});
        QVERIFY(folder.write(1, visit));
        QVERIFY(folder.write(1, withTexts(visit, {{"DataUsc", "15/03/2026"}, {"OraUsc", "12:30"}})));
        const CardHistory history = history::readCardHistory(folder.archive(), layout, 1);
        QCOMPARE(history.versions.size(), 2);
        QCOMPARE(fieldNames(layout, history.versions.at(0).changed), QStringList({"DataUsc", "OraUsc"}));
        QVERIFY(!history.versions.at(0).inserted);
        // Versions run newest first, so the insertion is at index 1, and its bytes must be the
        // card before the leaving date and time were added.
        QVERIFY(history.versions.at(1).inserted);
        QCOMPARE(history.versions.at(1).bytes, visit.bytes());
        QCOMPARE(history.versions.at(1).origin, CardVersion::Origin::Written);
    }

    void cardsWithoutVersions_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("journal");
        QTest::addColumn<CardHistory::Status>("status");
        QTest::addColumn<int>("versions");
        QTest::newRow("a card nobody changed, no journal") << qint64(2) << false << CardHistory::Status::Read << 1;
        QTest::newRow("a card nobody changed, journal of others")
            << qint64(2) << true << CardHistory::Status::Read << 1;
        // The archive holds three cards, so 4 is the first position past the end; positions count
        // from 1, which makes 0 invalid too.
        QTest::newRow("beyond the last card") << qint64(4) << true << CardHistory::Status::NoCard << 0;
        QTest::newRow("position 0") << qint64(0) << true << CardHistory::Status::NoCard << 0;
    }
    void cardsWithoutVersions()
    {
        QFETCH(qint64, position);
        QFETCH(bool, journal);
        QFETCH(CardHistory::Status, status);
        QFETCH(int, versions);
        const RecordLayout &layout = weaponLayout();
        const JournalFolder folder(layout, 3, kWeaponArchive);
        // This save creates the journal but touches card 1 only, so card 2 keeps its seeded
        // pattern and has no entry of its own.
        if (journal) QVERIFY(folder.write(1, withTexts(Record(layout), {{"Arma", "Beretta 92"}})));
        const CardHistory history = history::readCardHistory(folder.archive(), layout, position);
        QCOMPARE(history.status, status);
        QCOMPARE(history.versions.size(), versions);
        // The NoCard rows expect an empty list, where at(0) would be out of range.
        if (versions) {
            QCOMPARE(history.versions.at(0).origin, CardVersion::Origin::BeforeHistory);
            QCOMPARE(history.versions.at(0).bytes, patternRecord(layout, int(position)));
        }
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCardVersions)
#include "tst_cardversions.moc"
