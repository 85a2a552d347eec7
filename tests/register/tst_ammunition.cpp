// The ammunition movements of a year: what is stored byte by byte, what is refused, and what a
// file cut short or written by hand still gives back.
#include "support/Files.h"
#include "support/Records.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Journal.h"
#include "register/AmmunitionMovements.h"
#include "register/AmmunitionRegister.h"
#include "support/PdfText.h"

#include <QPdfWriter>

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QDateTime kNow(QDate(2026, 4, 20), QTime(9, 0), Qt::UTC);

AmmunitionMovement carico(const QString &calibre, int quantity, const QDate &date = QDate(2026, 4, 2))
{
    AmmunitionMovement m;
    m.kind = MovementKind::Carico;
    m.date = date;
    m.time = QStringLiteral("08:30");
    m.calibre = calibre;
    m.quantity = quantity;
    m.supplier = QStringLiteral("Armeria Rossi");
    m.document = QStringLiteral("DDT 117/2026");
    return m;
}

AmmunitionMovement scarico(const QString &calibre, int quantity, qint64 visit = 4)
{
    AmmunitionMovement m;
    m.kind = MovementKind::Scarico;
    m.date = QDate(2026, 4, 3);
    m.time = QStringLiteral("10:15");
    m.calibre = calibre;
    m.quantity = quantity;
    m.visitYear = 2026;
    m.visitPosition = visit;
    m.cardNumber = QStringLiteral("12");
    m.shooter = QStringLiteral("Verdi Anna");
    return m;
}

AmmunitionMovement rettifica(qint64 corrects, int quantity)
{
    AmmunitionMovement m;
    m.kind = MovementKind::Rettifica;
    m.date = QDate(2026, 4, 5);
    m.time = QStringLiteral("11:00");
    m.quantity = quantity;
    m.corrects = corrects;
    return m;
}

QString movementsPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("2026.mun"));
}

// A step of a _data table: "Carico 9x21 100 2" is a Carico of 100 rounds of 9x21 on 2 April;
// "Rettifica - 20 5 1" a Rettifica of 20 rounds of movement 1 on 5 April.
AmmunitionMovement step(const QString &text)
{
    const QStringList p = text.split(QLatin1Char(' '));
    AmmunitionMovement m = p.at(0) == QLatin1String("Carico")    ? carico(p.at(1), p.at(2).toInt())
                           : p.at(0) == QLatin1String("Scarico") ? scarico(p.at(1), p.at(2).toInt())
                                                                 : rettifica(p.at(4).toLongLong(), p.at(2).toInt());
    m.date = QDate(2026, 4, p.at(3).toInt());
    return m;
}

// A counted text of the record: the length byte at `offset`, then the text.
QByteArray countedAt(const QByteArray &record, int offset)
{
    return record.mid(offset + 1, quint8(record.at(offset)));
}
} // namespace

Q_DECLARE_METATYPE(velmora::AmmunitionMovement)

namespace {
// The pages as pdftotext -layout lays them out.
QString printedText(const OfficialPages &pages, const QString &pdf)
{
    {
        QPdfWriter writer(pdf);
        if (pages.page.print(writer) != pages.pages) return {};
    }
    keepPdfWhenAsked(pdf);
    const PdfRead<QString> read = readPdfText(pdf);
    return read.problem.isEmpty() ? read.value : read.problem;
}
} // namespace

class TestAmmunition : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::reset(); }

    // Every field goes to its documented offset, the journal hears of every movement, and the
    // reader gives back what was written with its number and its effect on the balance.
    void roundTrip()
    {
        QTemporaryDir dir;
        QCOMPARE(appendMovement(dir.path(), 2026, carico(QStringLiteral("9x21"), 500)).number, 1);
        QCOMPARE(appendMovement(dir.path(), 2026, scarico(QStringLiteral("9x21"), 50)).number, 2);
        QCOMPARE(appendMovement(dir.path(), 2026, rettifica(2, 20)).number, 3);
        QCOMPARE(appendMovement(dir.path(), 2026, rettifica(1, 100)).number, 4);

        const QByteArray bytes = fileBytes(movementsPath(dir));
        QCOMPARE(bytes.size(), 4 * 360);
        const QByteArray second = bytes.mid(360, 360);
        QCOMPARE(countedAt(second, 0), QByteArray("Scarico"));
        QCOMPARE(countedAt(second, 11), QByteArray("03/04/2026"));
        QCOMPARE(countedAt(second, 22), QByteArray("10:15"));
        QCOMPARE(countedAt(second, 28), QByteArray("9x21"));
        QCOMPARE(countedAt(second, 79), QByteArray("50"));
        QCOMPARE(countedAt(second, 89), QByteArray());
        QCOMPARE(countedAt(second, 261), QByteArray("2026"));
        QCOMPARE(countedAt(second, 266), QByteArray("4"));
        QCOMPARE(countedAt(second, 277), QByteArray("12"));
        QCOMPARE(countedAt(second, 298), QByteArray("Verdi Anna"));
        QCOMPARE(countedAt(bytes.mid(2 * 360, 360), 349), QByteArray("2"));
        // The Rettifica took the calibre of the movement it corrects.
        QCOMPARE(countedAt(bytes.mid(2 * 360, 360), 28), QByteArray("9x21"));
        QVERIFY(QFileInfo::exists(journalPath(movementsPath(dir))));

        const MovementsRead read = readMovements(dir.path(), 2026);
        QVERIFY(read.ok);
        QVERIFY(read.unreadable.isEmpty());
        QCOMPARE(read.movements.size(), 4);
        const AmmunitionMovement &c = read.movements.at(0);
        QCOMPARE(c.number, 1);
        QCOMPARE(c.kind, MovementKind::Carico);
        QCOMPARE(c.date, QDate(2026, 4, 2));
        QCOMPARE(c.supplier, QStringLiteral("Armeria Rossi"));
        QCOMPARE(c.document, QStringLiteral("DDT 117/2026"));
        QCOMPARE(c.hash, sha256(QByteArrayView(bytes).first(360)));
        const AmmunitionMovement &s = read.movements.at(1);
        QCOMPARE(s.visitYear, 2026);
        QCOMPARE(s.visitPosition, 4);
        QCOMPARE(s.shooter, QStringLiteral("Verdi Anna"));
        QList<qint64> effects;
        for (const AmmunitionMovement &m : read.movements)
            effects.append(m.effect);
        // A Rettifica counts against the movement it corrects: back in for a Scarico, out for a Carico.
        QCOMPARE(effects, (QList<qint64>{500, -50, 20, -100}));
    }

    // A refused movement leaves the file as it was, with the reason the window shows.
    void refused_data()
    {
        QTest::addColumn<AmmunitionMovement>("movement");
        QTest::addColumn<int>("problem");
        const auto with = [](AmmunitionMovement m, auto change) {
            change(m);
            return m;
        };
        const QString cal = QStringLiteral("9x21");
        QTest::newRow("quantity 0") << carico(cal, 0) << int(MovementProblem::Quantity);
        QTest::newRow("quantity negative") << carico(cal, -5) << int(MovementProblem::Quantity);
        QTest::newRow("quantity too large") << carico(cal, kMaxMovementQuantity + 1) << int(MovementProblem::Quantity);
        QTest::newRow("scarico of 0") << scarico(cal, 0) << int(MovementProblem::Quantity);
        QTest::newRow("empty calibre") << carico(QString(), 10) << int(MovementProblem::Calibre);
        QTest::newRow("blank calibre") << carico(QStringLiteral(" \t "), 10) << int(MovementProblem::Calibre);
        QTest::newRow("another year") << carico(cal, 10, QDate(2025, 12, 31)) << int(MovementProblem::Date);
        QTest::newRow("no date") << carico(cal, 10, QDate()) << int(MovementProblem::Date);
        QTest::newRow("no supplier") << with(carico(cal, 10), [](auto &m) { m.supplier = QStringLiteral(" "); })
                                     << int(MovementProblem::Supplier);
        QTest::newRow("no document") << with(carico(cal, 10), [](auto &m) { m.document.clear(); })
                                     << int(MovementProblem::Supplier);
        QTest::newRow("scarico of no visit") << scarico(cal, 10, 0) << int(MovementProblem::Visit);
        QTest::newRow("rettifica of nothing") << rettifica(0, 1) << int(MovementProblem::Corrected);
        QTest::newRow("rettifica of a later number") << rettifica(9, 1) << int(MovementProblem::Corrected);
        QTest::newRow("rettifica of a rettifica") << rettifica(3, 1) << int(MovementProblem::Corrected);
        // Movement 2 (a Scarico of 50) has 20 rounds corrected already.
        QTest::newRow("rettifica beyond what is left") << rettifica(2, 31) << int(MovementProblem::CorrectedTooMuch);
    }

    void refused()
    {
        QFETCH(AmmunitionMovement, movement);
        QFETCH(int, problem);
        QTemporaryDir dir;
        QCOMPARE(appendMovement(dir.path(), 2026, carico(QStringLiteral("9x21"), 500)).number, 1);
        QCOMPARE(appendMovement(dir.path(), 2026, scarico(QStringLiteral("9x21"), 50)).number, 2);
        QCOMPARE(appendMovement(dir.path(), 2026, rettifica(2, 20)).number, 3);
        const QByteArray before = fileBytes(movementsPath(dir));
        const MovementAppend result = appendMovement(dir.path(), 2026, movement);
        QCOMPARE(int(result.problem), problem);
        QCOMPARE(result.number, 0);
        QVERIFY(!movementProblemText(result.problem).isEmpty());
        QCOMPARE(fileBytes(movementsPath(dir)), before);
        // The last round of movement 2 may still be corrected.
        QCOMPARE(appendMovement(dir.path(), 2026, rettifica(2, 30)).number, 4);
    }

    // A file cut in the middle of a record (a copy stopped half way, a full disk) gives back its
    // whole records, and the next movement takes the place of the cut one.
    void cutFile()
    {
        QTemporaryDir dir;
        QCOMPARE(appendMovement(dir.path(), 2026, carico(QStringLiteral("9x21"), 500)).number, 1);
        QCOMPARE(appendMovement(dir.path(), 2026, scarico(QStringLiteral("9x21"), 50)).number, 2);
        const QByteArray whole = fileBytes(movementsPath(dir));
        QVERIFY(writeFileBytes(movementsPath(dir), whole.first(360 + 200)));

        MovementsRead read = readMovements(dir.path(), 2026);
        QVERIFY(read.ok);
        QCOMPARE(read.movements.size(), 1);
        QVERIFY(read.unreadable.isEmpty());

        QCOMPARE(appendMovement(dir.path(), 2026, scarico(QStringLiteral("9x21"), 7)).number, 2);
        QCOMPARE(fileBytes(movementsPath(dir)).size(), 2 * 360);
        read = readMovements(dir.path(), 2026);
        QCOMPARE(read.movements.size(), 2);
        QCOMPARE(read.movements.at(1).quantity, 7);
    }

    // Records no valid movement (written by hand or by another program) are reported by number,
    // never counted; a Rettifica naming such a record is reported with it.
    void unreadableRecords()
    {
        QTemporaryDir dir;
        const Fields good{{"Tipo", "Carico"},  {"Data", "02/04/2026"}, {"Calibro", "9x21"},
                          {"Quantita", "100"}, {"Fornitore", "A"},     {"Documento", "1"}};
        QList<Fields> records{good, good, good, good, good};
        records[1].insert(QStringLiteral("Tipo"), QStringLiteral("Regalo"));
        records[2].insert(QStringLiteral("Quantita"), QStringLiteral("-3"));
        records[3].insert(QStringLiteral("Calibro"), QString());
        records[4] = {
            {"Tipo", "Rettifica"}, {"Data", "02/04/2026"}, {"Calibro", "9x21"}, {"Quantita", "5"}, {"Rettifica", "2"}};
        QVERIFY(appendRecords(movementsPath(dir), movementLayout(), records));
        const MovementsRead read = readMovements(dir.path(), 2026);
        QVERIFY(read.ok);
        QCOMPARE(read.movements.size(), 1);
        QCOMPARE(read.unreadable, (QList<qint64>{2, 3, 4, 5}));
    }

    // A calibre typed with another spelling joins the one of the list, over every year.
    void calibres()
    {
        QTemporaryDir dir;
        QCOMPARE(appendMovement(dir.path(), 2025, carico(QStringLiteral("9x21"), 10, QDate(2025, 5, 1))).number, 1);
        QCOMPARE(appendMovement(dir.path(), 2026, carico(QStringLiteral("9 X 21"), 10)).number, 1);
        QCOMPARE(appendMovement(dir.path(), 2026, carico(QStringLiteral(".22 LR"), 10)).number, 2);
        QCOMPARE(readMovements(dir.path(), 2026).movements.at(0).calibre, QStringLiteral("9x21"));
        QCOMPARE(readCalibres(dir.path()), (QStringList{QStringLiteral(".22 LR"), QStringLiteral("9x21")}));
        QCOMPARE(movementYears(dir.path()), (QList<int>{2025, 2026}));
        QCOMPARE(listedCalibre(readCalibres(dir.path()), QStringLiteral(" .22lr ")), QStringLiteral(".22 LR"));
        QCOMPARE(listedCalibre(readCalibres(dir.path()), QStringLiteral(" 12/70 ")), QStringLiteral("12/70"));
    }

    // Each calibre's balance runs in date order (not file order) from last year's closing balance;
    // a Rettifica counts against the movement it corrects; a balance below zero is marked.
    void runningBalance_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("ledgers");
        QTest::newRow("carico and scarico")
            << QStringList{"Carico 9x21 100 2", "Scarico 9x21 30 3", "Scarico 9x21 20 4"}
            << "9x21 from 50: 1=150 2=120 3=100, closing 100";
        QTest::newRow("date order, not file order")
            << QStringList{"Scarico 9x21 30 9", "Carico 9x21 100 2"} << "9x21 from 50: 2=150 1=120, closing 120";
        QTest::newRow("a rettifica of a carico takes rounds off")
            << QStringList{"Carico 9x21 100 2", "Rettifica - 40 3 1"} << "9x21 from 50: 1=150 2=110, closing 110";
        QTest::newRow("a rettifica of a scarico puts them back")
            << QStringList{"Scarico 9x21 70 2", "Rettifica - 70 2 1"}
            << "9x21 from 50: 1=-20 2=50, closing 50, below zero";
        QTest::newRow("calibres apart")
            << QStringList{"Carico .22 LR 500 2", "Scarico 9x21 60 3", "Scarico .22 LR 100 4"}
            << ".22 LR from 0: 1=500 3=400, closing 400 | 9x21 from 50: 2=-10, closing -10, below zero";
        QTest::newRow("nothing moved") << QStringList{} << "9x21 from 50: closing 50";
    }
    void runningBalance()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, ledgers);
        QTemporaryDir dir;
        // Last year's closing balance: 80 in, 30 out.
        QVERIFY(appendMovement(dir.path(), 2025, carico(QStringLiteral("9x21"), 80, QDate(2025, 6, 1))).number == 1);
        AmmunitionMovement out = scarico(QStringLiteral("9x21"), 30);
        out.date = QDate(2025, 6, 2);
        QVERIFY(appendMovement(dir.path(), 2025, out).number == 2);
        for (const QString &s : steps) {
            AmmunitionMovement m = step(s);
            // ".22 LR" holds a blank: the calibre is the middle of the step.
            if (s.contains(QLatin1String(".22 LR"))) {
                m = step(QString(s).replace(QLatin1String(".22 LR"), QLatin1String("22")));
                m.calibre = QStringLiteral(".22 LR");
            }
            QVERIFY2(appendMovement(dir.path(), 2026, m).number > 0, qPrintable(s));
        }
        bool ok = false;
        const Balances opening = openingBalances(dir.path(), 2026, &ok);
        QVERIFY(ok);
        const QList<CalibreLedger> read =
            calibreLedgers(opening, readMovements(dir.path(), 2026).movements, QDate(2026, 1, 1), QDate(2026, 12, 31));
        QStringList shown;
        for (const CalibreLedger &ledger : read) {
            QStringList lines;
            for (const LedgerLine &line : ledger.lines)
                lines.append(QStringLiteral("%1=%2").arg(line.movement.number).arg(line.balance));
            QString text = QStringLiteral("%1 from %2: ").arg(ledger.calibre).arg(ledger.opening);
            if (!lines.isEmpty()) text += lines.join(QLatin1Char(' ')) + QStringLiteral(", ");
            text += QStringLiteral("closing %1").arg(ledger.closing);
            if (ledger.belowZero) text += QStringLiteral(", below zero");
            shown.append(text);
        }
        QCOMPARE(shown.join(QStringLiteral(" | ")), ledgers);
    }

    // The movements before the interval go into the balance it starts from.
    void intervalStartsFromTheBalanceBefore()
    {
        QTemporaryDir dir;
        for (const char *s : {"Carico 9x21 100 2", "Scarico 9x21 30 10", "Scarico 9x21 20 20"})
            QVERIFY(appendMovement(dir.path(), 2026, step(QLatin1String(s))).number > 0);
        const QList<CalibreLedger> ledgers =
            calibreLedgers(openingBalances(dir.path(), 2026), readMovements(dir.path(), 2026).movements,
                           QDate(2026, 4, 10), QDate(2026, 4, 10));
        QCOMPARE(ledgers.size(), 1);
        QCOMPARE(ledgers.first().opening, 100);
        QCOMPARE(ledgers.first().lines.size(), 1);
        QCOMPARE(ledgers.first().closing, 70);
    }

    // The print: the heading and box on every page, numbered on from the first page asked for, the
    // balance carried over, every movement with its party and reference, a negative balance
    // flagged, a record that cannot be read listed, a text that looks like a template as typed.
    void pagesReadBack()
    {
        QTemporaryDir dir;
        AmmunitionMovement first = carico(QStringLiteral("9x21"), 100);
        first.supplier = QStringLiteral("Armeria {{NOME}}");
        QVERIFY(appendMovement(dir.path(), 2026, first).number == 1);
        QVERIFY(appendMovement(dir.path(), 2026, scarico(QStringLiteral("9x21"), 130)).number == 2);
        QVERIFY(appendMovement(dir.path(), 2026, rettifica(2, 10)).number == 3);
        for (int i = 0; i < 60; ++i)
            QVERIFY(appendMovement(dir.path(), 2026, carico(QStringLiteral("12/70"), 1 + i)).number == 4 + i);
        QVERIFY(appendRecords(movementsPath(dir), movementLayout(), {{{"Tipo", "Boh"}}}));
        const MovementsRead read = readMovements(dir.path(), 2026);
        OfficialHeading heading;
        heading.rangeName = QStringLiteral("Tiro a Segno Prova");
        heading.licence = QStringLiteral("Sezione n. 42");
        heading.title = QStringLiteral("Registro delle munizioni");
        heading.year = 2026;
        heading.from = QDate(2026, 1, 1);
        heading.to = QDate(2026, 12, 31);
        heading.firstPage = 5;
        const OfficialPages pages = ammunitionPages(
            heading, calibreLedgers(openingBalances(dir.path(), 2026), read.movements, heading.from, heading.to),
            read.unreadable);
        QVERIFY(pages.pages >= 2);
        const QString text = printedText(pages, dir.filePath(QStringLiteral("munizioni.pdf")));
        const QStringList printed = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), pages.pages);
        for (int i = 0; i < pages.pages; ++i) {
            QVERIFY2(printed.at(i).contains(QStringLiteral("Registro delle munizioni - Anno 2026")), qPrintable(text));
            QVERIFY(printed.at(i).contains(QStringLiteral("Visto: data")));
            QVERIFY(printed.at(i).contains(QStringLiteral("Pagina %1").arg(5 + i)));
        }
        for (const QString &expected :
             {QStringLiteral("Riporto"), QStringLiteral("Armeria {{NOME}}"), QStringLiteral("DDT 117/2026"),
              QStringLiteral("Verdi Anna"), QStringLiteral("Visita 4/2026, scheda 12"),
              QStringLiteral("Rettifica del movimento n. 2"), QStringLiteral("-30 !"), QStringLiteral("Saldo negativo"),
              QStringLiteral("Movimento non leggibile")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // 12/70 before 9x21, each calibre's lines in date order.
        QVERIFY(text.indexOf(QStringLiteral("12/70")) < text.indexOf(QStringLiteral("9x21")));
        QVERIFY(text.indexOf(QStringLiteral("Armeria {{NOME}}")) < text.indexOf(QStringLiteral("Verdi Anna")));
    }
};

QTEST_MAIN(TestAmmunition)
#include "tst_ammunition.moc"
