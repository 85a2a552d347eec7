// The three export windows opened from the real card screens, as the operator does: the preview
// grid, the questions before and after, the file written, the opening request, and a target that
// cannot be written.
#include "support/CardScreens.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "export/ExportGridModel.h"
#include "export/SpreadsheetWriter.h"
#include "kit/Shell.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <sys/resource.h>

using namespace velmora;
using namespace velmora::test;

namespace {
// Ends with a slash, so file names are appended directly. The folder holds the archives to read as
// well as the .xls files expected from them.
const QString kData = QStringLiteral(VELMORA_TEST_DATA "/export/");
// Compared character by character with the message shown, the \r\n pairs included, so a change of
// wording in the program has to be made here too.
const QString kAskExport =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");

// How each export is reached: the start menu tile, the screen, its button and the window.
struct Route
{
    // `archive` and `output` are file names inside the fixture's folder. `output` is the .xls;
    // tests of the workbook add an "x" to it.
    QString tile, screen, button, window, archive, output;
};

// A name other than "shooters" or "weapons" gives the register, whose archive is the one of 2026.
// A test that opens another year has to pass it to openScreen() itself.
Route routeFor(const QString &name)
{
    if (name == QLatin1String("shooters"))
        return {"01", "TfrmTiratori", "cmdEsporta", "TfrmExpTiratori", kShooterArchive, "Archivio_Tiratori.xls"};
    if (name == QLatin1String("weapons"))
        return {"02", "TfrmArmi", "cmdEsporta", "TfrmExpArmi", kWeaponArchive, "Schedario_Armi.xls"};
    return {"03", "TfrmRegistro", "cmdExcel", "TfrmExpVisite", "2026.vis", "Registro_Accessi_Tiratori.xls"};
}

QTableView *gridOf(QWidget *window)
{
    // Searches by object name at every depth and gives a null pointer when the window has no such
    // grid.
    return window->findChild<QTableView *>(QStringLiteral("grdRecords"));
}

// The grid column's name of each section (colNum, colTiratore ...).
QStringList columnNames(QTableView *grid)
{
    QStringList names;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        names << grid->model()->headerData(c, Qt::Horizontal, ExportGridModel::ColumnNameRole).toString();
    return names;
}

QString cell(QTableView *grid, int row, const QString &column)
{
    // Columns are found by name, so a change in their order does not break the expected cells. An
    // unknown name gives a text such as "<no colCAP>", which makes the comparison fail with the
    // name in its message.
    const int c = columnNames(grid).indexOf(column);
    return c < 0 ? QStringLiteral("<no %1>").arg(column) : grid->model()->index(row, c).data().toString();
}

} // namespace

// Each test row gets a new program folder from init(). Most tests then place an archive, open its
// screen, drive the export window through inExportWindow(), and finally compare files, messages
// and opening requests. Changes that outlive a test, the immutable flags and the file size limit,
// are noted in members so that cleanup() can undo them.
class TestExportWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportFromTheScreen_data();
    void exportFromTheScreen();
    void answers_data();
    void answers();
    void unwritableTarget_data();
    void unwritableTarget();
    void unreadableArchive_data();
    void unreadableArchive();
    void readOnlyArchive_data();
    void readOnlyArchive();
    void registerExportReadsTheYearOpen();
    void statusLineHints();

private:
    bool openScreen(const Route &route, const QString &year = QStringLiteral("2026"));
    // Opens the export window from the screen and runs `drive` in it.
    void inExportWindow(const Route &route, std::function<void(QWidget *)> drive);

    std::unique_ptr<ProgramFixture> m_area;
    // Paths whose immutable flag cleanup() has to remove; empty when there is nothing to undo.
    QStringList m_immutable;
    // The soft limit in force before a test lowered it; without a value the limit was not touched.
    std::optional<rlim_t> m_fileSizeLimit;
};

// Runs before each data row. Logging in may leave messages and requests behind, so both lists are
// emptied last and a test sees only its own.
void TestExportWindows::init()
{
    m_area = std::make_unique<ProgramFixture>();
    QVERIFY(ProgramFixture::logIn());
    Messages::takeShown();
    Shell::takeRequests();
}

// Qt Test calls this after a failed or skipped test too, which is why the undoing is here and not
// at the end of the tests. The flags and the limit go before m_area, because files that are
// immutable, or in an immutable folder, cannot be deleted with it.
void TestExportWindows::cleanup()
{
    if (!m_immutable.isEmpty()) setImmutable(std::exchange(m_immutable, {}), false);
    if (m_fileSizeLimit) {
        struct rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is put back, beside the hard limit just read; a process may raise
        // its soft limit up to the hard one without privileges.
        limit.rlim_cur = *std::exchange(m_fileSizeLimit, std::nullopt);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    m_area.reset();
}

// Only the register has a year to choose; for the other two tiles `year` is ignored.
bool TestExportWindows::openScreen(const Route &route, const QString &year)
{
    if (route.tile != QLatin1String("03")) return ProgramFixture::openTile(route.tile, route.screen);
    return openRegister(year) != nullptr;
}

// The driver is registered before the click because the window runs while the click is being
// handled. A failed check inside `drive` leaves just that function: the failure is recorded, but
// the test goes on with the lines after this call.
void TestExportWindows::inExportWindow(const Route &route, std::function<void(QWidget *)> drive)
{
    bool opened = false;
    whenOpen(route.window, [&](QWidget *window) {
        opened = true;
        drive(window);
    });
    click(ProgramFixture::screen(route.screen), route.button);
    // Without this check, a window that did not open would skip everything in `drive` and the test
    // could pass having checked nothing there.
    QVERIFY2(opened, qPrintable(route.window));
}

void TestExportWindows::exportFromTheScreen_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("fixture"); // empty: no archive yet
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("cells"); // row, grid column, text
    QTest::newRow("shooters") << "shooters"
                              << "Archivio_Tiratori.pro"
                              << "Archivio_Tiratori.xls"
                              << " Esportazione archivio tiratori in Microsoft Excel" << 1
                              << QStringList{"0", "colNum", "1",   "0", "colTiratore", "Tiratore",
                                             "0", "colCAP", "Cap", "0", "colNote",     "Note"};
    // The note holding table tags must appear in the grid as typed, and the expected .xls settles
    // how it is written to the file.
    QTest::newRow("weapons") << "weapons"
                             << "Schedario_Armi.pro"
                             << "Schedario_Armi.xls"
                             << " Esporta schedario armi in Microsoft Excel" << 3
                             << QStringList{
                                    "0", "colMunizioni", "Pistola", "0", "colProprietario", "Zoë Città",
                                    "0", "colVenduta",   "Sì",      "1", "colArma",         "",
                                    "2", "colNum",       "3",       "2", "colNote",         "</td></tr><tr><td>x",
                                    "2", "colVenduta",   "No"};
    // The expected file has a name of its own in the data folder, while the program still writes
    // Schedario_Armi.xls.
    QTest::newRow("weapons, no archive yet") << "weapons"
                                             << ""
                                             << "Schedario_Armi_vuoto.xls"
                                             << " Esporta schedario armi in Microsoft Excel" << 0 << QStringList{};
    QTest::newRow("register") << "register"
                              << "2026.vis"
                              << "Registro_Accessi_Tiratori.xls"
                              << " Esporta registro accessi tiratori in Microsoft Excel" << 1
                              << QStringList{"0", "colDataEnt", "DataEnt", "0", "colOraEnt", "09:05",
                                             "0", "colArma06",  "Arma06",  "0", "colPagato", "Sì"};
}

void TestExportWindows::exportFromTheScreen()
{
    QFETCH(QString, archive);
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(QStringList, cells);
    const Route route = routeFor(archive);
    // Written over the (empty) shooter archive the running program made for its presence lock.
    if (!fixture.isEmpty()) QVERIFY(writeFileBytes(m_area->path(route.archive), fileBytes(kData + fixture)));
    // The archive has to be in place first: the screen and the export window both work on the file
    // in the fixture's folder.
    QVERIFY(openScreen(route));

    inExportWindow(route, [&](QWidget *window) {
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), QSize(862, 560));
        QTableView *grid = gridOf(window);
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), rows);
        const QStringList names = columnNames(grid);
        QCOMPARE(names.first(), QStringLiteral("colNum"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), 60);
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 21);
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(grid->editTriggers() == QAbstractItemView::NoEditTriggers);
        // The list is read in threes: i = 0 takes row "0", column "colNum" and text "1", then i =
        // 3 the next cell. An empty list ends the loop at once, as 0 + 2 is not below 0.
        for (qsizetype i = 0; i + 2 < cells.size(); i += 3)
            QCOMPARE(cell(grid, cells[i].toInt(), cells[i + 1]), cells[i + 2]);

        // Answers are queued ahead because the questions come up while the click is still running:
        // the first is for exporting, the second for opening the file.
        Messages::queueAnswer(true);
        Messages::queueAnswer(true);
        click(window, QStringLiteral("cmdEsporta"));
        QCOMPARE(Messages::takeShown(),
                 (QList<ShownMessage>{{MessageKind::Confirmation, kAskExport}, {MessageKind::Confirmation, kAskOpen}}));
        click(window, QStringLiteral("cmdEsci"));
        QVERIFY(!window->isVisible());
    });

    const QString output = m_area->path(route.output);
    const QByteArray wanted = fileBytes(kData + expected);
    // An empty reference would match an export that is missing or empty, so it is ruled out before
    // the comparison.
    QVERIFY(!wanted.isEmpty());
    QCOMPARE(m_area->bytes(route.output), wanted);
    // The path is requested in double quotes, and exactly once.
    QCOMPARE(Shell::takeRequests(), QStringList{QLatin1Char('"') + output + QLatin1Char('"')});
    // A missing archive was created empty when the window opened.
    QVERIFY(QFileInfo::exists(m_area->path(route.archive)));
}

void TestExportWindows::answers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("exportNow");
    QTest::addColumn<bool>("openNow");
    // Three rows for each button make six. "No export" with "open" is left out, since the second
    // question does not follow a first answer of no.
    for (const char *button : {"cmdEsporta", "cmdEsportaXlsx"}) {
        QTest::addRow("%s, no export", button) << QString::fromLatin1(button) << false << false;
        QTest::addRow("%s, export, do not open", button) << QString::fromLatin1(button) << true << false;
        QTest::addRow("%s, export and open", button) << QString::fromLatin1(button) << true << true;
    }
}

// Both exports ask and answer alike; each writes its own file and nothing else.
void TestExportWindows::answers()
{
    QFETCH(QString, button);
    QFETCH(bool, exportNow);
    QFETCH(bool, openNow);
    const Route route = routeFor(QStringLiteral("weapons"));
    const bool workbook = button == QLatin1String("cmdEsportaXlsx");
    // "Schedario_Armi.xls" and an "x" make the workbook's name. The other name is checked as well,
    // so a button that writes both files fails.
    const QString written = m_area->path(workbook ? route.output + QLatin1Char('x') : route.output);
    const QString other = m_area->path(workbook ? route.output : route.output + QLatin1Char('x'));
    QVERIFY(QFile::copy(kData + QStringLiteral("Schedario_Armi.pro"), m_area->path(route.archive)));
    QVERIFY(openScreen(route));
    inExportWindow(route, [&](QWidget *window) {
        Messages::queueAnswer(exportNow);
        // Left unused when the first answer is no; the list of questions below then expects a
        // single one.
        Messages::queueAnswer(openNow);
        click(window, button);
    });
    QList<ShownMessage> asked{{MessageKind::Confirmation, kAskExport}};
    if (exportNow) asked.append({MessageKind::Confirmation, kAskOpen});
    QCOMPARE(Messages::takeShown(), asked);
    QCOMPARE(QFileInfo::exists(written), exportNow);
    QVERIFY(!QFileInfo::exists(other));
    const QStringList requests = Shell::takeRequests();
    // The flag counts as a number: one request when the file is to be opened, none otherwise.
    QCOMPARE(requests.size(), int(openNow));
    if (openNow) QCOMPARE(requests.first(), QLatin1Char('"') + written + QLatin1Char('"'));
    // An .xlsx file is a ZIP archive and begins with this signature. Its cells are checked in the
    // workbook's own test; here it is enough that the right kind of file was written.
    if (exportNow && workbook) QVERIFY(m_area->bytes(written).startsWith("PK\x03\x04"));
}

void TestExportWindows::unwritableTarget_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("blocking");
    for (const char *button : {"cmdEsporta", "cmdEsportaXlsx"}) {
        QTest::addRow("%s, a folder of that name", button) << QString::fromLatin1(button) << "folder";
        QTest::addRow("%s, the previous export immutable", button) << QString::fromLatin1(button) << "immutable";
        QTest::addRow("%s, the disk fills up while writing", button) << QString::fromLatin1(button) << "full";
    }
}

void TestExportWindows::unwritableTarget()
{
    QFETCH(QString, button);
    QFETCH(QString, blocking);
    const Route route = routeFor(QStringLiteral("weapons"));
    const QString output =
        m_area->path(button == QLatin1String("cmdEsportaXlsx") ? route.output + QLatin1Char('x') : route.output);
    QVERIFY(QFile::copy(kData + QStringLiteral("Schedario_Armi.pro"), m_area->path(route.archive)));
    if (blocking == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(output));
    } else {
        // The previous export, then a card more in the archive: the new file would differ.
        QVERIFY(QFile::copy(kData + QStringLiteral("Schedario_Armi.xls"), output));
        // Without the extra card a rewritten .xls could equal the previous one, and the snapshot
        // would not notice that it had been replaced.
        QVERIFY(m_area->append(route.archive, weaponLayout(), {{{"Arma", "Benelli M2"}}}));
    }
    if (blocking == QLatin1String("immutable")) {
        // Noted before the flag is set, so cleanup() also clears it when setting it succeeds only
        // in part.
        m_immutable = {output};
        if (!setImmutable(m_immutable, true)) QSKIP("chattr cannot make the file immutable here");
    } else if (blocking == QLatin1String("full")) {
        // No file of this process may grow past 2 KB from here on: the write fails half-way.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error; the signal's default
        // action would end the test process. A child process inherits both the limit and the
        // ignored signal, so a writer run as a separate program meets the same obstacle.
        struct rlimit limit;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Stored before the limit is lowered, so cleanup() restores it even if the next check
        // fails. The hard limit stays as it is, or the soft one could not be raised again.
        m_fileSizeLimit = limit.rlim_cur;
        limit.rlim_cur = 2048;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Taken before the screen opens, so opening the screen and filling the preview must leave the
    // folder unchanged as well.
    const auto before = folderSnapshot(m_area->folder());
    QVERIFY(openScreen(route));
    inExportWindow(route, [&](QWidget *window) {
        // One answer is enough: after the failure the notice appears in place of the question
        // about opening the file.
        Messages::queueAnswer(true);
        click(window, button);
        QCOMPARE(Messages::takeShown(), (QList<ShownMessage>{{MessageKind::Confirmation, kAskExport},
                                                             {MessageKind::Plain, exportFailureMessage()}}));
        QVERIFY(window->isVisible());
    });
    // This message breaks its lines with \n\r, the questions above with \r\n; the comparison is
    // exact, so the two must not be mixed up.
    QCOMPARE(exportFailureMessage(), QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                                    "Accertarsi che il file di Excel non sia già aperto."));
    // Nothing changed in the folder: the previous export byte for byte, no half-written file.
    QCOMPARE(folderSnapshot(m_area->folder()), before);
    QVERIFY(Shell::takeRequests().isEmpty());
}

void TestExportWindows::unreadableArchive_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("blocking");
    for (const char *archive : {"shooters", "weapons", "register"}) {
        QTest::addRow("%s, a FIFO in place of the archive", archive) << QString::fromLatin1(archive) << "fifo";
        QTest::addRow("%s, a folder in place of the archive", archive) << QString::fromLatin1(archive) << "folder";
    }
}

// An archive that cannot be read: the window says so when it opens, and the export says so again
// and writes nothing, asking nothing first: the previous export stays byte for byte, instead of
// being replaced by an empty one reported as a success.
void TestExportWindows::unreadableArchive()
{
    QFETCH(QString, archive);
    QFETCH(QString, blocking);
    const Route route = routeFor(archive);
    // The screen opens while its archive can still be read. The archive is replaced afterwards, so
    // the failure is met by the export window and not by the screen.
    QVERIFY(openScreen(route));
    QVERIFY(QFile::copy(kData + route.output, m_area->path(route.output)));
    const QString path = m_area->path(route.archive);
    // The result is not checked because the next line covers it: neither a FIFO nor a folder can
    // be made where the old file remains.
    QFile::remove(path);
    QVERIFY(blocking == QLatin1String("fifo") ? makeFifo(path) : QDir().mkdir(path));
    const auto before = folderSnapshot(m_area->folder());
    const QByteArray previous = m_area->bytes(route.output);
    // Drops whatever the screen showed, so the first message found in the window is its own.
    Messages::takeShown();

    const ShownMessage failure{MessageKind::Error, archiveFailureMessage()};
    inExportWindow(route, [&](QWidget *window) {
        // takeShown() also empties the list. The same message found after the click is therefore a
        // second one, not this one read twice.
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>{failure});
        QCOMPARE(gridOf(window)->model()->rowCount(), 0);
        // Two yes answers wait although no question is expected: if the export did ask, it would
        // go ahead and be caught by the messages and the snapshot.
        Messages::queueAnswer(true);
        Messages::queueAnswer(true);
        click(window, QStringLiteral("cmdEsporta"));
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>{failure});
        QVERIFY(window->isVisible());
        click(window, QStringLiteral("cmdEsci"));
    });
    QCOMPARE(folderSnapshot(m_area->folder()), before);
    QCOMPARE(m_area->bytes(route.output), previous);
    QVERIFY(Shell::takeRequests().isEmpty());
}

void TestExportWindows::readOnlyArchive_data()
{
    QTest::addColumn<bool>("folderToo");
    QTest::newRow("the archive may only be read") << false;
    QTest::newRow("the folder and the archive may only be read") << true;
}

// An archive the program may only read (chattr +i stops root too) is read whole into the preview
// and exported as any other; in a folder that takes no new file either, only the writing of the
// spreadsheet fails, with its own message.
void TestExportWindows::readOnlyArchive()
{
    QFETCH(bool, folderToo);
    const Route route = routeFor(QStringLiteral("weapons"));
    QVERIFY(QFile::copy(kData + QStringLiteral("Schedario_Armi.pro"), m_area->path(route.archive)));
    QVERIFY(openScreen(route));
    // Set after the screen has opened, so only the export window works with the protected archive.
    m_immutable = {m_area->path(route.archive)};
    // An immutable folder takes no new entries and lets none be removed, so the spreadsheet cannot
    // be created even though the archive can be read.
    if (folderToo) m_immutable.append(m_area->folder());
    if (!setImmutable(m_immutable, true)) QSKIP("chattr cannot make the archive immutable here");
    const auto before = folderSnapshot(m_area->folder());
    Messages::takeShown();

    inExportWindow(route, [&](QWidget *window) {
        QCOMPARE(gridOf(window)->model()->rowCount(), 3);
        Messages::queueAnswer(true);
        // Reached only when the spreadsheet was written; in the protected folder the export ends
        // with the failure notice and this answer is not needed.
        Messages::queueAnswer(false);
        click(window, QStringLiteral("cmdEsporta"));
        const QString done = folderToo ? exportFailureMessage() : kAskOpen;
        QCOMPARE(Messages::takeShown(),
                 (QList<ShownMessage>{{MessageKind::Confirmation, kAskExport},
                                      {folderToo ? MessageKind::Plain : MessageKind::Confirmation, done}}));
    });
    if (folderToo) {
        QCOMPARE(folderSnapshot(m_area->folder()), before);
    } else {
        QCOMPARE(m_area->bytes(route.output), fileBytes(kData + QStringLiteral("Schedario_Armi.xls")));
        QCOMPARE(m_area->bytes(route.archive), fileBytes(kData + QStringLiteral("Schedario_Armi.pro")));
    }
}

// Two cards in 2025, one in 2026 and no archive for 2027 give each year a different row count, so
// a preview taken from the wrong year cannot pass.
void TestExportWindows::registerExportReadsTheYearOpen()
{
    QVERIFY(m_area->append(QStringLiteral("2025.vis"), accessLayout(),
                           {{{"Tiratore", "Ospite del 2025"}}, {{"Tiratore", "Altro del 2025"}}}));
    QVERIFY(m_area->append(QStringLiteral("2026.vis"), accessLayout(), {{{"Tiratore", "Ospite del 2026"}}}));
    const Route route = routeFor(QStringLiteral("register"));
    // The three years share one output name, so each pass replaces the file of the pass before.
    // 2027 comes last and must leave a file without cards, not the one of 2026.
    for (const QString &year : {QStringLiteral("2025"), QStringLiteral("2026"), QStringLiteral("2027")}) {
        QVERIFY(openScreen(route, year));
        QStringList shown;
        inExportWindow(route, [&](QWidget *window) {
            QTableView *grid = gridOf(window);
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                shown << cell(grid, row, QStringLiteral("colTiratore"));
            Messages::queueAnswer(true);
            Messages::queueAnswer(false);
            click(window, QStringLiteral("cmdEsporta"));
        });
        QCOMPARE(shown.join(u'|'), year == QLatin1String("2025")   ? QStringLiteral("Ospite del 2025|Altro del 2025")
                                   : year == QLatin1String("2026") ? QStringLiteral("Ospite del 2026")
                                                                   : QString());
        const QByteArray file = m_area->bytes(route.output);
        // One row for the header and one for each card: 3 for 2025, 2 for 2026 and 1 for 2027.
        QCOMPARE(file.count("<tr>"), 1 + shown.size());
        for (const QString &name : shown)
            QVERIFY(file.contains(name.toLatin1()));
        // Another year needs that year opened first: back to the start menu.
        click(ProgramFixture::screen(route.screen), QStringLiteral("cmdEsci"));
        QVERIFY(activate(ProgramFixture::startMenu()));
    }
}

void TestExportWindows::statusLineHints()
{
    const Route route = routeFor(QStringLiteral("shooters"));
    QVERIFY(openScreen(route));
    inExportWindow(route, [&](QWidget *window) {
        window->activateWindow();
        // The window must be active before the mouse moves, and the text checked next is the one
        // shown before any control is pointed at.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *panInfo = window->findChild<QLabel *>(QStringLiteral("panInfo"));
        QVERIFY(panInfo);
        QCOMPARE(panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
        // The order matters. Between controls with a hint come others without one, which must
        // clear the line, and cmdEsci returns after icoHand to show that a hint comes back on a
        // second visit.
        const QList<QPair<QString, QString>> hints = {
            {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
            {"grdRecords", ""},
            {"cmdEsportaXlsx",
             "Esporta l'archivio in una cartella di lavoro di Excel (.xlsx), con date e importi come tali."},
            {"icoHand", ""},
            {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
            {"imgLogo", ""},
            {"cmdEsci", "Esci da questo ambiente di lavoro."},
            {"icoHand", ""},
            {"cmdEsci", "Esci da questo ambiente di lavoro."},
        };
        for (const auto &[control, hint] : hints) {
            QWidget *target = window->findChild<QWidget *>(control);
            QVERIFY2(target, qPrintable(control));
            // Mouse events over a table go to its viewport, the child widget that covers the
            // cells, so that is the widget to point at.
            if (auto *grid = qobject_cast<QTableView *>(target)) target = grid->viewport();
            // Straight to the dialog's window: the offscreen platform would hand a cursor move to
            // the first window under it, the screen beneath the dialog.
            QWindow *handle = window->windowHandle();
            // The centre goes from the control's coordinates to the screen's and then to the
            // window's, since the move is sent to the window.
            QTest::mouseMove(handle, handle->mapFromGlobal(target->mapToGlobal(target->rect().center())));
            QCOMPARE(panInfo->text(), hint);
        }
        for (const char *name :
             {"imgLogo", "icoHand", "cmdEsporta", "cmdEsportaXlsx", "cmdGuida", "cmdEsci", "grdRecords", "panInfo"})
            QVERIFY2(window->findChild<QWidget *>(QLatin1String(name)), name);
    });
}

// Widgets need a full application object, unlike the workbook test.
QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
