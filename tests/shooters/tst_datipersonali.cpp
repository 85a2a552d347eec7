// One shooter's personal data from the real shooter screen: the visits of every yearly register
// found by codice fiscale, a namesake without one listed apart, the PDF read back with pdftotext,
// the workbook with openpyxl, the copies, and a folder that cannot be written.
#include "ShooterScreen.h"

#include "support/PdfText.h"

#include "kit/Dialogs.h"
#include "records/Archive.h"
#include "register/AmmunitionMovements.h"
#include "shooters/PersonalData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;

namespace {
// The code on card 1. A visit counts as Rossi Mario's when its CodFisc matches this one, so the
// registers below repeat it, once in lower case, next to visits with another code or none.
const QString kCode = QStringLiteral("RSSMRA80A01H501U");
const QString kUnwritable = QStringLiteral("Attenzione: impossibile scrivere nella cartella indicata.");
const QString kNotStored = QStringLiteral("La scheda non è ancora stata salvata: non ci sono dati conservati.");

// Builds one register record from the fields that matter to matching and to the report. The single
// date serves as both entry and exit day, and the entry time is fixed at 09:00, so a visit appears
// in the PDF as "10/05/2024 09:00". Weapon and amount have defaults, and the tests look for the
// two that are passed explicitly for 2026: "Glock 17" and "12,35".
Fields visit(const QString &date, const QString &shooter, const QString &code, const QString &weapon = {},
             const QString &amount = QStringLiteral("10,00"))
{
    return {{"DataEnt", date},         {"OraEnt", "09:00"}, {"DataUsc", date},        {"OraUsc", "11:30"},
            {"Tiratore", shooter},     {"CodFisc", code},   {"Arma01", weapon},       {"Importo", amount},
            {"Pagamento", "Contanti"}, {"Pagato", "Sì"},    {"NumScheda", "12/2025"}, {"Stand", "A"}};
}

// A movement of the year's file: a Scarico at visit `visit` of `year`'s register, a Rettifica of
// movement `corrects`, or a Carico when neither is given.
AmmunitionMovement movement(int year, const QString &calibre, int quantity, qint64 visit = 0, qint64 corrects = 0,
                            const QString &shooter = {})
{
    AmmunitionMovement m;
    // A visit number wins over a corrected movement, and zero means "none" for both.
    // movement(2026, "9x21", 50, 1) is a Scarico at visit 1, movement(2026, "9x21", 20, 0, 2) a
    // Rettifica of movement 2, and movement(2026, "9x21", 1000) a Carico.
    m.kind = visit ? MovementKind::Scarico : corrects ? MovementKind::Rettifica : MovementKind::Carico;
    // The fixed day and time give the expected texts their form: a 2026 movement reads "01/06/2026
    // 10:15" in the PDF and "2026-06-01" in the workbook.
    m.date = QDate(year, 6, 1);
    m.time = QStringLiteral("10:15");
    m.calibre = calibre;
    m.quantity = quantity;
    m.supplier = QStringLiteral("Armeria Neri");
    m.document = QStringLiteral("DDT 5");
    // The visit is named by year and position together, since positions start again in each yearly
    // register. Without a visit both stay 0 and the card number stays null.
    m.visitYear = visit ? year : 0;
    m.visitPosition = visit;
    m.cardNumber = visit ? QStringLiteral("12/2025") : QString();
    m.shooter = shooter;
    m.corrects = corrects;
    return m;
}

// The sheets of a workbook as openpyxl reads them: name -> rows of cell values.
QMap<QString, QJsonArray> workbookSheets(const QString &xlsx, QString *error)
{
    QProcess python;
    python.start(QStringLiteral(VELMORA_PYTHON3), {QStringLiteral(VELMORA_READ_WORKBOOK), xlsx});
    // waitForFinished gives the script two minutes. A timeout or a non-zero exit code yields an
    // empty map, with the script's standard error handed back through `error`; on success `error`
    // is left as the caller set it, so the caller can test it for emptiness.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        *error = QString::fromLocal8Bit(python.readAllStandardError());
        return {};
    }
    QMap<QString, QJsonArray> sheets;
    // The script prints one JSON object whose "sheets" array holds a "name" and the "rows" of each
    // sheet. Output that does not parse gives an empty array and so an empty map, and a sheet that
    // is absent later reads as zero rows, which fails the row counts in the test.
    for (const QJsonValue sheet : QJsonDocument::fromJson(python.readAllStandardOutput())["sheets"].toArray())
        sheets.insert(sheet[QStringLiteral("name")].toString(), sheet[QStringLiteral("rows")].toArray());
    return sheets;
}
} // namespace

// Qt Test runs init() and cleanup() round every test function and every data row, so each starts
// from a fresh session. The archives are filled by prepare(), called by the tests that need them,
// because aNewCardHasNothingKept() works without any stored card. collectInto() then presses the
// screen's button and turns the closing message into the path of the folder made.
class TestDatiPersonali : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void folderName_data();
    void folderName();
    void everythingKeptAboutTheShooter();
    void aSecondCollectionGetsItsOwnFolder();
    void unwritableFolderLeavesNothing_data();
    void unwritableFolderLeavesNothing();
    void aNewCardHasNothingKept();

private:
    // The program folder with two shooters, three yearly registers, the overrides log, the photo
    // and an attached document; the first card on view.
    bool prepare();
    // Collects the data of the card on view into `destination` and returns the path of the folder
    // made, with forward slashes, or an empty string when the screen answered with anything but
    // one Information message.
    QString collectInto(const QString &destination);

    // The session's date is fixed because it becomes part of the folder name: every collection
    // here ends in "_2026-03-17".
    ShooterScreen m_session{QDateTime(QDate(2026, 3, 17), QTime(10, 30))};
    // Paths a test has made immutable. They are kept in the object and not in the test because a
    // failed check, or a skip, returns from the test function at once; cleanup() still runs and
    // takes the flag off.
    QStringList m_immutable;
};

void TestDatiPersonali::init()
{
    QVERIFY(m_session.start());
    QVERIFY(Messages::takeShown().isEmpty());
}

void TestDatiPersonali::cleanup()
{
    // std::exchange empties the member while handing the old list to setImmutable(), so the next
    // cleanup() finds nothing left to undo.
    if (!m_immutable.isEmpty()) setImmutable(std::exchange(m_immutable, {}), false);
    m_session.stop();
}

bool TestDatiPersonali::prepare()
{
    // Each step stops the preparation at its first failure and returns false, which the tests
    // check with QVERIFY. The order of the records matters: Rossi Mario comes first and is card 1,
    // the number used for his photo and reached by cmdPrimo, and the visits take the positions
    // that the movements refer to.
    const ProgramFixture &program = m_session.program();
    if (!m_session.appendCards({{{"Tiratore", "Rossi Mario"},
                                 {"Sesso", "M"},
                                 {"CodFisc", kCode},
                                 {"Cap", "00184"},
                                 {"Tessera", "T-0042"},
                                 {"Note", "Nota riservata"},
                                 {"File01", "certificato.txt"},
                                 {"Desc01", "Certificato medico"}},
                                {{"Tiratore", "Bianchi Anna"}, {"CodFisc", "BNCNNA90A41H501X"}}}))
        return false;
    // The codice fiscale typed in lower case with blanks round it is the same; "ROSSI  MARIO"
    // without one may be him or a namesake; "Rossi Mario" with another code is someone else.
    const bool registers =
        program.append(QStringLiteral("2024.vis"), accessLayout(),
                       {visit("10/05/2024", "Rossi Mario", kCode, "Beretta 92"),
                        visit("11/05/2024", "Bianchi Anna", "BNCNNA90A41H501X")}) &&
        program.append(QStringLiteral("2025.vis"), accessLayout(),
                       {visit("02/02/2025", "ROSSI  MARIO", ""), visit("03/02/2025", "Rossi Mario", "rssmra80a01h501u"),
                        visit("04/02/2025", "Rossi Mario", "RSSMRA99Z99Z999Z")}) &&
        program.append(QStringLiteral("2026.vis"), accessLayout(),
                       {visit("15/03/2026", "Rossi Mario", kCode, "Glock 17", "12,35")});
    if (!registers) return false;
    // Ammunition handed at his visit (and corrected), at the namesake's, at someone else's under
    // his name and at another shooter's (visit 2 of 2024: he has a visit 2, but of 2025); Carichi
    // name no visit.
    const QList<std::pair<int, AmmunitionMovement>> movements = {
        {2024, movement(2024, ".22 LR", 40, 2, 0, "Bianchi Anna")},
        {2024, movement(2024, ".22 LR", 100)},
        {2024, movement(2024, ".22 LR", 5, 0, 1)},
        {2025, movement(2025, "9x21", 30, 1, 0, "ROSSI  MARIO")},
        {2025, movement(2025, "9x21", 25, 3, 0, "Rossi Mario")},
        {2026, movement(2026, "9x21", 1000)},
        {2026, movement(2026, "9x21", 50, 1, 0, "Rossi Mario")},
        {2026, movement(2026, "9x21", 20, 0, 2)},
    };
    // The movements are appended in list order, since a Rettifica names its target by number
    // within the year's file. For 2026 the Carico becomes 1, the Scarico of 50 becomes 2 and the
    // Rettifica of 20 becomes 3, correcting 2; swapping rows would point it at another movement.
    for (const auto &[year, m] : movements)
        if (appendMovement(program.folder(), year, m).problem != MovementProblem::None) return false;
    QFile log(program.path(QStringLiteral("Deroghe.txt")));
    if (!log.open(QIODevice::WriteOnly)) return false;
    // Two overrides, separated by tabs, one for each shooter. The collection must take the first
    // and leave out the second, whose card number T-0099 and reason the test can tell apart from
    // his.
    log.write("15/03/2026\t09:00\t2026.vis\t1\tT-0042\tRossi Mario\tRSSMRA80A01H501U\tCertificato medico "
              "scaduto\tVerdi Luca\tCertificato in rinnovo\tPC-BANCO\n"
              "16/03/2026\t09:00\t2026.vis\t2\tT-0099\tBianchi Anna\tBNCNNA90A41H501X\tTessera scaduta\tVerdi "
              "Luca\tRinnovo\tPC-BANCO\n");
    log.close();
    QDir(program.folder()).mkpath(QStringLiteral("Documenti_Allegati"));
    if (!writeFileBytes(program.path(QStringLiteral("Documenti_Allegati/certificato.txt")), "certificato"))
        return false;
    if (!m_session.writePhoto(1, Qt::darkGreen)) return false;
    // The card is brought on view last, once the archives, the photo and the attachment are all in
    // place, because cmdDatiPersonali works on the card the screen is showing.
    m_session.click(QStringLiteral("cmdPrimo"));
    return m_session.position() == QStringLiteral("1");
}

QString TestDatiPersonali::collectInto(const QString &destination)
{
    // The folder must be queued before the click: the button asks for a destination while the
    // click is being handled, and the queued name is the answer.
    Dialogs::queueFileName(destination);
    m_session.click(QStringLiteral("cmdDatiPersonali"));
    const QList<ShownMessage> shown = Messages::takeShown();
    // An empty path makes the caller's comparison fail, so a warning, a missing message or a
    // second message is not mistaken for a finished collection.
    if (shown.size() != 1 || shown.first().kind != MessageKind::Information) return {};
    const QString text = shown.first().text;
    // The message ends with the folder's path on a line of its own, so the text after the last
    // newline is the path. Separators are turned to forward slashes to compare equal with
    // QTemporaryDir::filePath().
    return QDir::fromNativeSeparators(text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1));
}

void TestDatiPersonali::folderName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "Rossi Mario"
                           << "Dati_Rossi Mario_2026-03-17";
    QTest::newRow("accents kept") << "D'Amico Niccolò"
                                  << "Dati_D'Amico Niccolò_2026-03-17";
    // Each of the nine refused characters becomes one underscore, so "A<b>c" turns into "A_b_c"
    // and the letters between them stay in place.
    QTest::newRow("what Windows refuses") << "A<b>c:d\"e/f\\g|h?i*j"
                                          << "Dati_A_b_c_d_e_f_g_h_i_j_2026-03-17";
    // The tab inside the name becomes an underscore, while the control character at its end leaves
    // nothing behind: the result is "Rossi_Mario_2026", not "Rossi_Mario__2026".
    QTest::newRow("control characters") << QStringLiteral("Rossi\tMario\x01") << "Dati_Rossi_Mario_2026-03-17";
}

void TestDatiPersonali::folderName()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QCOMPARE(personalDataFolderName(name, QDate(2026, 3, 17)), folder);
}

void TestDatiPersonali::everythingKeptAboutTheShooter()
{
    QVERIFY(prepare());
    // Taken after prepare() and before the collection, so that a difference can come from the
    // collection alone and not from filling the folder.
    const auto programBefore = folderSnapshot(m_session.folder());
    QTemporaryDir destination;
    const QString made = collectInto(destination.path());
    QCOMPARE(made, destination.filePath(QStringLiteral("Dati_Rossi Mario_2026-03-17")));
    // Nothing in the program folder changed, the archives least of all.
    QCOMPARE(folderSnapshot(m_session.folder()), programBefore);
    // Only the folder is left in the destination: no temporary name.
    QCOMPARE(QDir(destination.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Dati_Rossi Mario_2026-03-17")});

    const QDir folder(made);
    QCOMPARE(fileBytes(folder.filePath(QStringLiteral("Foto.jpg"))), fileBytes(m_session.photoPath(1)));
    // The collected folder is spelled "Documenti_allegati" with a small a, while the program's own
    // is "Documenti_Allegati"; on a case-sensitive file system the two are different names.
    QCOMPARE(fileBytes(folder.filePath(QStringLiteral("Documenti_allegati/certificato.txt"))),
             QByteArray("certificato"));

    QString text;
    VELMORA_READ_PDF(text, readPdfText(folder.filePath(QStringLiteral("Dati_personali_conservati.pdf"))));
    // pdftotext ends each page with a form feed. As a newline it lets the text be cut by headings
    // without regard to where the pages break.
    text.replace(QLatin1Char('\f'), QLatin1Char('\n'));
    const qsizetype byCode = text.indexOf(QStringLiteral("Accessi con il codice fiscale del tiratore"));
    const qsizetype apart = text.indexOf(QStringLiteral("Accessi senza codice fiscale con lo stesso nome"));
    const qsizetype overrides = text.indexOf(QStringLiteral("Deroghe all'ingresso"));
    QVERIFY2(text.startsWith(QStringLiteral("Dati personali conservati")), qPrintable(text));
    // indexOf() gives -1 for a heading that is absent, and the chain of comparisons rules that out
    // for all three as well as fixing their order. The mid() calls below rely on it for positive
    // lengths.
    QVERIFY(byCode > 0 && apart > byCode && overrides > apart);
    const QString matchedPart = text.mid(byCode, apart - byCode);
    const QString apartPart = text.mid(apart, overrides - apart);
    for (const char *line :
         {"2024.vis n. 1 - 10/05/2024 09:00", "2025.vis n. 2 - 03/02/2025 09:00", "2026.vis n. 1 - 15/03/2026 09:00"})
        QVERIFY2(matchedPart.contains(QLatin1String(line)), line);
    QVERIFY(matchedPart.contains(QStringLiteral("Glock 17")));
    QVERIFY(matchedPart.contains(QStringLiteral("importo 12,35")));
    // Counting the entries catches a visit too many, which the searches above would miss. The
    // three are visit 1 of 2024, visit 2 of 2025 with the code in lower case, and visit 1 of 2026.
    QCOMPARE(matchedPart.count(QStringLiteral(".vis n. ")), 3);
    QVERIFY(apartPart.contains(QStringLiteral("2025.vis n. 1 - 02/02/2025 09:00")));
    QCOMPARE(apartPart.count(QStringLiteral(".vis n. ")), 1);
    // Someone else's visits are nowhere: another code under the same name, another shooter.
    QVERIFY(!text.contains(QStringLiteral("04/02/2025")));
    QVERIFY(!text.contains(QStringLiteral("11/05/2024")));
    // Her code stands in the 2024 register, on her own card and in the overrides log, so its
    // absence covers all three sources at once.
    QVERIFY(!text.contains(QStringLiteral("BNCNNA90A41H501X")));
    QVERIFY(text.mid(overrides).contains(QStringLiteral("Certificato in rinnovo")));
    QVERIFY(!text.contains(QStringLiteral("T-0099")));
    // His Scarico and the Rettifica of it; the namesake's apart; no one else's, no Carico.
    const qsizetype ammunition = text.indexOf(QStringLiteral("Movimenti di munizioni del tiratore"));
    const qsizetype ammunitionApart =
        text.indexOf(QStringLiteral("Movimenti di munizioni degli accessi senza codice fiscale"));
    const qsizetype historyTitle = text.indexOf(QStringLiteral("Storico della scheda"));
    QVERIFY(ammunition > overrides && ammunitionApart > ammunition && historyTitle > ammunitionApart);
    const QString ammunitionPart = text.mid(ammunition, ammunitionApart - ammunition);
    const QString ammunitionApartPart = text.mid(ammunitionApart, historyTitle - ammunitionApart);
    for (const char *line : {"2026.mun n. 2 - 01/06/2026 10:15 - Scarico di 50 colpi 9x21 - visita n. 1/2026",
                             "2026.mun n. 3 - 01/06/2026 10:15 - Rettifica di 20 colpi 9x21 del movimento n. 2"})
        QVERIFY2(ammunitionPart.contains(QLatin1String(line)), qPrintable(ammunitionPart));
    QCOMPARE(ammunitionPart.count(QStringLiteral(".mun n. ")), 2);
    QVERIFY2(ammunitionApartPart.contains(
                 QStringLiteral("2025.mun n. 1 - 01/06/2025 10:15 - Scarico di 30 colpi 9x21 - visita n. 1/2025")),
             qPrintable(ammunitionApartPart));
    QCOMPARE(ammunitionApartPart.count(QStringLiteral(".mun n. ")), 1);
    // Eight movements were appended and five must be missing from the whole text: the two Carichi,
    // Bianchi Anna's Scarico with its Rettifica, and the Scarico at visit 3 of 2025, made under
    // his name but with another code.
    QCOMPARE(text.count(QStringLiteral(".mun n. ")), 3);
    for (const char *kept :
         {"Regola di abbinamento", "Registri letti: 2024.vis, 2025.vis, 2026.vis", "Codice fiscale: RSSMRA80A01H501U",
          "Nota riservata", "certificato.txt - Certificato medico", "Movimenti di munizioni", "Storico della scheda"})
        QVERIFY2(text.contains(QLatin1String(kept)), kept);

    QString error;
    const QMap<QString, QJsonArray> sheets =
        workbookSheets(folder.filePath(QStringLiteral("Dati_personali_conservati.xlsx")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The leading 1 in each count is the header row; the rest are the same records as in the PDF.
    // The Scheda sheet has one row for each field of the shooter layout.
    QCOMPARE(sheets.value(QStringLiteral("Accessi")).size(), 1 + 3);
    QCOMPARE(sheets.value(QStringLiteral("Accessi senza codice fiscale")).size(), 1 + 1);
    QCOMPARE(sheets.value(QStringLiteral("Deroghe")).size(), 1 + 1);
    QCOMPARE(sheets.value(QStringLiteral("Scheda")).size(), 1 + shooterLayout().fieldCount());
    const QJsonArray handed = sheets.value(QStringLiteral("Munizioni"));
    QCOMPARE(handed.size(), 1 + 2);
    // Rows and columns count from 0 and row 0 is the header, so at(1) is the first movement. The
    // cell's value is under "v"; columns 2, 4, 7 and 10 hold the date, the kind, the visit and the
    // number of the corrected movement.
    QCOMPARE(handed.at(1)[4][QStringLiteral("v")].toString(), QStringLiteral("Scarico"));
    QCOMPARE(handed.at(1)[2][QStringLiteral("v")].toString(), QStringLiteral("2026-06-01"));
    QCOMPARE(handed.at(1)[7][QStringLiteral("v")].toString(), QStringLiteral("1/2026"));
    QCOMPARE(handed.at(2)[4][QStringLiteral("v")].toString(), QStringLiteral("Rettifica"));
    QCOMPARE(handed.at(2)[10][QStringLiteral("v")].toString(), QStringLiteral("2"));
    const QJsonArray handedApart = sheets.value(QStringLiteral("Munizioni senza codice fiscale"));
    QCOMPARE(handedApart.size(), 1 + 1);
    QCOMPARE(handedApart.at(1)[0][QStringLiteral("v")].toString(), QStringLiteral("2025.mun"));
    // The name is reported as the register has it, with both blanks, although the match with
    // "Rossi Mario" ignores case and repeated blanks.
    QCOMPARE(handedApart.at(1)[9][QStringLiteral("v")].toString(), QStringLiteral("ROSSI  MARIO"));
    const QJsonArray amountRow = sheets.value(QStringLiteral("Accessi")).at(3).toArray();
    QCOMPARE(amountRow.at(12)[QStringLiteral("v")].toDouble(), 12.35);
    QCOMPARE(amountRow.at(2)[QStringLiteral("v")].toString(), QStringLiteral("2026-03-15"));
    // The postal code keeps its leading zero.
    bool capFound = false;
    // toString() is empty for a numeric cell, so a postal code written as the number 184 would not
    // be found.
    for (const QJsonValue row : sheets.value(QStringLiteral("Scheda")))
        if (row[1][QStringLiteral("v")].toString() == QStringLiteral("00184")) capFound = true;
    QVERIFY(capFound);
}

void TestDatiPersonali::aSecondCollectionGetsItsOwnFolder()
{
    QVERIFY(prepare());
    QTemporaryDir destination;
    const QString first = collectInto(destination.path());
    const QString second = collectInto(destination.path());
    const QString third = collectInto(destination.path());
    QCOMPARE(first, destination.filePath(QStringLiteral("Dati_Rossi Mario_2026-03-17")));
    // The session's date does not move, so all three collections want the same name. The later
    // ones take the next free suffix instead of writing into the first folder, and the count of
    // three entries shows that nothing else is left beside them.
    QCOMPARE(second, first + QStringLiteral("_2"));
    QCOMPARE(third, first + QStringLiteral("_3"));
    QCOMPARE(QDir(destination.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
}

void TestDatiPersonali::unwritableFolderLeavesNothing_data()
{
    QTest::addColumn<QString>("blocking");
    QTest::newRow("a folder that takes no new file") << "immutable";
    QTest::newRow("a folder that is gone") << "missing";
    QTest::newRow("the disk fills up while writing") << "full";
}

void TestDatiPersonali::unwritableFolderLeavesNothing()
{
    QFETCH(QString, blocking);
    QVERIFY(prepare());
    QTemporaryDir destination;
    QString target = destination.path();
    if (blocking == QLatin1String("immutable")) {
        // Recorded before the flag is set, so cleanup() clears it even if setImmutable() fails
        // part of the way and the test is skipped.
        m_immutable = {target};
        if (!setImmutable(m_immutable, true)) QSKIP("chattr cannot make the folder immutable here");
    } else if (blocking == QLatin1String("missing")) {
        // The path is not created. The snapshot is of its parent, so it would also show a folder
        // made by the collection itself.
        target = destination.filePath(QStringLiteral("non_esiste"));
    }
    const auto before = folderSnapshot(destination.path());
    const auto programBefore = folderSnapshot(m_session.folder());
    {
        // The limit exists just for the "full" row, and the block ends its life right after the
        // click, so that it does not disturb the snapshots and checks that follow.
        std::optional<DiskFullAfter> full;
        if (blocking == QLatin1String("full")) {
            full.emplace(4096);
            QVERIFY(full->active());
        }
        Dialogs::queueFileName(target);
        m_session.click(QStringLiteral("cmdDatiPersonali"));
    }
    QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kUnwritable));
    QCOMPARE(folderSnapshot(destination.path()), before);
    QCOMPARE(folderSnapshot(m_session.folder()), programBefore);
}

void TestDatiPersonali::aNewCardHasNothingKept()
{
    m_session.click(QStringLiteral("cmdNuovo"));
    Messages::takeShown();
    // No folder name is queued here: the screen has to answer with the message before it asks for
    // a destination.
    m_session.click(QStringLiteral("cmdDatiPersonali"));
    QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kNotStored));
}

QTEST_MAIN(TestDatiPersonali)
#include "tst_datipersonali.moc"
