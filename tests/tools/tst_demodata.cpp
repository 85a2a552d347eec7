// The demonstration cards must look like the program's own: valid codici fiscali, dates and
// amounts in the stored forms, register cards in entry order with a consistent exit.
#include "DemoRecords.h"
#include "records/Amount.h"
#include "records/Archive.h"
#include "records/Dates.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {
// The moment handed to each generator here: no visit may be later, and membership cards ending
// before this day count as expired.
const QDateTime kNow(QDate(2026, 6, 15), QTime(11, 30));
} // namespace

// Calls the generators directly in the first tests and runs the finished tool as a separate
// process in the last. Each test makes its own DemoRecords with a fixed seed, so a failure comes
// back the same on the next run.
class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    // Rows with 16 characters check the whole code; those with 15 leave out the final check
    // character. The woman born on 15 March gets C55, the month letter C and 15 + 40. Gianfranco
    // has more than three consonants, so the first, third and fourth count: GFR. Fo is too short
    // and is filled up to FOX.
    void codiceFiscale_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("code");
        QTest::newRow("published example") << "Rossi"
                                           << "Mario" << QDate(1980, 1, 1) << "M"
                                           << "H501"
                                           << "RSSMRA80A01H501U";
        QTest::newRow("second published example") << "Rossi"
                                                  << "Mario" << QDate(1985, 12, 10) << "M"
                                                  << "A562"
                                                  << "RSSMRA85T10A562S";
        QTest::newRow("woman: day plus 40") << "Bianchi"
                                            << "Anna" << QDate(1990, 3, 15) << "F"
                                            << "F205"
                                            << "BNCNNA90C55F205";
        QTest::newRow("four consonants in the name") << "Fo"
                                                     << "Gianfranco" << QDate(2001, 8, 5) << "M"
                                                     << "L219"
                                                     << "FOXGFR01M05L219";
        QTest::newRow("accent and apostrophe") << "D'Angelo" << QStringLiteral("Niccolò") << QDate(1975, 10, 31) << "M"
                                               << "F839"
                                               << "DNGNCL75R31F839";
    }

    void codiceFiscale()
    {
        QFETCH(QString, surname);
        QFETCH(QString, name);
        QFETCH(QDate, birth);
        QFETCH(QString, sex);
        QFETCH(QString, comune);
        QFETCH(QString, code);
        const QString made = demo::codiceFiscale(surname, name, birth, sex.at(0), comune);
        QCOMPARE(made.size(), 16);
        // Only as many characters as the row gives are compared, so the size check above is what
        // proves that a 16th is there in the shorter rows.
        QCOMPARE(made.left(code.size()), code);
    }

    void sameSeedSameCards()
    {
        demo::DemoRecords a(7, kNow), b(7, kNow);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(a.nextShooter().bytes(), b.nextShooter().bytes());
        for (int i = 0; i < 20; ++i)
            QCOMPARE(a.nextWeapon().bytes(), b.nextWeapon().bytes());
        QList<QByteArray> first, second;
        // The comma expression appends the record and then returns true, the answer by which the
        // callback lets the run go on.
        a.visits(50, 2026, 1, [&](const Record &r) { return first.append(r.bytes()), true; });
        b.visits(50, 2026, 1, [&](const Record &r) { return second.append(r.bytes()), true; });
        QCOMPARE(first, second);
    }

    void cardsHoldStoredForms()
    {
        demo::DemoRecords demo(11, kNow);
        QSet<QString> names;
        int expiredCards = 0;
        for (int i = 0; i < 200; ++i) {
            const Record r = demo.nextShooter();
            names.insert(r.text(u"Tiratore"));
            const QString cf = r.text(u"CodFisc");
            const QDate birth = *parseDate(r.text(u"DataNasc"));
            // Undoes the coding of the day for women: a birth on the 15th must stand in the code
            // as 55. Positions 6 and 7 hold the year, 9 and 10 the day, both padded to two digits,
            // so 2001 gives 01.
            const int day = birth.day() + (r.text(u"Sesso") == QLatin1String("F") ? 40 : 0);
            QCOMPARE(cf.mid(6, 2), QString::number(birth.year() % 100).rightJustified(2, QLatin1Char('0')));
            QCOMPARE(cf.mid(9, 2), QString::number(day).rightJustified(2, QLatin1Char('0')));
            // An amount is in its stored form when normalising it changes nothing.
            QCOMPARE(normaliseAmount(r.text(u"Quota")), r.text(u"Quota"));
            const auto fineTes = parseDate(r.text(u"FineTes"));
            QVERIFY(fineTes && parseDate(r.text(u"InizioTes")) && parseDate(r.text(u"Studio")));
            expiredCards += *fineTes < kNow.date();
        }
        QVERIFY(expiredCards > 20 && expiredCards < 180); // some expired, some not

        int forSale = 0;
        for (int i = 0; i < 200; ++i) {
            const Record r = demo.nextWeapon();
            // Weapons must belong to shooters already drawn from the same generator, so the
            // shooters have to come first.
            QVERIFY(names.contains(r.text(u"Proprietario")));
            QCOMPARE(normaliseAmount(r.text(u"Prezzo")), r.text(u"Prezzo"));
            QVERIFY(r.text(u"Segnala") == kYes || r.text(u"Segnala") == kNo);
            forSale += r.text(u"Segnala") == kYes;
            for (const char *required : {"Arma", "Calibro", "Matricola", "Munizioni"})
                QVERIFY(!r.text(QString::fromLatin1(required)).isEmpty());
        }
        QVERIFY(forSale > 0 && forSale < 100);
    }

    void visitsFollowTheRegisterRules()
    {
        demo::DemoRecords demo(3, kNow);
        for (int i = 0; i < 30; ++i)
            demo.nextShooter();
        QDateTime previous;
        // Counts the register number expected next. It starts at the 41 passed to visits(), and
        // 800 cards later it must stand at 841.
        qint64 position = 41;
        int inside = 0, unpaid = 0;
        QVERIFY(demo.visits(800, 2026, 41, [&](const Record &r) {
            const auto day = parseDate(r.text(u"DataEnt"));
            // The check macros leave with a plain return, which does not fit a callback returning
            // bool. They run in an inner lambda without a result, and the callback then reports
            // whether one of them failed.
            [&] {
                QVERIFY(day && day->year() == 2026 && *day <= kNow.date());
                const QDateTime in(*day, QTime::fromString(r.text(u"OraEnt"), QStringLiteral("hh:mm")));
                // On the first card previous is still invalid, and an invalid QDateTime sorts
                // before a valid one, so the order check passes.
                QVERIFY(in.isValid() && in >= previous && in <= kNow);
                previous = in;
                QCOMPARE(r.text(u"NumScheda"), QStringLiteral("%1/2026").arg(position++));
                QVERIFY(!r.text(u"Tiratore").isEmpty() && !r.text(u"Stand").isEmpty());
                QCOMPARE(r.text(u"DataUsc").isEmpty(), r.text(u"OraUsc").isEmpty());
                if (r.text(u"DataUsc").isEmpty()) {
                    ++inside;
                    // A card without an exit means a visitor still inside, which is possible only
                    // on the current day.
                    QCOMPARE(*day, kNow.date());
                } else {
                    QVERIFY(parseDate(r.text(u"DataUsc")));
                }
                QVERIFY(r.text(u"Pagato") == kYes || r.text(u"Pagato") == kNo);
                unpaid += r.text(u"Pagato") == kNo;
                QCOMPARE(normaliseAmount(r.text(u"Importo")), r.text(u"Importo"));
                QVERIFY(r.text(u"Arma01").contains(QRegularExpression(QStringLiteral("^.+ cal\\. .+ matr\\. .+$"))));
                for (int w = 1; w <= 6; ++w) {
                    const QString number = QStringLiteral("%1").arg(w, 2, 10, QLatin1Char('0'));
                    const QString rounds = r.text(QStringLiteral("Colpi") + number);
                    QVERIFY(QRegularExpression(QStringLiteral("^\\d+$")).match(rounds).hasMatch());
                    // Rounds and weapon go together in each of the six slots: "0" exactly when the
                    // weapon is empty. Since Arma01 must match the pattern above, Colpi01 can't be
                    // "0".
                    QCOMPARE(rounds == QLatin1String("0"), r.text(QStringLiteral("Arma") + number).isEmpty());
                }
            }();
            return !QTest::currentTestFailed();
        }));
        QCOMPARE(position, 841);
        // More unpaid cards than visitors inside means that at least one visitor left without
        // paying.
        QVERIFY(unpaid > inside);
    }

    void toolAppendsToAProgramFolder()
    {
        QTemporaryDir dir;
        // The arguments after the folder are the numbers of shooters, weapons and visits, then the
        // year. A timeout or a crash gives -1, which no expected exit code equals.
        const auto run = [&](const QStringList &args) {
            QProcess tool;
            tool.start(QStringLiteral(VELMORA_DEMODATA), QStringList{dir.path()} + args);
            return tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        };
        QCOMPARE(run({QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("2025")}), 0);
        QCOMPARE(run({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2025")}), 0);
        // The refused call comes before the size checks, so these also show that it added no
        // cards.
        QCOMPARE(run({QStringLiteral("due")}), 2);
        QCOMPARE(QFileInfo(dir.filePath(kShooterArchive)).size(), 5 * shooterLayout().recordSize());
        QCOMPARE(QFileInfo(dir.filePath(kWeaponArchive)).size(), 4 * weaponLayout().recordSize());
        Archive visits(dir.filePath(QStringLiteral("2025.vis")), accessLayout());
        QVERIFY(visits.OpenArchive());
        QCOMPARE(visits.RecordCount(), std::optional<qint64>(13));
        Record r(accessLayout());
        // Record 12 is the second visit of the second run, 10 + 2: its number shows that a later
        // run carries on the numbering and does not begin again at 1.
        QVERIFY(visits.ReadRecord(12, r));
        QCOMPARE(r.text(u"NumScheda"), QStringLiteral("12/2025"));
        QVERIFY(visits.CloseArchive());
    }
};

// No windows are opened, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
