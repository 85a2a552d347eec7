// The typed .xlsx workbook of the exports: each tricky cell read back by openpyxl with its type and
// number format, then by LibreOffice with the value shown, and a failed or cancelled write that
// keeps the previous file.
#include "SpreadsheetCsv.h"
#include "export/ExportTable.h"
#include "export/Workbook.h"
#include "platform/Clock.h"
#include "support/Files.h"
#include "support/Records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// One register card per case, the text stored in one field; what the workbook must hold there.
struct Tricky
{
    const char *tag;
    const char *field;
    QString stored;
    QString type;  // openpyxl's: "s" text, "n" number, "d" date; "" an empty cell
    QString value; // a date as yyyy-mm-dd, a number as written by QString::number
    QString format;
    QString shown; // as LibreOffice shows it
};

// The position in this list is also the position in the sheet: case i lands on row i + 1, under
// the header, so cards, test rows and workbook rely on this order. A field may return, as Importo
// does, because each case has a card of its own.
const QList<Tricky> kTricky = {
    {"card number with leading zeros", "Tessera", "00184", "s", "00184", "General", "00184"},
    {"telephone with a prefix", "Cel", "0039 333 123", "s", "0039 333 123", "General", "0039 333 123"},
    {"amount", "Importo", "12,35", "n", "12.35", "0.00", "12.35"},
    {"amount without decimals", "Importo", "7", "n", "7", "0.00", "7.00"},
    {"amount that is no number", "Importo", "12,3x", "s", "12,3x", "General", "12,3x"},
    {"date", "DataEnt", "05/03/2026", "d", "2026-03-05", "dd/mm/yyyy", "05/03/2026"},
    {"date with a two-digit year", "DataUsc", "05/03/26", "d", "2026-03-05", "dd/mm/yyyy", "05/03/2026"},
    {"no such date", "FineTes", "31/02/2026", "s", "31/02/2026", "General", "31/02/2026"},
    {"empty date", "FinePor", "", "", "", "General", ""},
    {"a formula", "Tiratore", "=1+1", "s", "=1+1", "General", "=1+1"},
    {"a sign first", "Arma03", "+39 333 1234567", "s", "+39 333 1234567", "General", "+39 333 1234567"},
    {"a minus first", "Arma04", "-5", "s", "-5", "General", "-5"},
    {"an accent", "Linea", "Città", "s", "Città", "General", "Città"},
    {"euro", "Pagamento", "€", "s", "€", "General", "€"},
    {"diaeresis", "Stand", "Zoë", "s", "Zoë", "General", "Zoë"},
    {"markup", "Arma01", "<b>x</b>", "s", "<b>x</b>", "General", "<b>x</b>"},
    {"a character code typed", "Arma02", "_x0041_ e _x005F_", "s", "_x0041_ e _x005F_", "General", "_x0041_ e _x005F_"},
    {"a time", "OraEnt", "09:05", "s", "09:05", "General", "09:05"},
};

// Compares the characters of the field names, not the pointers, and gives a zero-based index that
// fits both the JSON rows and the LibreOffice rows. A name that no column has gives -1, which
// typedCells() checks before it uses the index.
int columnOf(const char *field)
{
    const auto &columns = accessSheet().columns;
    for (size_t c = 0; c < columns.size(); ++c)
        if (qstrcmp(columns[c].field, field) == 0) return int(c);
    return -1;
}

// Runs the Python script in a process of its own and takes its standard output as JSON. `error` is
// written only on failure, so callers start with an empty string and test that, not the returned
// object.
QJsonObject readBack(const QString &xlsx, QString *error)
{
    QProcess python;
    python.start(QStringLiteral(VELMORA_PYTHON3), {QStringLiteral(VELMORA_READ_WORKBOOK), xlsx});
    // waitForFinished() also returns false when the interpreter did not start or two minutes
    // (120000 ms) have passed, so the exit code is read only from a run that ended.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        *error = QStringLiteral("openpyxl could not read the workbook (install python3-openpyxl): ") +
                 QString::fromLocal8Bit(python.readAllStandardError());
        return {};
    }
    // Output that is not JSON gives an empty object without setting `error`; the row counts the
    // tests compare catch that case.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

// initTestCase() writes one workbook and reads it with both programs; typedCells(),
// spreadsheetProgramShowsEveryCell() and headerRow() look at the stored results, so the readers do
// not start again for each test row. The other tests work on folders and strings of their own.
class TestWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedCells_data();
    void typedCells();
    void spreadsheetProgramShowsEveryCell_data();
    void spreadsheetProgramShowsEveryCell();
    void headerRow();
    void everySheetKeepsItsColumns_data();
    void everySheetKeepsItsColumns();
    void characterCodesAreKeptAsTyped_data();
    void characterCodesAreKeptAsTyped();
    void failureKeepsThePreviousFile_data();
    void failureKeepsThePreviousFile();

private:
    QTemporaryDir m_dir;
    QString m_workbook;
    QJsonObject m_read;
    // Kept instead of checked in initTestCase(): a failure there would make Qt Test skip the whole
    // class, while this way the tests that need no reader still run.
    QString m_readError;
    // Row 0 is the header, as in the JSON rows, so both readers share the same row and column
    // numbers.
    QList<QStringList> m_shown;
    QString m_shownError;
};

void TestWorkbook::initTestCase()
{
    Workbook::setWriterProgram(QStringLiteral(VELMORA_XLSX_WRITER));
    // Two-digit years are read around the current one.
    Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    const QString source = m_dir.filePath(QStringLiteral("2026.vis"));
    QList<test::Fields> cards;
    // Each card sets only the field of its case, which keeps one case from touching another.
    for (const Tricky &tricky : kTricky)
        cards.append({{QString::fromLatin1(tricky.field), tricky.stored}});
    QVERIFY(test::appendRecords(source, accessLayout(), cards));
    ExportTable table(accessSheet());
    QVERIFY(table.read(source));
    m_workbook = m_dir.filePath(workbookFile(accessSheet()));
    QVERIFY(saveWorkbook(m_workbook, table));
    // Both readers get the same file: openpyxl tells the stored type and format, LibreOffice the
    // text after formatting. A cell can pass one and fail the other.
    m_read = readBack(m_workbook, &m_readError);
    m_shown = test::spreadsheetRows(m_workbook, &m_shownError);
}

void TestWorkbook::cleanupTestCase()
{
    Clock::reset();
}

void TestWorkbook::typedCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    for (int i = 0; i < kTricky.size(); ++i) {
        const Tricky &t = kTricky.at(i);
        // The header takes row 0, hence i + 1: the case "amount" has index 2 and is looked up in
        // row 3.
        QTest::newRow(t.tag) << i + 1 << columnOf(t.field) << t.type << t.value << t.format;
    }
}

void TestWorkbook::typedCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, format);
    QVERIFY2(m_readError.isEmpty(), qPrintable(m_readError));
    // A missing key or index ends in an empty array here, so unexpected output from the script
    // fails the size check below instead of crashing.
    const QJsonArray rows = m_read[QStringLiteral("sheets")][0][QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), kTricky.size() + 1);
    QVERIFY(column >= 0);
    const QJsonObject cell = rows.at(row).toArray().at(column).toObject();
    const QJsonValue read = cell[QStringLiteral("v")];
    // An empty cell has only its missing value compared; the type and format listed for "empty
    // date" are not looked at.
    if (type.isEmpty()) {
        QVERIFY2(read.isNull(), qPrintable(read.toVariant().toString()));
        return;
    }
    QCOMPARE(cell[QStringLiteral("t")].toString(), type);
    // JSON numbers are doubles, and QString::number() gives their short form: 12.35 becomes
    // "12.35" and 7.0 becomes "7", whatever the 0.00 format shows. Text and dates arrive as
    // strings and are compared unchanged.
    QCOMPARE(read.isDouble() ? QString::number(read.toDouble()) : read.toString(), value);
    QCOMPARE(cell[QStringLiteral("f")].toString(), format);
    QCOMPARE(cell[QStringLiteral("b")].toBool(), false);
}

void TestWorkbook::spreadsheetProgramShowsEveryCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    for (int i = 0; i < kTricky.size(); ++i) {
        const Tricky &t = kTricky.at(i);
        QTest::newRow(t.tag) << i + 1 << columnOf(t.field) << t.shown;
    }
}

// LibreOffice opens the workbook as a user's spreadsheet program does and shows each cell as
// the issue wants: "00184" is no longer 184 as it is from the .xls.
void TestWorkbook::spreadsheetProgramShowsEveryCell()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    QVERIFY2(m_shownError.isEmpty(), qPrintable(m_shownError));
    QCOMPARE(m_shown.size(), kTricky.size() + 1);
    // A shorter row would put at(column) out of range, so the width is settled first. Trailing
    // empty cells count too.
    QCOMPARE(m_shown.at(row).size(), int(accessSheet().columns.size()));
    QCOMPARE(m_shown.at(row).at(column), shown);
}

void TestWorkbook::headerRow()
{
    QVERIFY2(m_readError.isEmpty(), qPrintable(m_readError));
    const QJsonObject sheet = m_read[QStringLiteral("sheets")][0].toObject();
    QCOMPARE(m_read[QStringLiteral("sheets")].toArray().size(), 1);
    QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("Registro Accessi Tiratori"));
    QCOMPARE(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    // The filter spans header and cards: with 18 cases it is A1:W19, W being the 23rd and last
    // column. A column added to the sheet changes this letter.
    QCOMPARE(sheet[QStringLiteral("filter")].toString(), QStringLiteral("A1:W%1").arg(kTricky.size() + 1));
    const QJsonArray header = sheet[QStringLiteral("rows")][0].toArray();
    const auto &columns = accessSheet().columns;
    QCOMPARE(header.size(), int(columns.size()));
    const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
    for (int c = 0; c < header.size(); ++c) {
        const QJsonObject cell = header.at(c).toObject();
        QCOMPARE(cell[QStringLiteral("v")].toString(), QString::fromUtf8(columns[size_t(c)].header));
        QCOMPARE(cell[QStringLiteral("t")].toString(), QStringLiteral("s"));
        QVERIFY(cell[QStringLiteral("b")].toBool());
        // libxlsxwriter stores the width with Excel's padding for the cell margins: within a
        // character of the one asked.
        const QString letter = QString(QChar(u'A' + c));
        // A single letter names a column only up to Z, c = 25; this sheet ends at W, c = 22.
        QVERIFY2(widths.contains(letter), qPrintable(letter));
        const double width = widths[letter].toDouble();
        // The width asked is exportWidth / 7: for an exportWidth of 70 that is 10, and a stored
        // width above 9 and below 11 passes.
        QVERIFY2(qAbs(width - columns[size_t(c)].exportWidth / 7.0) < 1.0, qPrintable(letter));
    }
    // Others in the office open the workbook as they open the .xls: not a private temporary file.
    QVERIFY(QFileInfo(m_workbook).permissions().testFlag(QFileDevice::ReadOther));
    // value() gives an empty string when LibreOffice returned no rows, so the comparison fails
    // without an index out of range.
    QCOMPARE(m_shown.value(0).value(20), QStringLiteral("Importo"));
    QCOMPARE(m_shown.value(0).value(21), QStringLiteral("Modalità di pagamento"));
}

void TestWorkbook::everySheetKeepsItsColumns_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("shooters") << "Archivio_Tiratori.pro"
                              << "Riepilogo Tiratori";
    QTest::newRow("weapons") << "Schedario_Armi.pro"
                             << "Schedario Armi";
    QTest::newRow("register") << "2026.vis"
                              << "Registro Accessi Tiratori";
}

// The workbook of each archive holds the .xls's rows and columns, cell for cell where a cell is
// text: LibreOffice reads both back alike.
void TestWorkbook::everySheetKeepsItsColumns()
{
    QFETCH(QString, fixture);
    QFETCH(QString, sheet);
    // The extension is tested first, then the initial letter: "2026.vis" gives the register,
    // "Schedario_Armi.pro" the weapons, and what remains, "Archivio_Tiratori.pro", the shooters.
    // The next check confirms the choice against the sheet name of the test row.
    const ExportSheet &exported = fixture.endsWith(QLatin1String(".vis"))  ? accessSheet()
                                  : fixture.startsWith(QLatin1String("S")) ? weaponSheet()
                                                                           : shooterSheet();
    QCOMPARE(exported.worksheet, sheet);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("archivio"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_TEST_DATA "/export/") + fixture, source));
    ExportTable table(exported);
    QVERIFY(table.read(source));
    const QString xlsx = dir.filePath(workbookFile(exported));
    QVERIFY(saveWorkbook(xlsx, table));
    QString error;
    const QJsonObject read = readBack(xlsx, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QJsonArray rows = read[QStringLiteral("sheets")][0][QStringLiteral("rows")].toArray();
    QCOMPARE(read[QStringLiteral("sheets")][0][QStringLiteral("name")].toString(), sheet);
    QCOMPARE(rows.size(), table.rowCount() + 1);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QJsonArray cells = rows.at(row + 1).toArray();
        for (int column = 0; column < table.columnCount(); ++column) {
            // Date and amount columns may come back typed, so their value need not equal the
            // stored text; kTricky covers those kinds.
            if (exported.columns[size_t(column)].kind != CellKind::Text) continue;
            const QString stored = table.text(row, column);
            const QJsonValue cell = cells.at(column).toObject()[QStringLiteral("v")];
            // An empty text is written as an empty cell and read as null, which must match the
            // empty string of the table.
            QCOMPARE(cell.isNull() ? QString() : cell.toString(), stored);
        }
    }
}

void TestWorkbook::characterCodesAreKeptAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Rossi" << QByteArray("Rossi");
    // The underscore that opens the code is itself written as a code, _x005F_, and the rest
    // follows: "_x005F_" + "x0041_". A reader turns the first part back into "_" and finds no
    // second code.
    QTest::newRow("a code") << "_x0041_" << QByteArray("_x005F_x0041_");
    QTest::newRow("lower case hex") << "a_x00e9_b" << QByteArray("a_x005F_x00e9_b");
    QTest::newRow("the escape itself") << "_x005F_" << QByteArray("_x005F_x005F_");
    QTest::newRow("not four digits") << "_x41_" << QByteArray("_x41_");
    QTest::newRow("no closing underscore") << "_x0041" << QByteArray("_x0041");
    // The two middle underscores belong to different codes, one closing and one opening, so just
    // the second of them is escaped.
    QTest::newRow("two in a row") << "_x0041__x0042_" << QByteArray("_x005F_x0041__x005F_x0042_");
    QTest::newRow("UTF-8") << "Città €" << QByteArray("Citt\xC3\xA0 \xE2\x82\xAC");
}

void TestWorkbook::characterCodesAreKeptAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    QCOMPARE(workbookText(typed), written);
}

void TestWorkbook::failureKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("the disk fills up while writing") << "full";
    QTest::newRow("a folder in the way") << "folder";
}

// The previous workbook stays byte for byte, and no temporary file is left beside it.
void TestWorkbook::failureKeepsThePreviousFile()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("2026.vis"));
    QList<test::Fields> cards;
    // The names and amounts differ from card to card, and there must be enough of them for the
    // workbook to outgrow the 16 KB of the "full" case; a smaller one would be saved and fail the
    // test.
    for (int i = 0; i < 3000; ++i)
        cards.append({{QStringLiteral("Tiratore"), QStringLiteral("Tiratore %1").arg(i)},
                      {QStringLiteral("Importo"), QStringLiteral("%1,50").arg(i)}});
    QVERIFY(test::appendRecords(source, accessLayout(), cards));
    ExportTable table(accessSheet());
    QVERIFY(table.read(source));
    const QString xlsx = dir.filePath(workbookFile(accessSheet()));
    if (failure == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(xlsx));
    } else {
        QFile previous(xlsx);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("the previous workbook");
        previous.close();
    }
    const auto before = test::folderSnapshot(dir.path());
    ProgressStep progress;
    // Returning false from the progress step is the request to cancel. In the other cases the step
    // stays empty, so the failure can come only from the disk or the folder.
    if (failure == QLatin1String("cancel")) progress = [](qint64, qint64) { return false; };
    bool saved = false;
    {
        // The block ends the simulated full disk as soon as the save returns, before the folder is
        // read again.
        std::optional<test::DiskFullAfter> full;
        if (failure == QLatin1String("full")) {
            full.emplace(16 * 1024);
            QVERIFY(full->active());
        }
        saved = saveWorkbook(xlsx, table, progress);
    }
    QVERIFY(!saved);
    QCOMPARE(test::folderSnapshot(dir.path()), before);
}

// No widget is used, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
