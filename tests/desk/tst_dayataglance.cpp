// The start menu's line about the day: counts over a fixture folder, and words that agree in number
// and gender with what they count.
#include "support/Records.h"

#include "desk/DayAtAGlance.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::desk;
using velmora::test::appendRecords;
using velmora::test::Fields;

using Counts = std::array<int, 3>;
Q_DECLARE_METATYPE(Counts)

class TestDayAtAGlance : public QObject
{
    Q_OBJECT

private slots:
    void line_data()
    {
        QTest::addColumn<Counts>("expiring");
        QTest::addColumn<Counts>("expired");
        QTest::addColumn<int>("unpaid");
        QTest::addColumn<int>("horizon");
        QTest::addColumn<QString>("line");
        QTest::newRow("the example") << Counts{2, 1, 0} << Counts{0, 0, 1} << 6 << 30
                                     << "Oggi: 2 tessere e 1 certificato medico scadono entro 30 giorni; 1 porto "
                                        "d'armi è scaduto; 6 accessi non pagati.";
        QTest::newRow("nothing") << Counts{} << Counts{} << 0 << 30 << "Oggi: nessuna scadenza nei prossimi 30 giorni.";
        QTest::newRow("nothing, one day") << Counts{} << Counts{} << 0 << 1 << "Oggi: nessuna scadenza entro domani.";
        QTest::newRow("one card") << Counts{1, 0, 0} << Counts{} << 0 << 14 << "Oggi: 1 tessera scade entro 14 giorni.";
        QTest::newRow("one day") << Counts{0, 1, 0} << Counts{} << 0 << 1
                                 << "Oggi: 1 certificato medico scade entro 1 giorno.";
        QTest::newRow("all three") << Counts{1, 2, 3} << Counts{} << 0 << 30
                                   << "Oggi: 1 tessera, 2 certificati medici e 3 porti d'armi scadono entro 30 giorni.";
        QTest::newRow("one card expired") << Counts{} << Counts{1, 0, 0} << 0 << 30 << "Oggi: 1 tessera è scaduta.";
        QTest::newRow("cards expired") << Counts{} << Counts{2, 0, 0} << 0 << 30 << "Oggi: 2 tessere sono scadute.";
        QTest::newRow("certificates expired")
            << Counts{} << Counts{0, 2, 0} << 0 << 30 << "Oggi: 2 certificati medici sono scaduti.";
        QTest::newRow("mixed expired") << Counts{} << Counts{1, 1, 0} << 0 << 30
                                       << "Oggi: 1 tessera e 1 certificato medico sono scaduti.";
        QTest::newRow("one unpaid") << Counts{} << Counts{} << 1 << 30 << "Oggi: 1 accesso non pagato.";
    }

    void line()
    {
        QFETCH(Counts, expiring);
        QFETCH(Counts, expired);
        QFETCH(int, unpaid);
        QFETCH(int, horizon);
        QFETCH(QString, line);
        DayCounts counts;
        counts.expiring = expiring;
        counts.expired = expired;
        counts.unpaid = unpaid;
        counts.horizonDays = horizon;
        QCOMPARE(dayLine(counts), line);
    }

    void countsAFolder()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const auto card = [](const char *fineTes, const char *studio, const char *porto, const char *finePor) {
            return Fields{
                {"Tiratore", "X"}, {"FineTes", fineTes}, {"Studio", studio}, {"Porto", porto}, {"FinePor", finePor}};
        };
        QVERIFY(
            appendRecords(dir.filePath(kShooterArchive), shooterLayout(),
                          {card("15/12/2026", "14/01/2027", "", "01/01/2026"),   // card today, certificate at 30
                           card("15/01/2027", "14/12/2026", "P1", "15/11/2026"), // certificate yesterday, licence 30
                           card("31/12/2025", "", "P2", "14/11/2026"),           // a year ago; licence 31 days ago
                           card("16/12/26", "x", "  ", "16/12/2026")}));         // two-digit year; no licence held
        QVERIFY(appendRecords(dir.filePath(QStringLiteral("2026.vis")), accessLayout(),
                              {{{"Pagato", "No"}, {"Importo", "10,00"}},
                               {{"Pagato", "No"}, {"Importo", "0"}},
                               {{"Pagato", "Sì"}, {"Importo", "10,00"}}}));
        QVERIFY(appendRecords(dir.filePath(QStringLiteral("2025.vis")), accessLayout(),
                              {{{"Pagato", "No"}, {"Importo", "5"}}}));
        const DayCounts counts = countDay(QDate(2026, 12, 15), 30);
        QCOMPARE(counts.expiring, (Counts{2, 1, 0}));
        QCOMPARE(counts.expired, (Counts{0, 1, 1}));
        QCOMPARE(counts.unpaid, 2);
        QCOMPARE(counts.firstDocument(), std::optional<Document>(Document::Tessera));
        QCOMPARE(dayLine(counts), QStringLiteral("Oggi: 2 tessere e 1 certificato medico scadono entro 30 giorni; "
                                                 "1 certificato medico e 1 porto d'armi sono scaduti; 2 accessi non "
                                                 "pagati."));
    }

    void emptyFolderCountsNothingAndCreatesNothing()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const DayCounts counts = countDay(QDate(2026, 12, 15), 30);
        QCOMPARE(dayLine(counts), QStringLiteral("Oggi: nessuna scadenza nei prossimi 30 giorni."));
        QVERIFY(!counts.firstDocument());
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDayAtAGlance)
#include "tst_dayataglance.moc"
