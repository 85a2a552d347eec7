// The desk's rule as the operator meets it at check-in: every boundary of an expiry date, every
// unreadable form, and who counts as the same shooter for unpaid visits.
#include "support/Records.h"

#include "desk/DeskStatus.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::desk;
using velmora::test::appendRecords;
using velmora::test::Fields;

Q_DECLARE_METATYPE(velmora::desk::Document)
Q_DECLARE_METATYPE(velmora::desk::Level)

namespace {
// A Tuesday in December, so the turn of the year is within a horizon.
const QDate kToday(2026, 12, 15);

Fields visit(const QString &name, const QString &codFisc, const QString &paid, const QString &amount)
{
    return {{"DataEnt", "01/12/2026"}, {"Tiratore", name}, {"CodFisc", codFisc}, {"Pagato", paid}, {"Importo", amount}};
}
} // namespace

class TestDeskStatus : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

private slots:
    void init()
    {
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(file(name));
        setProgramFolder(m_dir.path());
    }

    void expiry_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("horizon");
        QTest::addColumn<Level>("level");
        QTest::addColumn<QString>("certificate");
        QTest::newRow("yesterday") << kToday << "14/12/2026" << 30 << Level::Rosso
                                   << "Certificato medico scaduto il 14/12/2026";
        QTest::newRow("long ago") << kToday << "03/02/2026" << 30 << Level::Rosso
                                  << "Certificato medico scaduto il 03/02/2026";
        QTest::newRow("today") << kToday << "15/12/2026" << 30 << Level::Giallo
                               << "Certificato medico in scadenza oggi";
        QTest::newRow("tomorrow") << kToday << "16/12/2026" << 30 << Level::Giallo
                                  << "Certificato medico in scadenza domani";
        QTest::newRow("in five days") << kToday << "20/12/2026" << 30 << Level::Giallo
                                      << "Certificato medico in scadenza il 20/12/2026, tra 5 giorni";
        QTest::newRow("horizon, over the new year") << kToday << "14/01/2027" << 30 << Level::Giallo
                                                    << "Certificato medico in scadenza il 14/01/2027, tra 30 giorni";
        QTest::newRow("horizon + 1") << kToday << "15/01/2027" << 30 << Level::Verde << "";
        QTest::newRow("a horizon of one day ends tomorrow") << kToday << "17/12/2026" << 1 << Level::Verde << "";
        QTest::newRow("31/12 seen on 01/01")
            << QDate(2027, 1, 1) << "31/12/2026" << 30 << Level::Rosso << "Certificato medico scaduto il 31/12/2026";
        QTest::newRow("01/01 seen on 31/12")
            << QDate(2026, 12, 31) << "01/01/2027" << 30 << Level::Giallo << "Certificato medico in scadenza domani";
        QTest::newRow("29/02 of a leap year")
            << QDate(2028, 2, 28) << "29/02/2028" << 30 << Level::Giallo << "Certificato medico in scadenza domani";
        QTest::newRow("29/02 of another year") << kToday << "29/02/2027" << 30 << Level::Giallo
                                               << "Data di scadenza del certificato medico mancante o non leggibile";
        QTest::newRow("two-digit year") << kToday << "20/12/26" << 30 << Level::Giallo
                                        << "Certificato medico in scadenza il 20/12/2026, tra 5 giorni";
        QTest::newRow("one-digit day and month") << kToday << "1/1/2027" << 30 << Level::Giallo
                                                 << "Certificato medico in scadenza il 01/01/2027, tra 17 giorni";
        QTest::newRow("blanks around") << kToday << "  16/12/2026 " << 30 << Level::Giallo
                                       << "Certificato medico in scadenza domani";
        for (const char *unreadable : {"", "   ", "31/02/2026", "2026-12-20", "20.12.2026", "scade a dicembre",
                                       "20/12/2026 ore 12", "20/12/026"})
            QTest::addRow("unreadable '%s'", unreadable)
                << kToday << QString::fromUtf8(unreadable) << 30 << Level::Giallo
                << "Data di scadenza del certificato medico mancante o non leggibile";
    }

    void expiry()
    {
        QFETCH(QDate, today);
        QFETCH(QString, stored);
        QFETCH(int, horizon);
        QFETCH(Level, level);
        QFETCH(QString, certificate);
        const auto reason = documentReason(Document::Certificato, expiryOf(stored, today, horizon));
        QCOMPARE(reason.has_value(), level != Level::Verde);
        if (reason) QCOMPARE(*reason, (Reason{level, certificate}));
    }

    void documentWords_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("membership card") << Document::Tessera
                                         << QStringList{"Tessera scaduta il 14/12/2026", "Tessera in scadenza oggi",
                                                        "Data di scadenza della tessera mancante o non leggibile"};
        QTest::newRow("firearms licence")
            << Document::Porto
            << QStringList{"Porto d'armi scaduto il 14/12/2026", "Porto d'armi in scadenza oggi",
                           "Data di scadenza del porto d'armi mancante o non leggibile"};
    }

    void documentWords()
    {
        QFETCH(Document, document);
        QFETCH(QStringList, said);
        QStringList texts;
        for (const char *date : {"14/12/2026", "15/12/2026", ""})
            texts << documentReason(document, expiryOf(QString::fromLatin1(date), kToday, 30))->text;
        QCOMPARE(texts, said);
    }

    void reasonsComeWorstFirst()
    {
        const ShooterFields shooter{"ROSSI MARIO", "", "20/12/2026", "14/12/2026", "Porto n. 123", ""};
        const Status status = shooterStatus(shooter, kToday, 30);
        QCOMPARE(status.level, Level::Rosso);
        QCOMPARE(status.word(), QStringLiteral("ROSSO"));
        QCOMPARE(status.reasons,
                 (QList<Reason>{{Level::Rosso, "Certificato medico scaduto il 14/12/2026"},
                                {Level::Giallo, "Tessera in scadenza il 20/12/2026, tra 5 giorni"},
                                {Level::Giallo, "Data di scadenza del porto d'armi mancante o non leggibile"}}));
    }

    void licenceCountsOnlyWhenHeld()
    {
        const ShooterFields without{"ROSSI MARIO", "", "31/12/2027", "31/12/2027", "  ", "01/01/2020"};
        const Status status = shooterStatus(without, kToday, 30);
        QCOMPARE(status.level, Level::Verde);
        QCOMPARE(status.word(), QStringLiteral("VERDE"));
        QVERIFY(status.reasons.isEmpty());
    }

    void sameShooter_data()
    {
        QTest::addColumn<QString>("nameA");
        QTest::addColumn<QString>("codA");
        QTest::addColumn<QString>("nameB");
        QTest::addColumn<QString>("codB");
        QTest::addColumn<bool>("same");
        const QString cf = QStringLiteral("RSSMRA80A01H501U");
        QTest::newRow("same code, other names") << "ROSSI MARIO" << cf << "Mario Rossi" << cf << true;
        QTest::newRow("same code, small letters") << "" << cf << "" << cf.toLower() << true;
        QTest::newRow("other codes, same name") << "ROSSI MARIO" << cf << "ROSSI MARIO"
                                                << "RSSMRA80A01H501V" << false;
        QTest::newRow("one code missing: the name decides") << "ROSSI MARIO" << cf << " rossi mario "
                                                            << "" << true;
        QTest::newRow("no codes, names differ") << "ROSSI MARIO"
                                                << ""
                                                << "ROSSI MARIA"
                                                << "" << false;
        QTest::newRow("no codes, no names") << ""
                                            << ""
                                            << ""
                                            << "" << false;
        QTest::newRow("blank inside counts") << "ROSSI  MARIO"
                                             << ""
                                             << "ROSSI MARIO"
                                             << "" << false;
    }

    void sameShooter()
    {
        QFETCH(QString, nameA);
        QFETCH(QString, codA);
        QFETCH(QString, nameB);
        QFETCH(QString, codB);
        QFETCH(bool, same);
        ShooterFields a{nameA, codA, {}, {}, {}, {}};
        ShooterFields b{nameB, codB, {}, {}, {}, {}};
        QCOMPARE(desk::sameShooter(a, b), same);
        QCOMPARE(desk::sameShooter(b, a), same);
    }

    void unpaidVisitsOfTwoYears()
    {
        const QString cf = QStringLiteral("RSSMRA80A01H501U");
        QVERIFY(appendRecords(file("2026.vis"), accessLayout(),
                              {visit("ROSSI MARIO", cf, "No", "15,00"),                // counted
                               visit("Rossi Mario", "", "No", "10,50"),                // no code: the name counts
                               visit("ROSSI MARIO", cf, "Sì", "15,00"),                // paid
                               visit("ROSSI MARIO", cf, "No", "0,00"),                 // nothing to pay
                               visit("ROSSI MARIO", cf, "No", ""),                     // nothing to pay
                               visit("ROSSI MARIO", "RSSMRA80A01H501V", "No", "9,00"), // a namesake
                               visit("ROSSI MARIO", cf, "Forse", "15,00"),             // neither mark
                               visit("ROSSI MARIO", cf, "No", "4,50")}));              // the visit on view
        QVERIFY(appendRecords(file("2025.vis"), accessLayout(), {visit("ROSSI MARIO", cf, "No", "5,00")}));
        QVERIFY(appendRecords(file("2024.vis"), accessLayout(), {visit("ROSSI MARIO", cf, "No", "100,00")}));
        const ShooterFields rossi{"ROSSI MARIO", cf, {}, {}, {}, {}};
        const Unpaid unpaid = unpaidVisits(rossi, kToday, VisitRef{2026, 8});
        QCOMPARE(unpaid.count, 3);
        QCOMPARE(unpaid.cents, qint64(3050));
        QCOMPARE(unpaidReason(unpaid), (Reason{Level::Giallo, QStringLiteral("3 accessi non pagati, € 30,50")}));
        QCOMPARE(unpaidReason({1, 1500})->text, QStringLiteral("1 accesso non pagato, € 15,00"));
        QVERIFY(!unpaidReason({}));
        // The visit on view counts when another one is on view.
        QCOMPARE(unpaidVisits(rossi, kToday).count, 4);
    }

    void missingRegistersAreNotCreated()
    {
        const ShooterFields rossi{"ROSSI MARIO", "", "31/12/2027", "31/12/2027", {}, {}};
        QCOMPARE(shooterStatus(rossi, kToday, 30).level, Level::Verde);
        QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    }

    void visitOfAShooterInTheArchive()
    {
        // The archive card's certificate counts; the visit's own dates do not.
        QVERIFY(appendRecords(file(kShooterArchive), shooterLayout(),
                              {{{"Tiratore", "BIANCHI LUCA"}, {"FineTes", "31/12/2027"}, {"Studio", "31/12/2027"}},
                               {{"Tiratore", "ROSSI MARIO"},
                                {"CodFisc", "RSSMRA80A01H501U"},
                                {"FineTes", "31/12/2027"},
                                {"Studio", "10/12/2026"}}}));
        const ShooterFields onVisit{"rossi mario", "RSSMRA80A01H501U", "01/01/2020", {}, {}, {}, false};
        const Status status = visitStatus(onVisit, kToday, 30);
        QCOMPARE(status.reasons, (QList<Reason>{{Level::Rosso, "Certificato medico scaduto il 10/12/2026"}}));
    }

    void visitOfAShooterNotInTheArchive()
    {
        QVERIFY(appendRecords(file(kShooterArchive), shooterLayout(), {{{"Tiratore", "BIANCHI LUCA"}}}));
        const ShooterFields typed{"VERDI ANNA", "", "20/12/2026", {}, "Porto n. 9", "10/12/2026", false};
        const Status status = visitStatus(typed, kToday, 30);
        QCOMPARE(status.level, Level::Rosso);
        QCOMPARE(status.reasons, (QList<Reason>{{Level::Rosso, "Porto d'armi scaduto il 10/12/2026"},
                                                {Level::Giallo, "Tessera in scadenza il 20/12/2026, tra 5 giorni"},
                                                {Level::Giallo, "Tiratore non presente in archivio"}}));
    }
};

QTEST_GUILESS_MAIN(TestDeskStatus)
#include "tst_deskstatus.moc"
