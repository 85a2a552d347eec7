// The attendance register an inspecting officer is handed: which visits, in which order, on which
// numbered pages, and how a visit changed after its first print shows.
#include "support/Files.h"
#include "support/PdfText.h"
#include "support/Records.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Journal.h"
#include "register/AttendanceRegister.h"
#include "register/PrintLog.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// The day of these tests, in UTC and later than every print and change they describe.
const QDateTime kNow(QDate(2026, 4, 20), QTime(9, 0), Qt::UTC);

// A complete visit in which date, time, shooter and number of weapons vary and the rest is fixed.
// Date and time are passed as text so that a test can store one that cannot be read, such as
// "xx/02/2026".
Fields visit(const char *date, const char *time, const QString &shooter, int weapons = 1)
{
    Fields f{{"DataEnt", QString::fromLatin1(date)},
             {"OraEnt", QString::fromLatin1(time)},
             {"OraUsc", QStringLiteral("12:00")},
             {"Tiratore", shooter},
             {"CodFisc", QStringLiteral("RSSMRA80A01H501U")},
             {"Porto", QStringLiteral("Porto d'armi n. 123")},
             {"FinePor", QStringLiteral("31/12/2027")},
             {"Tessera", QStringLiteral("T-7")},
             {"FineTes", QStringLiteral("31/12/2026")},
             {"Stand", QStringLiteral("A")},
             {"Linea", QStringLiteral("3")}};
    // Weapon fields are numbered from 1 with two digits: for i = 2 the names are Arma02 and
    // Colpi02, and the rounds are 20. Rounds of ten times the number tell the weapons apart.
    for (int i = 1; i <= weapons; ++i) {
        f.insert(QStringLiteral("Arma%1").arg(i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("Beretta 92 matr. %1").arg(i));
        f.insert(QStringLiteral("Colpi%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(10 * i));
    }
    return f;
}

// Positions are those of the visits in the file, counted from 1, so a list such as 6, 4, 3 shows
// how the register was reordered from the stored order.
QList<qint64> positionsOf(const QList<AttendanceRow> &rows)
{
    QList<qint64> positions;
    for (const AttendanceRow &row : rows)
        positions.append(row.position);
    return positions;
}

// Heading of a register for March 2026. With reprintOf left empty the pages are headed as a first
// print.
OfficialHeading heading(int firstPage, const QString &reprintOf = {})
{
    OfficialHeading h;
    h.rangeName = QStringLiteral("Tiro a Segno Città");
    h.address = QStringLiteral("Via del Poligono 1, 00184 Roma");
    h.licence = QStringLiteral("Sezione TSN n. 42");
    h.title = QStringLiteral("Registro delle presenze");
    h.year = 2026;
    h.from = QDate(2026, 3, 1);
    h.to = QDate(2026, 3, 31);
    h.firstPage = firstPage;
    h.reprintOf = reprintOf;
    return h;
}

// The pages as pdftotext -layout lays them out, one string a page.
QStringList printedPages(const OfficialPages &pages, const QString &pdf)
{
    {
        // The block ends the writer's life before pdftotext opens the file: QPdfWriter completes
        // the document when it is destroyed.
        QPdfWriter writer(pdf);
        if (pages.page.print(writer) != pages.pages) return {};
    }
    keepPdfWhenAsked(pdf);
    const PdfRead<QByteArray> read =
        runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, pdf, {QStringLiteral("-")});
    if (!read.problem.isEmpty()) return {read.problem};
    // pdftotext closes every page with a form feed, so three pages split into four pieces, the
    // last one empty. That piece is removed, or the count would not match the number of pages.
    QStringList text = QString::fromUtf8(read.value).split(QLatin1Char('\f'));
    if (!text.isEmpty() && text.last().trimmed().isEmpty()) text.removeLast();
    return text;
}
} // namespace

// Checks the register in layers: which visits are chosen, how they are laid out on pages, how the
// log carries page numbers on, and how a later change is marked. The tests share the fixed clock
// and nothing else; files live in a temporary folder of each test.
class TestOfficialRegisters : public QObject
{
    Q_OBJECT

private slots:
    // Set once for all the tests and not before each, so a test that moves the clock must put kNow
    // back itself.
    void initTestCase() { Clock::setFixed(kNow); }
    void cleanupTestCase() { Clock::reset(); }

    // Entry date and time order whatever the file order; a visit whose date cannot be read goes at
    // the end of the interval of the visit stored before it, never left out; two-digit years read
    // by the stored-date rule.
    void visitsOfTheInterval()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QVERIFY(appendRecords(path, accessLayout(),
                              {visit("28/02/2026", "10:00", "Febbraio"),              // 1 before the interval
                               visit("xx/02/2026", "10:30", "Illeggibile febbraio"),  // 2 with 1: left out
                               visit("02/03/2026", "09:00", "Secondo giorno"),        // 3
                               visit("01/03/26", "10:00", "Primo giorno tardi"),      // 4
                               visit("", "11:00", "Senza data"),                      // 5 with 4: in March
                               visit("01/03/2026", "08:15", "Primo giorno presto"),   // 6
                               visit("31/03/2026", "18:00", "Ultimo giorno"),         // 7
                               visit("01/04/2026", "08:00", "Aprile"),                // 8 after
                               visit("3l/03/2026", "09:00", "Illeggibile aprile")})); // 9 with 8: left out
        const AttendanceRead read = readAttendance(path, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(read.end, WorkEnd::Done);
        // Both ends of the interval count, so visit 7 of 31 March is in. The 1st comes first by
        // time, 6 at 08:15 and 4 at 10:00, then 3 and 7. Visit 5 has no date to sort by and closes
        // the list although it was stored before 6 and 7.
        QCOMPARE(positionsOf(read.rows), (QList<qint64>{6, 4, 3, 7, 5}));
        // The unreadable date stays unset: the visit is placed by its neighbour but is not given
        // the neighbour's date.
        QVERIFY(!read.rows.last().date);
        QCOMPARE(read.rows.first().weapons.size(), 1);
        // The hash covers the record's bytes as stored. Building the same record again gives the
        // same value, which is what lets a later reading tell a changed visit from an untouched
        // one.
        QCOMPARE(
            read.rows.first().hash,
            sha256(
                recordOf(accessLayout(), visit("01/03/2026", "08:15", QStringLiteral("Primo giorno presto"))).bytes()));

        // Unreadable visits at the head of the file wait for the first readable date.
        const QString early = dir.filePath(QStringLiteral("2025.vis"));
        // Visit 1 has no readable date before it, so it takes the interval of visit 2 and is
        // included, yet it is listed after it. The file is named 2025 and holds dates of 2026: the
        // interval asked for decides, not the name.
        QVERIFY(appendRecords(early, accessLayout(),
                              {visit("??", "08:00", "Prima di tutto"), visit("05/03/2026", "09:00", "Marzo")}));
        QCOMPARE(positionsOf(readAttendance(early, QDate(2026, 3, 1), QDate(2026, 3, 31)).rows), (QList<qint64>{2, 1}));
        // A year with no file is read to the end as an empty register, not reported as a failure.
        QCOMPARE(readAttendance(dir.filePath(QStringLiteral("2020.vis")), QDate(2020, 1, 1), QDate(2020, 12, 31)).end,
                 WorkEnd::Done);
    }

    // Numbered pages from the first page asked for, the heading and the officer's box on every
    // page, every field and weapon line, in order; a card text that looks like a template printed
    // as typed; a reprint says which pages it repeats.
    void pagesReadBack()
    {
        QList<AttendanceRow> rows;
        // The days wrap around: row 27 is dated the 28th and row 28 the 1st. The pages are
        // expected in the order of the list, so a layout that sorted by date again would fail the
        // order check below.
        for (int i = 1; i <= 70; ++i) {
            AttendanceRow row;
            row.position = i;
            row.date = QDate(2026, 3, 1 + i % 28);
            row.dateText = QStringLiteral("%1/03/2026").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            row.entry = QStringLiteral("09:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            row.exit = QStringLiteral("11:00");
            row.shooter = i == 5 ? QStringLiteral("{{TIRATORE}} Bianchi") : QStringLiteral("Tiratore%1").arg(i);
            row.codFisc = QStringLiteral("RSSMRA80A01H501U");
            row.licence = QStringLiteral("PA-%1").arg(i);
            row.licenceExpiry = QStringLiteral("31/12/2027");
            row.card = QStringLiteral("T-%1").arg(i);
            row.cardExpiry = QStringLiteral("31/12/2026");
            row.stand = QStringLiteral("B");
            row.line = QStringLiteral("4");
            // Two weapons with different rounds, so that the second line, 25 rounds, can be looked
            // for by itself.
            row.weapons = {{QStringLiteral("Glock 17 matr. G%1").arg(i), QStringLiteral("50")},
                           {QStringLiteral("CZ 75 matr. C%1").arg(i), QStringLiteral("25")}};
            rows.append(row);
        }
        // Starts at page 37 to show that the numbers follow the first page asked for and not the
        // sheet's place in this print; the reprint text is independent of them.
        const OfficialPages pages = attendancePages(heading(37, QStringLiteral("12-15")), rows);
        // At least three pages, so that there is a page with neither the first row nor the last
        // one.
        QVERIFY(pages.pages >= 3);
        QTemporaryDir dir;
        QStringList text;
        {
            const QStringList read = printedPages(pages, dir.filePath(QStringLiteral("presenze.pdf")));
            if (read.size() == 1 && read.first().contains(QStringLiteral("pdftotext"))) QSKIP("pdftotext missing");
            text = read;
        }
        QCOMPARE(text.size(), pages.pages);
        qsizetype lastFound = -1;
        int nextRow = 1;
        for (int p = 0; p < text.size(); ++p) {
            const QString &page = text.at(p);
            QVERIFY2(page.contains(QStringLiteral("Pagina %1").arg(37 + p)), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("Visto: data")));
            QVERIFY(page.contains(QStringLiteral("firma")));
            QVERIFY(page.contains(QStringLiteral("Tiro a Segno Città")));
            QVERIFY(page.contains(QStringLiteral("Sezione TSN n. 42")));
            QVERIFY(page.contains(QStringLiteral("Registro delle presenze - Anno 2026")));
            QVERIFY(page.contains(QStringLiteral("Dal 01/03/2026 al 31/03/2026")));
            QVERIFY(page.contains(QStringLiteral("Ristampa delle pagine 12-15")));
            // Offsets belong to the text of one page, so the order check starts again on each.
            // nextRow is not reset: it carries the place in the list from page to page.
            lastFound = -1;
            // The rows of this page, in order, each with its weapon lines under it.
            while (nextRow <= rows.size()) {
                // A row that is not on this page ends the loop and is looked for on the next one.
                // A row missing from all of them would hold nextRow where it is, and the final
                // count would fall short of 71.
                const AttendanceRow &row = rows.at(nextRow - 1);
                const qsizetype at = page.indexOf(row.shooter);
                if (at < 0) break;
                QVERIFY(at > lastFound);
                // The weapon lines are searched from the shooter's name to the end of the page, so
                // they must come below the name and cannot have slipped to the following page.
                const QString tail = page.mid(at);
                QVERIFY(tail.contains(QStringLiteral("Arma 1: Glock 17 matr. G%1").arg(row.position)));
                QVERIFY(tail.contains(QStringLiteral("Arma 2: CZ 75 matr. C%1").arg(row.position)));
                QVERIFY(page.contains(row.licence));
                QVERIFY(page.contains(row.card));
                lastFound = at;
                ++nextRow;
            }
        }
        QCOMPARE(nextRow, int(rows.size()) + 1); // every row printed, none twice out of order
        QVERIFY(text.join(QString()).contains(QStringLiteral("Colpi: 25")));
    }

    // The log of prints: page numbers go on per register and year, each record's first print is
    // kept, a reprint names the pages of the first one, and a line of another shape is no print.
    void printLogCarriesOn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPrintLog);
        // With no log yet the last page is 0, so the first print is page 1.
        QCOMPARE(readPrintLog(path).lastPage(kAttendanceRegister, 2026), 0);
        // 32 bytes, the length of a SHA-256 digest. The two values stand for two different
        // contents of a record.
        const QByteArray a(32, 'a');
        const QByteArray b(32, 'b');
        // Filled by position, so the values must follow the order of the structure's fields:
        // interval, first and last page, time, computer, reprint, records. The tab in the
        // computer's name comes back as a space when the log is read.
        RegisterPrint first{kAttendanceRegister,
                            2026,
                            QDate(2026, 3, 1),
                            QDate(2026, 3, 31),
                            1,
                            4,
                            QDateTime(QDate(2026, 4, 1), QTime(8, 0), Qt::UTC),
                            QStringLiteral("PC\tUFFICIO"),
                            {},
                            {{1, a}, {2, a}}};
        QVERIFY(appendPrint(path, first));
        // Put between two good entries, so the reading has to step over it and go on: all three
        // prints are still found below.
        QVERIFY(writeFileBytes(path, fileBytes(path) + "riga scritta a mano\r\n"));
        RegisterPrint other = first;
        other.year = 2025;
        other.lastPage = 9;
        QVERIFY(appendPrint(path, other));
        // A second print of the same year, pages 5 to 6. Record 2 comes again with another hash
        // and record 3 for the first time, which separates the first print from the latest one.
        RegisterPrint again = first;
        again.firstPage = 5;
        again.lastPage = 6;
        again.reprintOf = QStringLiteral("1-4");
        again.printedAt = QDateTime(QDate(2026, 4, 2), QTime(8, 0), Qt::UTC);
        again.records = {{2, b}, {3, b}};
        QVERIFY(appendPrint(path, again));

        const PrintLog log = readPrintLog(path);
        QVERIFY(log.ok);
        QCOMPARE(log.prints.size(), 3);
        QCOMPARE(log.prints.first().computer, QStringLiteral("PC UFFICIO"));
        // The highest page of each year by itself: the 9 of 2025 does not push the 6 of 2026
        // forward.
        QCOMPARE(log.lastPage(kAttendanceRegister, 2026), 6);
        QCOMPARE(log.lastPage(kAttendanceRegister, 2025), 9);
        const QHash<qint64, FirstPrint> firsts = log.firstPrints(kAttendanceRegister, 2026);
        // Record 2 was printed with hash a and later with b; the first stays, since changes are
        // measured against what was first put on paper. Its page is the first page of that print.
        QCOMPARE(firsts.value(2).hash, a);
        QCOMPARE(firsts.value(2).page, 1);
        QCOMPARE(firsts.value(3).hash, b);
        // Record 2 is in both prints and the answer is the earlier one, 1 to 4. Record 7 was never
        // printed and has no pages.
        QCOMPARE(log.pagesHolding(kAttendanceRegister, 2026, {2}), (std::optional<std::pair<int, int>>({1, 4})));
        QCOMPARE(log.pagesHolding(kAttendanceRegister, 2026, {7}), (std::optional<std::pair<int, int>>()));
    }

    // A visit changed after its first print is marked with what the journal says of the change; one
    // changed by another program says the journal has no account of it; an unchanged one is not.
    void changesAfterThePrintShow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2026.vis"));
        QVERIFY(appendRecords(path, accessLayout(),
                              {visit("01/03/2026", "09:00", QStringLiteral("Rossi")),
                               visit("01/03/2026", "10:00", QStringLiteral("Bianchi")),
                               visit("01/03/2026", "11:00", QStringLiteral("Verdi"))}));
        // Read before any change, to take the hashes that the visits had when they were printed.
        AttendanceRead read = readAttendance(path, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QHash<qint64, FirstPrint> firsts;
        // All three visits are given the same first print, on page 3 on 1 April. as_const keeps
        // the loop from detaching the list.
        for (const AttendanceRow &row : std::as_const(read.rows))
            firsts.insert(row.position, FirstPrint{QDateTime(QDate(2026, 4, 1), QTime(8, 0), Qt::UTC), row.hash, 3});

        // The change is made on 10 April, between the print of the 1st and the present of the
        // test, so the date expected in the correction can come from the journal alone.
        Clock::setFixed(QDateTime(QDate(2026, 4, 10), QTime(16, 45), Qt::UTC));
        {
            Archive archive(path, accessLayout());
            // The record is built again from the same fields, so Colpi01, 10 becoming 99, is the
            // one difference from what is stored.
            Record changed = recordOf(accessLayout(), visit("01/03/2026", "10:00", QStringLiteral("Bianchi")));
            changed.setText(u"Colpi01", QStringLiteral("99"));
            QVERIFY(archive.OpenArchive(Archive::ForWriting) && archive.WriteRecord(2, changed));
            QVERIFY(archive.CloseArchive());
        }
        Clock::setFixed(kNow);
        QByteArray bytes = fileBytes(path);
        // Two whole records lead to visit 3, and the layout's offset leads to its Stand field. The
        // byte is written straight into the file, past the Archive, so the content changes and the
        // journal hears nothing of it.
        const qsizetype third =
            2 * accessLayout().recordSize() + accessLayout().offset(accessLayout().indexOf(u"Stand")) + 1;
        bytes[third] = 'Z';
        QVERIFY(writeFileBytes(path, bytes));

        read = readAttendance(path, QDate(2026, 3, 1), QDate(2026, 3, 31));
        // Works on the rows in place: a row whose hash differs from its first print gets a
        // correction text, and one with an equal hash keeps it empty. The rows must be read again
        // first, or they would still carry the old hashes.
        markCorrections(read.rows, firsts, path);
        QCOMPARE(positionsOf(read.rows), (QList<qint64>{1, 2, 3}));
        QVERIFY(read.rows.at(0).correction.isEmpty());
        const QString journalled = read.rows.at(1).correction;
        // The expected text stops before the hour, so the test does not depend on how the UTC time
        // is shown on the machine.
        QVERIFY2(journalled.startsWith(QStringLiteral("* Modificata dopo la stampa del 01/04/2026 (pagina 3): "
                                                      "l'ultima volta il 10/04/2026 alle ")),
                 qPrintable(journalled));
        QVERIFY2(journalled.contains(QStringLiteral("Colpi")), qPrintable(journalled));
        QVERIFY2(read.rows.at(2).correction.contains(QStringLiteral("lo storico delle modifiche non ne ha traccia")),
                 qPrintable(read.rows.at(2).correction));

        QTemporaryDir out;
        const QStringList text =
            printedPages(attendancePages(heading(1), read.rows), out.filePath(QStringLiteral("modificata.pdf")));
        if (text.size() == 1 && text.first().contains(QStringLiteral("pdftotext"))) QSKIP("pdftotext missing");
        QCOMPARE(text.size(), 1);
        // The position is marked with an asterisk, with or without a space between. The word
        // boundary keeps a number such as 12 from passing for visit 2.
        QVERIFY2(text.first().contains(QRegularExpression(QStringLiteral("\\b2 ?\\*"))), qPrintable(text.first()));
        QVERIFY(text.first().contains(QStringLiteral("Modificata dopo la stampa del 01/04/2026")));
    }
};

QTEST_MAIN(TestOfficialRegisters)
#include "tst_officialregisters.moc"
