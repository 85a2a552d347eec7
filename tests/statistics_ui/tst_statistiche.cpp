/*
 * Tests the monthly access chart: counting a year's register into twelve months, switching between
 * bars and pie, and printing. init() walks in as a user does, from the start menu through the
 * register menu, to a screen with two panels, of which the year panel comes first and the chart
 * panel replaces it once a year has opened. Most tests therefore call openYear() before they look
 * at the chart. Printing asks for a confirmation, a number of copies and a printer, and the
 * answers are queued before the print button is clicked.
 */
#include "support/Files.h"
#include "support/MessageTexts.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/ChartView.h"
#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/Routing.h"
#include "records/RecordLayout.h"
#include "statistics/Copies.h"
#include "statistics/MonthlyChart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kAskPrint = QStringLiteral("Si vuole stampare il presente grafico statistico?");
// Stands for a cancelled copies box in the test table. An empty string cannot play that part,
// because it is an answer of its own and prints one copy.
const QString kCancel = QStringLiteral("<cancel>");

// The name is the same in all entries, since the monthly counts depend on the date alone.
QMap<QString, QString> entryOn(const QString &date)
{
    return {{QStringLiteral("DataEnt"), date}, {QStringLiteral("Tiratore"), QStringLiteral("ROSSI MARIO")}};
}

// The page size pdfinfo reports, e.g. "841.89 x 595.28 pts (A4)"; empty without the tool.
QString pageSize(const QString &pdf)
{
    // Gives an empty string when the tool is missing, does not start, takes longer than a minute
    // or reports no size. The caller then leaves the page check out instead of failing.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty()) return {};
    QProcess process;
    process.start(tool, {pdf});
    if (!process.waitForFinished(60000)) return {};
    // "Page size:" is 10 characters long, so mid(10) leaves the value, still padded with the
    // blanks that trimmed() removes.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:"))) return line.mid(10).trimmed();
    return {};
}
} // namespace

class TestStatistiche : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_area;
    // Belongs to the program, not to the test. It is found before it is shown, and enter() then
    // brings it up.
    QWidget *m_screen = nullptr;

    QLineEdit *year() const { return control<QLineEdit>(m_screen, QStringLiteral("txtAnno")); }
    QWidget *panel(const char *name) const { return control(m_screen, QString::fromLatin1(name)); }
    ChartView *chart() const { return control<ChartView>(m_screen, QStringLiteral("ChartStats")); }
    QString text(const QString &label) const { return control<QLabel>(m_screen, label)->text(); }

    // From the start menu through the register year menu, as the user goes.
    bool enter()
    {
        // Each step returns false instead of asserting, so that the calling test fails at its own
        // line. The way also counts as failed when the register menu stays visible behind the
        // chart screen.
        if (!ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro"))) return false;
        QWidget *menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
        auto *open = control<QPushButton>(menu, QStringLiteral("btnApriRiepStats"));
        if (!open || !open->isEnabled()) return false;
        QTest::mouseClick(open, Qt::LeftButton);
        return !menu->isVisible() && activate(m_screen);
    }

    void openYear(const QString &typed)
    {
        // Types the year and presses the button, but does not check the result: a refused year
        // leaves the year panel in place, and some tests rely on exactly that.
        year()->clear();
        year()->setFocus();
        QTest::keyClicks(year(), typed);
        click(m_screen, QStringLiteral("btnApri"));
    }

    void openPrintedChart(const QString &pdf)
    {
        // The three answers are queued before the click and are used in this sequence: print at
        // all, how many copies, which printer.
        openYear(QStringLiteral("2026"));
        Messages::queueAnswer(true);
        Dialogs::queueInput(QStringLiteral("1"));
        Dialogs::queuePdfPrinter(pdf);
        click(m_screen, QStringLiteral("btnStampa"));
    }

private slots:
    void init()
    {
        // A Thursday early in March, so a register of the year has past and future months.
        m_area = std::make_unique<ProgramFixture>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        QVERIFY(ProgramFixture::logIn());
        m_screen = ProgramFixture::screen(QStringLiteral("TfrmStatistiche"));
        QVERIFY(m_screen);
        // Comes after the screen lookup, because enter() activates m_screen.
        QVERIFY(enter());
        Messages::takeShown();
    }

    // The fixture goes first and its screens with it; m_screen must not be used until init() has
    // set it again.
    void cleanup() { m_area.reset(); }

    void startsOnTheYearPanel()
    {
        QCOMPARE(m_screen->windowTitle(), QStringLiteral(" Velmora - Statistiche accessi mensili"));
        QCOMPARE(year()->text(), QStringLiteral("2026"));
        QCOMPARE(year()->maxLength(), 4);
        QCOMPARE(focusName(m_screen), QStringLiteral("txtAnno"));
        QVERIFY(panel("panAvvio")->isVisible());
        QVERIFY(!panel("panContainer")->isVisible());
        QCOMPARE(text(QStringLiteral("lblApri")), QStringLiteral("Indicare l'anno solare e premere Apri."));
        // No points before a year is opened: the preset 2026 is only a proposal and nothing has
        // been counted yet.
        QVERIFY(chart()->chart().points.isEmpty());
    }

    void yearNeedsFourDigits_data()
    {
        QTest::addColumn<QString>("typed");
        // The field's limit of 4 characters rules out longer input, so only years that are too
        // short need rows here.
        QTest::newRow("empty") << QString();
        QTest::newRow("one digit") << QStringLiteral("7");
        QTest::newRow("three digits") << QStringLiteral("202");
    }

    void yearNeedsFourDigits()
    {
        QFETCH(QString, typed);
        openYear(typed);
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kFourDigits));
        // After the warning the focus is back in the year field and the chart panel stays hidden,
        // so the user can correct the year directly.
        QCOMPARE(focusName(m_screen), QStringLiteral("txtAnno"));
        QVERIFY(panel("panAvvio")->isVisible());
        QVERIFY(!panel("panContainer")->isVisible());
    }

    void yearTakesDigitsOnly()
    {
        year()->clear();
        // Letters, blank, minus sign and point are all dropped, which leaves 2, 0, 2 and 6.
        QTest::keyClicks(year(), QStringLiteral("2a0 -2.6x"));
        QCOMPARE(year()->text(), QStringLiteral("2026"));
        QTest::keyClick(year(), Qt::Key_Return);
        QCOMPARE(focusName(m_screen), QStringLiteral("btnApri"));
        QVERIFY(panel("panAvvio")->isVisible()); // Enter only moves on
    }

    void countsTheMonthsOfTheYear()
    {
        // Six entries, of which four count. The one from March 2025 lies in this file but in
        // another year, and the one with an empty date belongs to no month.
        QVERIFY(m_area->append(QStringLiteral("2026.vis"), accessLayout(),
                               {entryOn(QStringLiteral("01/01/2026")), entryOn(QStringLiteral("31/12/2026")),
                                entryOn(QStringLiteral("31/12/2026")), entryOn(QStringLiteral("15/03/2025")),
                                entryOn(QStringLiteral("")), entryOn(QStringLiteral("07/05/2026"))}));
        // Another year's register, which the counts must not read.
        QVERIFY(m_area->append(QStringLiteral("2025.vis"), accessLayout(),
                               {entryOn(QStringLiteral("01/02/2026")), entryOn(QStringLiteral("01/03/2026"))}));
        openYear(QStringLiteral("2026"));
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(!panel("panAvvio")->isVisible());
        QVERIFY(panel("panContainer")->isVisible());
        QCOMPARE(text(QStringLiteral("lblTitolo")),
                 QStringLiteral("Rappresentazione grafica accessi registrati nell'anno 2026"));
        // January 1, May 1 and December 2. A 1 in March would mean that the year of an entry was
        // ignored; entries in February or March could also come from the 2025 register.
        const QList<int> expected{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2};
        QList<int> shown;
        // The number labels are named "mem" plus the month name, so screen, chart and test share
        // the list and order of monthNames().
        for (const QString &month : monthNames())
            shown.append(text(QStringLiteral("mem") + month).toInt());
        QCOMPARE(shown, expected);
        const QList<ChartPoint> &points = chart()->chart().points;
        QCOMPARE(points.size(), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(points.at(i).label, monthNames().at(i));
            // Exact comparison of doubles is fine here, because small whole numbers are
            // represented exactly.
            QCOMPARE(points.at(i).value, double(expected.at(i)));
        }
        QCOMPARE(points.at(0).colour, QColor::fromRgba(0xFFFF0000));
        QCOMPARE(points.at(11).colour, QColor::fromRgba(0xFF008000));
    }

    void aYearWithoutRegisterShowsZeros()
    {
        QVERIFY(!QFile::exists(m_area->path(QStringLiteral("1999.vis"))));
        openYear(QStringLiteral("1999"));
        QVERIFY(panel("panContainer")->isVisible());
        // Opening a year creates its missing register, with a size of 0 bytes. The user sees
        // twelve zeros and no error.
        QVERIFY(QFile::exists(m_area->path(QStringLiteral("1999.vis"))));
        QCOMPARE(QFile(m_area->path(QStringLiteral("1999.vis"))).size(), 0);
        for (const ChartPoint &point : chart()->chart().points)
            QCOMPARE(point.value, 0.0);
    }

    void anUnreadableRegisterKeepsTheYearPanel()
    {
        // A directory in the register's place cannot be opened as a file. Here the year panel
        // stays and no message is shown, so the chart of an unread register never appears.
        QVERIFY(QDir(m_area->path(QString())).mkdir(QStringLiteral("2001.vis")));
        openYear(QStringLiteral("2001"));
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(panel("panAvvio")->isVisible());
        QVERIFY(!panel("panContainer")->isVisible());
    }

    void theKindStaysAcrossOpenAndLeaving()
    {
        openYear(QStringLiteral("2026"));
        QCOMPARE(chart()->chart().kind, Chart::Kind::Bars);
        click(m_screen, QStringLiteral("btnTorta"));
        QCOMPARE(chart()->chart().kind, Chart::Kind::Pie);
        // grab() renders the widget, and only drawing updates the list of bar fronts. It is empty
        // after a pie and holds 12 after bars, which shows what was really painted and not just
        // which kind is set.
        chart()->grab();
        QVERIFY(chart()->chart().barFronts().isEmpty()); // drawn as a pie

        click(m_screen, QStringLiteral("btnEsci"));
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_screen->isVisible());
        // Entering again starts at the year panel with 2026 preset, while the chart kind outlives
        // both leaving and opening another year.
        QVERIFY(enter());
        QVERIFY(panel("panAvvio")->isVisible());
        QCOMPARE(year()->text(), QStringLiteral("2026"));
        openYear(QStringLiteral("2025"));
        QCOMPARE(chart()->chart().kind, Chart::Kind::Pie);
        click(m_screen, QStringLiteral("btnBarre"));
        QCOMPARE(chart()->chart().kind, Chart::Kind::Bars);
        chart()->grab();
        QCOMPARE(chart()->chart().barFronts().size(), 12);
    }

    void closingLeadsToTheStartMenu_data()
    {
        // Holds the object name of the button to click; an empty string means closing the window
        // itself.
        QTest::addColumn<QString>("how");
        QTest::newRow("exit picture") << "imgEsci";
        QTest::newRow("window close") << "";
    }

    void closingLeadsToTheStartMenu()
    {
        QFETCH(QString, how);
        if (how.isEmpty())
            m_screen->close();
        else
            QTest::mouseClick(control<QAbstractButton>(m_screen, how), Qt::LeftButton);
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_screen->isVisible());
        // Leaving skips the register menu that was passed on the way in.
        QVERIFY(!ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"))->isVisible());
    }

    void hints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("bars") << "btnBarre"
                              << "Visualizza le statistiche degli accessi sotto forma di grafico a barre "
                                 "tridimensionali.";
        QTest::newRow("pie") << "btnTorta"
                             << "Visualizza le statistiche degli accessi sotto forma di grafico a torta "
                                "tridimensionale.";
        QTest::newRow("print") << "btnStampa"
                               << "Stampa il grafico corrente.";
        QTest::newRow("exit") << "btnEsci"
                              << "Esci da questo ambiente di lavoro.";
        QTest::newRow("help") << "cmdGuida"
                              << "Visualizza la pagina della guida sensibile al contesto.";
        // The chart has no hint of its own, so moving onto it must clear the status line. That is
        // why the test first puts the print hint there: an empty line would prove nothing
        // otherwise.
        QTest::newRow("chart") << "ChartStats"
                               << "";
    }

    void hints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        openYear(QStringLiteral("2026"));
        hintOver(m_screen, QStringLiteral("btnStampa")); // something in the status line first
        QCOMPARE(hintOver(m_screen, control), hint);
    }

    void printing_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("answer");   // kCancel: the copies box is cancelled
        QTest::addColumn<int>("dialogCopies"); // -1: the print dialog is cancelled; 0: preset kept
        QTest::addColumn<QList<int>>("presets");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("declined") << false << "1" << 0 << QList<int>{} << 0 << false;
        QTest::newRow("copies box cancelled") << true << kCancel << 0 << QList<int>{} << 0 << false;
        QTest::newRow("one copy") << true << "1" << 0 << QList<int>{1} << 1 << false;
        // Each copy is a print job of its own: the copies box presets 3 in the print dialog, and 3
        // jobs follow.
        QTest::newRow("three copies, three prints") << true << "3" << 0 << QList<int>{3} << 3 << false;
        // The dialog opens with 3 and is changed to 2, and the dialog has the last word: 2 jobs.
        QTest::newRow("the dialog's choice counts") << true << "3" << 2 << QList<int>{3} << 2 << false;
        // The preset 4 is recorded because the dialog did open, but cancelling it leaves 0 jobs.
        QTest::newRow("print dialog cancelled") << true << "4" << -1 << QList<int>{4} << 0 << false;
        QTest::newRow("empty answer: one") << true << "" << 0 << QList<int>{1} << 1 << false;
        // A leading blank makes the answer unreadable as a number, so " 3" prints one copy and not
        // three.
        QTest::newRow("leading blank: one") << true << " 3" << 0 << QList<int>{1} << 1 << false;
        QTest::newRow("letters: one") << true << "due" << 0 << QList<int>{1} << 1 << false;
        // A readable number outside the range is treated differently from unreadable text: it
        // brings a warning and no print dialog, hence the empty preset list.
        QTest::newRow("zero") << true << "0" << 0 << QList<int>{} << 0 << true;
        QTest::newRow("one hundred") << true << "100" << 0 << QList<int>{} << 0 << true;
        // Must be refused like 100. It lies far above 2147483647, so a conversion that wrapped or
        // failed could otherwise end up as some other number of copies.
        QTest::newRow("too large for 32 bits") << true << "99999999999" << 0 << QList<int>{} << 0 << true;
    }

    void printing()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, answer);
        QFETCH(int, dialogCopies);
        QFETCH(QList<int>, presets);
        QFETCH(int, jobs);
        QFETCH(bool, outOfRange);
        openYear(QStringLiteral("2026"));
        Messages::takeShown();
        // Empties the counter, so that the later call returns only the jobs of this print.
        Dialogs::takePrintJobs();
        Messages::queueAnswer(confirmed);
        // No value means that the box was cancelled; an empty string is an answer that was
        // confirmed without text.
        Dialogs::queueInput(answer == kCancel ? std::nullopt : std::optional<QString>(answer));
        const QString pdf = m_area->path(QStringLiteral("grafico.pdf"));
        // An empty path makes the print dialog count as cancelled. The -1 of the table serves only
        // to choose that path and is raised to 0 for the number of copies.
        Dialogs::queuePdfPrinter(dialogCopies < 0 ? QString() : pdf, qMax(0, dialogCopies));
        click(m_screen, QStringLiteral("btnStampa"));

        QList<ShownMessage> expected{{MessageKind::Confirmation, kAskPrint}};
        if (outOfRange) expected.append({MessageKind::Warning, kCopiesOutOfRange});
        QCOMPARE(Messages::takeShown(), expected);
        QCOMPARE(Dialogs::takePresetCopies(), presets);
        QCOMPARE(Dialogs::takePrintJobs(), jobs);
        // The file may exist only when something was printed, so a cancelled print must not leave
        // an empty PDF behind.
        QCOMPARE(QFile::exists(pdf), jobs > 0);
    }

    // Qt's PDF writer reports no failed write: the print must not count as done, nor go on with
    // the copies still to come.
    void printOntoAFullDiskIsReported()
    {
        openYear(QStringLiteral("2026"));
        Messages::takeShown();
        Dialogs::takePrintJobs();
        Messages::queueAnswer(true);
        // Three copies are asked for, so that going on after the failure would show in the number
        // of jobs.
        Dialogs::queueInput(QStringLiteral("3"));
        const QString pdf = m_area->path(QStringLiteral("grafico.pdf"));
        Dialogs::queuePdfPrinter(pdf);
        {
            // Lives in its own block, so the limit of 4096 bytes applies to the print alone and is
            // lifted before the results are checked.
            const DiskFullAfter disk(4096);
            QVERIFY(disk.active());
            click(m_screen, QStringLiteral("btnStampa"));
        }
        QCOMPARE(Messages::takeShown(),
                 (QList<ShownMessage>{{MessageKind::Confirmation, kAskPrint}, {MessageKind::Error, kPrintFailure}}));
        // The first copy was started and failed; copies two and three were not begun.
        QCOMPARE(Dialogs::takePrintJobs(), 1);
        QVERIFY(QFileInfo(pdf).size() <= 4096);
    }

    void printoutHoldsTheChartOnALandscapePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bars") << "btnBarre";
        QTest::newRow("pie") << "btnTorta";
    }

    void printoutHoldsTheChartOnALandscapePage()
    {
        QFETCH(QString, kind);
        openYear(QStringLiteral("2026"));
        click(m_screen, kind);
        const QString pdf = m_area->path(QStringLiteral("stampa.pdf"));
        // The year is opened once more inside this helper, and the kind chosen just above has to
        // last until the printout.
        openPrintedChart(pdf);
        QString printed;
        VELMORA_READ_PDF(printed, readPdfText(pdf));
        printed = printed.normalized(QString::NormalizationForm_KC);
        QVERIFY(printed.contains(QStringLiteral("Statistiche accessi mensili")));
        // simplified() turns line breaks into blanks, so the sentence is found even when it is
        // wrapped on the page.
        QVERIFY(printed.simplified().contains(QStringLiteral(
            "Le statistiche si basano sugli ingressi effettivamente registrati senza considerare l'identità dei "
            "tiratori.")));
        for (const QString &month : monthNames())
            QVERIFY2(printed.contains(month), qPrintable(month));
        // The year stands on the screen only.
        QVERIFY(!printed.contains(QStringLiteral("nell'anno")));
        // "842 x 595 pts (A4)": wider than high.
        const QStringList size = pageSize(pdf).split(QLatin1Char(' '));
        // "841.89 x 595.28 pts (A4)" splits into 841.89, x, 595.28 and the rest, so parts 0 and 2
        // are width and height. Without a reported size the split gives a single empty part and
        // the check is skipped.
        if (size.size() >= 3) QVERIFY2(size.at(0).toDouble() > size.at(2).toDouble(), qPrintable(size.join(u' ')));
    }
};

QTEST_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
