// The spreadsheet file of the three exports: its exact bytes, what a real spreadsheet program reads
// from it, and a write that fails part-way.
#include "SpreadsheetCsv.h"
#include "export/ExportTable.h"
#include "export/SpreadsheetWriter.h"
#include "records/Archive.h"
#include "records/Win1252.h"
#include "support/Files.h"
#include "support/Records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::fileBytes;

namespace {
const QString kData = QStringLiteral(VELMORA_TEST_DATA "/export/");

const ExportSheet &sheetNamed(const QString &name)
{
    if (name == QLatin1String("weapons")) return weaponSheet();
    if (name == QLatin1String("register")) return accessSheet();
    return shooterSheet();
}

using Card = QList<QPair<const char *, QString>>;

// The cards of the round trip through the spreadsheet program: the tricky one, an empty one
// between two others, and a plain one.
const QList<Card> kVisits = {
    {{"DataEnt", "15/03/2026"},
     {"OraEnt", "09:05"},
     {"NumScheda", "1/2026"},
     {"Stand", "Stand 3 – 25 m"},
     {"Linea", "A"},
     {"Tiratore", "Zoë Città"},
     {"Cel", "3331234567"},
     {"CodFisc", "RSSMRA80A01H501U"},
     {"Porto", "<b>Tom & Jerry</b>"},
     {"FinePor", "31/12/2027"},
     {"Tessera", "00184"},
     {"FineTes", "31/12/2026"},
     {"Arma01", "</td></tr><tr><td>x"},
     {"Arma02", "Beretta \"92\" € 1.200"},
     {"Arma03", "&amp; &lt;"},
     {"Colpi01", "50"},
     {"DataUsc", "15/03/2026"},
     {"OraUsc", "12:30"},
     {"Importo", "12,35"},
     {"Pagamento", "€"},
     {"Pagato", "Sì"}},
    {},
    {{"Tiratore", "Rossi Mario"}, {"Importo", "0,00"}, {"Pagato", "No"}},
};

// A shooter whose texts a spreadsheet program would compute if it could: each must come back as
// typed. The columns are those of the shooter export.
struct Typed
{
    const char *tag;
    const char *field;
    int column;
    QString text;
};
const QList<Typed> kFormulaLike = {
    {"a sum", "Tiratore", 0, QStringLiteral("=1+1")},
    {"a link in the notes", "Note", 24, QStringLiteral("=HYPERLINK(\"http://esempio.it/x\";\"Apri qui\")")},
    {"a mobile number with its prefix", "Cel", 15, QStringLiteral("+39 333 1234567")},
    {"a prefix and digits only", "Tel", 14, QStringLiteral("+393331234567")},
    {"a minus sign", "Professione", 10, QStringLiteral("-5")},
    {"an at sign", "Email", 13, QStringLiteral("@esempio")},
    {"a formula with markup", "Ente", 12, QStringLiteral("=A1<2&\"x\"")},
    {"an equals sign inside", "Indirizzo", 4, QStringLiteral("Via 1+1=2")},
};

// Writes `cards` into an archive, exports it with `sheet` and has LibreOffice read the file back.
QList<QStringList> exportedRows(const ExportSheet &sheet, const QList<Card> &cards, QString *error)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("archivio"));
    Archive archive(source, *sheet.layout);
    if (!archive.OpenArchive(Archive::ForWriting)) {
        *error = QStringLiteral("the archive cannot be written");
        return {};
    }
    qint64 position = 0;
    for (const Card &card : cards) {
        Record record(*sheet.layout);
        for (const auto &[field, text] : card)
            record.setText(QString::fromLatin1(field), text);
        archive.WriteRecord(++position, record);
    }
    archive.CloseArchive();
    ExportTable table(sheet);
    const QString xls = dir.filePath(sheet.outputFile);
    if (!table.read(source) || !saveSpreadsheet(xls, table)) {
        *error = QStringLiteral("the export failed");
        return {};
    }
    return test::spreadsheetRows(xls, error);
}
} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void exactBytes_data();
    void exactBytes();
    void escaping_data();
    void escaping();
    void failedWriteIsReported();
    void spreadsheetProgramReadsEveryCell_data();
    void spreadsheetProgramReadsEveryCell();
    void spreadsheetProgramSeesOneRowPerCard();
    void formulaLikeCellsAreMarkedAsText_data();
    void formulaLikeCellsAreMarkedAsText();
    void spreadsheetProgramShowsFormulasAsTyped_data();
    void spreadsheetProgramShowsFormulasAsTyped();

private:
    // The register export of kVisits as LibreOffice reads it, converted once for every row.
    const QList<QStringList> &visitRows();
    QList<QStringList> m_visitRows;
    QString m_conversionError;
    // The shooter of kFormulaLike as LibreOffice reads it, converted once for every row.
    QList<QStringList> m_shooterRows;
    QString m_shooterError;
};

void TestSpreadsheet::exactBytes_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("archive"); // fixture, empty: no archive in the folder
    QTest::addColumn<QString>("expected");
    // Stored by an older installation: blanks and tabs round the texts, leftovers after them, a
    // length byte past the field, an all-empty card between two others, markup in the notes.
    QTest::newRow("weapons") << "weapons"
                             << "Schedario_Armi.pro"
                             << "Schedario_Armi.xls";
    QTest::newRow("weapons, no archive yet") << "weapons"
                                             << ""
                                             << "Schedario_Armi_vuoto.xls";
    // One card whose every field holds its own name: each field in its column, the sex left out.
    QTest::newRow("shooters") << "shooters"
                              << "Archivio_Tiratori.pro"
                              << "Archivio_Tiratori.xls";
    // The same for a visit: the rounds fired left out.
    QTest::newRow("register") << "register"
                              << "2026.vis"
                              << "Registro_Accessi_Tiratori.xls";
}

void TestSpreadsheet::exactBytes()
{
    QFETCH(QString, sheet);
    QFETCH(QString, archive);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("archivio"));
    if (!archive.isEmpty()) QVERIFY(QFile::copy(kData + archive, source));

    ExportTable table(sheetNamed(sheet));
    QVERIFY(table.read(source));
    const QString output = dir.filePath(sheetNamed(sheet).outputFile);
    QVERIFY(saveSpreadsheet(output, table));
    const QByteArray wanted = fileBytes(kData + expected);
    QVERIFY(!wanted.isEmpty());
    QCOMPARE(fileBytes(output), wanted);
    // A missing archive is created empty, as every archive is.
    QCOMPARE(QFileInfo(source).size(), QFileInfo(kData + archive).size() * !archive.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void TestSpreadsheet::escaping_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QByteArray("Rossi Mario") << QByteArray("Rossi Mario");
    QTest::newRow("markup") << QByteArray("<b>Tom & Jerry</b>") << QByteArray("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;");
    QTest::newRow("quotes") << QByteArray("Canna \"lunga\"") << QByteArray("Canna &quot;lunga&quot;");
    QTest::newRow("a reference is text too") << QByteArray("&amp;") << QByteArray("&amp;amp;");
    QTest::newRow("at both ends") << QByteArray("&x<") << QByteArray("&amp;x&lt;");
    QTest::newRow("Windows-1252 bytes unchanged") << QByteArray("S\xEC \x80 '") << QByteArray("S\xEC \x80 '");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestSpreadsheet::escaping()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, written);
    QByteArray out("<td>");
    appendEscaped(out, stored);
    QCOMPARE(out, "<td>" + written);
}

void TestSpreadsheet::failedWriteIsReported()
{
    // A disk that fills up while the file is written: every write to /dev/full fails.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly)) QSKIP("no /dev/full here");
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("archivio"));
    QVERIFY(QFile::copy(kData + QStringLiteral("Schedario_Armi.pro"), source));
    ExportTable table(weaponSheet());
    QVERIFY(table.read(source));
    QVERIFY(!writeSpreadsheet(full, table));
}

const QList<QStringList> &TestSpreadsheet::visitRows()
{
    if (m_visitRows.isEmpty() && m_conversionError.isEmpty())
        m_visitRows = exportedRows(accessSheet(), kVisits, &m_conversionError);
    return m_visitRows;
}

void TestSpreadsheet::spreadsheetProgramReadsEveryCell_data()
{
    QTest::addColumn<int>("row"); // 0 is the header row
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("byValue"); // number-like text: LibreOffice makes a number of it
    QTest::newRow("header with an accent") << 0 << 21 << QStringLiteral("Modalità di pagamento") << false;
    QTest::newRow("header with an apostrophe") << 0 << 8 << QStringLiteral("Porto d'armi") << false;
    QTest::newRow("date") << 1 << 0 << QStringLiteral("15/03/2026") << false;
    QTest::newRow("time") << 1 << 1 << QStringLiteral("09:05") << false;
    QTest::newRow("card number with a slash") << 1 << 2 << QStringLiteral("1/2026") << false;
    QTest::newRow("en dash") << 1 << 3 << QStringLiteral("Stand 3 – 25 m") << false;
    QTest::newRow("Zoë Città") << 1 << 5 << QStringLiteral("Zoë Città") << false;
    QTest::newRow("markup typed into a card") << 1 << 8 << QStringLiteral("<b>Tom & Jerry</b>") << false;
    QTest::newRow("closing tags typed into a card") << 1 << 12 << QStringLiteral("</td></tr><tr><td>x") << false;
    QTest::newRow("quotes and euro") << 1 << 13 << QStringLiteral("Beretta \"92\" € 1.200") << false;
    QTest::newRow("a reference typed as text") << 1 << 14 << QStringLiteral("&amp; &lt;") << false;
    QTest::newRow("expiry date") << 1 << 11 << QStringLiteral("31/12/2026") << false;
    QTest::newRow("exit time") << 1 << 19 << QStringLiteral("12:30") << false;
    QTest::newRow("euro alone") << 1 << 21 << QStringLiteral("€") << false;
    QTest::newRow("Sì") << 1 << 22 << QStringLiteral("Sì") << false;
    QTest::newRow("No") << 3 << 22 << QStringLiteral("No") << false;
    QTest::newRow("amount") << 1 << 20 << QStringLiteral("12,35") << true;
    QTest::newRow("zero amount") << 3 << 20 << QStringLiteral("0,00") << true;
    QTest::newRow("mobile number") << 1 << 6 << QStringLiteral("3331234567") << true;
    QTest::newRow("card number with leading zeros") << 1 << 10 << QStringLiteral("00184") << true;
    QTest::newRow("empty card's cell") << 2 << 5 << QString() << false;
    QTest::newRow("after the empty card") << 3 << 5 << QStringLiteral("Rossi Mario") << false;
}

void TestSpreadsheet::spreadsheetProgramReadsEveryCell()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    QFETCH(bool, byValue);
    const QList<QStringList> &rows = visitRows();
    QVERIFY2(m_conversionError.isEmpty(), qPrintable(m_conversionError));
    QVERIFY(row < rows.size());
    QVERIFY(column < rows.at(row).size());
    const QString cell = rows.at(row).at(column);
    if (!byValue) {
        QCOMPARE(cell, expected);
        return;
    }
    // The .xls format has no way to keep "00184" text in LibreOffice: it comes back as 184.
    bool readOk = false, expectedOk = false;
    const double value = QString(cell).replace(u',', u'.').toDouble(&readOk);
    const double wanted = QString(expected).replace(u',', u'.').toDouble(&expectedOk);
    QVERIFY2(readOk && expectedOk, qPrintable(cell));
    QCOMPARE(value, wanted);
}

void TestSpreadsheet::formulaLikeCellsAreMarkedAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");
    for (const Typed &typed : kFormulaLike)
        QTest::newRow(typed.tag) << typed.text << QByteArrayView("=+-@").contains(typed.text.at(0).toLatin1());
    QTest::newRow("an equals sign alone") << QStringLiteral("=") << true;
    QTest::newRow("a name") << QStringLiteral("Rossi Mario") << false;
    QTest::newRow("a date") << QStringLiteral("15/03/2026") << false;
    QTest::newRow("an amount") << QStringLiteral("12,35") << false;
    QTest::newRow("blanks before the sign are not stored") << QStringLiteral("  =1+1") << true;
}

// The text marking is the whole of the change a formula-like cell gets: the opening tag, the text
// escaped as every cell's is.
void TestSpreadsheet::formulaLikeCellsAreMarkedAsText()
{
    QFETCH(QString, text);
    QFETCH(bool, marked);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("archivio"));
    QVERIFY(test::appendRecords(source, weaponLayout(), {{{"Note", text}}}));
    ExportTable table(weaponSheet());
    QVERIFY(table.read(source));
    const QString xls = dir.filePath(weaponSheet().outputFile);
    QVERIFY(saveSpreadsheet(xls, table));
    QByteArray escaped;
    appendEscaped(escaped, encodeWin1252(text.trimmed()));
    const QByteArray plainCell = "<td style=\"text-align: left;\">" + escaped + "</td>";
    const QByteArray textCell =
        "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">" + escaped + "</td>";
    const QByteArray file = fileBytes(xls);
    QVERIFY2(file.contains(marked ? textCell : plainCell), file.constData());
    QCOMPARE(file.count("mso-number-format"), int(marked));
    QCOMPARE(file.count("sdnum"), int(marked));
}

void TestSpreadsheet::spreadsheetProgramShowsFormulasAsTyped_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    for (const Typed &typed : kFormulaLike)
        QTest::newRow(typed.tag) << typed.column << typed.text;
}

// A note such as =HYPERLINK(...) must not become a live link, nor =1+1 the number 2, nor a
// mobile number lose its "+": LibreOffice reads every such cell back as the text typed.
void TestSpreadsheet::spreadsheetProgramShowsFormulasAsTyped()
{
    QFETCH(int, column);
    QFETCH(QString, expected);
    if (m_shooterRows.isEmpty() && m_shooterError.isEmpty()) {
        Card card;
        for (const Typed &typed : kFormulaLike)
            card.append({typed.field, typed.text});
        m_shooterRows = exportedRows(shooterSheet(), {card}, &m_shooterError);
    }
    QVERIFY2(m_shooterError.isEmpty(), qPrintable(m_shooterError));
    QCOMPARE(m_shooterRows.size(), 2);
    QCOMPARE(m_shooterRows.at(0).at(column), QString::fromUtf8(shooterSheet().columns[size_t(column)].header));
    QCOMPARE(m_shooterRows.at(1).at(column), expected);
}

void TestSpreadsheet::spreadsheetProgramSeesOneRowPerCard()
{
    const QList<QStringList> &rows = visitRows();
    QVERIFY2(m_conversionError.isEmpty(), qPrintable(m_conversionError));
    QCOMPARE(rows.size(), 1 + kVisits.size());
    for (const QStringList &row : rows)
        QCOMPARE(row.size(), int(accessSheet().columns.size()));
    QCOMPARE(rows.at(2), QStringList(int(accessSheet().columns.size()), QString()));
    QCOMPARE(rows.at(0).at(0), QStringLiteral("Data ingresso"));
    QCOMPARE(rows.at(0).at(22), QStringLiteral("Pagato"));
}

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
