/*
 * Drives the access summary from the request screen to the result window and its printout, always
 * through the program's own widgets, found by object name. For each test, init() builds a fresh
 * work area with the date fixed at 5 March 2026, logs in and opens the request screen; cleanup()
 * takes the area down again. A typical test writes a register file, sets filter and interval, then
 * presses the button with a callback waiting, because the result window can be inspected only
 * while it is open. Messages and print dialogs are answered from queues, which must be filled
 * before the click that uses them.
 */
#include "search_ui/ListWindowTest.h"
#include "support/MessageTexts.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Dialogs.h"
#include "records/RecordLayout.h"
#include "statistics/Riepilogo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// Second half of both messages about a date that does not exist; the first half names the date and
// which end of the interval it is.
const QString kNoDate = QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");
const QString kEmptySummary =
    QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce.");
// Written with single blanks, so it equals the printed line after simplified() has collapsed the
// blanks there.
const QString kSeparator = QStringLiteral("- - - - - - - - - - - - - - - -");

// Builds one register entry. Time and amount are the same in all entries, so a test can tell them
// apart only by date and name, the two parts that names() reads back.
QMap<QString, QString> access(const QString &date, const QString &name)
{
    return {{QStringLiteral("DataEnt"), date},
            {QStringLiteral("OraEnt"), QStringLiteral("10:00")},
            {QStringLiteral("Tiratore"), name},
            {QStringLiteral("Importo"), QStringLiteral("10,00")}};
}
} // namespace

// Tests share no register: what one test writes into its work area is gone before the next one
// starts.
class TestRiepilogo : public QObject
{
    Q_OBJECT

private:
    // Owns the program under test for the length of one test.
    std::unique_ptr<ProgramFixture> m_area;
    // Not owned. It is looked up again in init(), because the screen belongs to the fixture of the
    // current test.
    QWidget *m_menu = nullptr;

    QComboBox *combo(const QString &name) const { return control<QComboBox>(m_menu, name); }
    QLineEdit *edit(const QString &name) const { return control<QLineEdit>(m_menu, name); }
    // Returns a readable placeholder when the label is missing, so a comparison fails with the
    // label's name in its output instead of crashing on a null pointer.
    static QString label(QWidget *window, const QString &name)
    {
        auto *l = window->findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<no %1>").arg(name);
    }

    // Chooses the interval as the drop-down lists do (month 1 = "Gennaio").
    void chooseInterval(int startDay, int startMonth, int endDay, int endMonth)
    {
        // Days and months count from 1 and list rows from 0: 31 December selects rows 30 and 11. A
        // 0 would give row -1, which is how a combo box says that nothing is chosen.
        combo(QStringLiteral("txtGiornoInizio"))->setCurrentIndex(startDay - 1);
        combo(QStringLiteral("txtMeseInizio"))->setCurrentIndex(startMonth - 1);
        combo(QStringLiteral("txtGiornoFine"))->setCurrentIndex(endDay - 1);
        combo(QStringLiteral("txtMeseFine"))->setCurrentIndex(endMonth - 1);
    }

    void typeFilter(const QString &text)
    {
        // The text goes in key by key, as a user would enter it. The field is cleared first
        // because key clicks add to what is already there.
        QLineEdit *filter = edit(QStringLiteral("txtTipologia"));
        filter->clear();
        QTest::keyClicks(filter, text);
    }

    // "Visualizza riepilogo"; `look` runs on the result window while it is open.
    void showSummary(std::function<void(QWidget *)> look)
    {
        // The callback has to be registered before the click, which opens the result window. If no
        // window opens, the callback does not run and its checks are skipped, so callers set a
        // flag inside it and verify the flag afterwards.
        whenOpen(QStringLiteral("TfrmRiepilogo"), std::move(look));
        click(m_menu, QStringLiteral("btnVisualizza"));
    }

    // Reduces each shown line to "name@date". The name is read from the first 28 columns and the
    // date from the 10 columns starting at 39. An entry without a name becomes "@10/12/2026", so
    // it still shows up in a comparison.
    static QStringList names(QWidget *window)
    {
        QStringList out;
        for (const QString &line : shownLines(window))
            out.append(line.left(28).trimmed() + QLatin1Char('@') + line.mid(39, 10));
        return out;
    }

    // Five entries chosen for their edges: the first and the last day of the year, a date that
    // does not exist (31/02), one entry without a name, and one name that occurs several times.
    // Expected lists in the tests follow this order, so a new or moved entry changes many of them.
    void writeRegister()
    {
        QVERIFY(m_area->append(QStringLiteral("2026.vis"), accessLayout(),
                               {access(QStringLiteral("01/01/2026"), QStringLiteral("ROSSI MARIO")),
                                access(QStringLiteral("05/01/2026"), QStringLiteral("BIANCHI LUCA")),
                                access(QStringLiteral("31/02/2026"), QStringLiteral("ROSSI MARIO")),
                                access(QStringLiteral("10/12/2026"), QString()),
                                access(QStringLiteral("31/12/2026"), QStringLiteral("ROSSI MARIO"))}));
    }

private slots:
    void init()
    {
        // A Thursday early in March, so a register of the year has past and future months.
        m_area = std::make_unique<ProgramFixture>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        // Order matters here: the menu tile can be opened only after the login, and the screen is
        // fetched once the tile has opened it. Messages shown on the way are then thrown away, so
        // that a test sees only those it causes itself.
        QVERIFY(ProgramFixture::logIn());
        QVERIFY(ProgramFixture::openTile(QStringLiteral("04"), QStringLiteral("TfrmMenuRiepilogo")));
        m_menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRiepilogo"));
        Messages::takeShown();
    }

    // Destroys the old program before the next init() builds a new one. Without this, the
    // assignment in init() would construct the new fixture while the old one still existed.
    void cleanup() { m_area.reset(); }

    void requestStartsEmptyWithTheYear()
    {
        // The year comes from the fixed clock, not from the computer's date, so the expected 2026
        // holds whenever the test runs.
        QCOMPARE(m_menu->windowTitle(), QStringLiteral(" Velmora - Riepilogo Accessi"));
        QVERIFY(!ProgramFixture::startMenu()->isVisible());
        QCOMPARE(edit(QStringLiteral("txtAnno"))->text(), QStringLiteral("2026"));
        QCOMPARE(edit(QStringLiteral("txtAnno"))->maxLength(), 4);
        QCOMPARE(edit(QStringLiteral("txtTipologia"))->maxLength(), 30);
        QCOMPARE(label(m_menu, QStringLiteral("lblAnnoInizio")), QStringLiteral("2026"));
        QCOMPARE(label(m_menu, QStringLiteral("lblAnnoFine")), QStringLiteral("2026"));
        QCOMPARE(focusName(m_menu), QStringLiteral("txtTipologia"));
        // An empty current text together with the filled lists checked below means that the
        // choices are loaded but none is selected.
        for (const char *name : {"txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine"})
            QCOMPARE(combo(QLatin1String(name))->currentText(), QString());
        QCOMPARE(combo(QStringLiteral("txtGiornoInizio"))->count(), 31);
        QCOMPARE(combo(QStringLiteral("txtGiornoInizio"))->itemText(0), QStringLiteral("01"));
        QCOMPARE(combo(QStringLiteral("txtMeseFine"))->itemText(11), QStringLiteral("Dicembre"));
        QVERIFY(!control<QLabel>(m_menu, QStringLiteral("lblAttendere"))->isVisible());
    }

    void theYearFollowsTheYearField()
    {
        QLineEdit *year = edit(QStringLiteral("txtAnno"));
        year->clear();
        // Six keys are typed and only the digits 2, 0, 2 and 5 arrive. Both year labels beside the
        // interval must show the new year at once, before Enter is pressed.
        QTest::keyClicks(year, QStringLiteral("2x02-5"));
        QCOMPARE(year->text(), QStringLiteral("2025"));
        QCOMPARE(label(m_menu, QStringLiteral("lblAnnoInizio")), QStringLiteral("2025"));
        QCOMPARE(label(m_menu, QStringLiteral("lblAnnoFine")), QStringLiteral("2025"));
        QTest::keyClick(year, Qt::Key_Return);
        QCOMPARE(focusName(m_menu), QStringLiteral("txtTipologia"));
    }

    void combosAreChosenNotTyped()
    {
        QComboBox *day = combo(QStringLiteral("txtGiornoInizio"));
        day->setFocus();
        // A plain combo box would jump to an entry starting with the typed character and would
        // move on with the Down key. Here both keys must leave the selection at -1.
        QTest::keyClicks(day, QStringLiteral("1"));
        QCOMPARE(day->currentIndex(), -1);
        QTest::keyClick(day, Qt::Key_Down);
        QCOMPARE(day->currentIndex(), -1);
        // Row 4 is day 05. Backspace takes the choice back, which is the way to return to "nothing
        // chosen" from the keyboard.
        day->setCurrentIndex(4);
        QTest::keyClick(day, Qt::Key_Backspace);
        QCOMPARE(day->currentText(), QString());
        const char *const order[] = {"txtMeseInizio", "txtGiornoFine", "txtMeseFine", "btnVisualizza"};
        // Each key goes to whichever widget has the focus at that moment, so the four presses form
        // one chain from the start day to the button. A single wrong step makes the later ones
        // fail too.
        for (const char *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(focusName(m_menu), QString::fromLatin1(next));
        }
    }

    // Each row passes the checks that come before the one it is named after, so the single
    // expected message also proves the order of the checks.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<int>>("interval"); // start day, month, end day, month; 0 = not chosen
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The message kind travels through the table as an int and is cast back in the test.
        const int warning = int(MessageKind::Warning);
        const int plain = int(MessageKind::Plain);
        QTest::newRow("2 year of three digits")
            << "202" << QList<int>{1, 1, 31, 12} << warning << kFourDigits << "txtAnno";
        // All four lists are empty, yet only the start day may be reported: checking stops at the
        // first problem.
        QTest::newRow("3 no start day")
            << "2026" << QList<int>{0, 0, 0, 0} << warning
            << "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."
            << "txtGiornoInizio";
        QTest::newRow("4 no start month")
            << "2026" << QList<int>{1, 0, 0, 0} << warning
            << "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."
            << "txtMeseInizio";
        // The end month is chosen here and the end day is not, so the message must come from the
        // day alone.
        QTest::newRow("5 no end day")
            << "2026" << QList<int>{1, 1, 0, 12} << warning
            << "Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata."
            << "txtGiornoFine";
        QTest::newRow("6 no end month")
            << "2026" << QList<int>{1, 1, 31, 0} << warning
            << "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."
            << "txtMeseFine";
        // April has 30 days. The lists offer 31 for any month, so such a date can be chosen and
        // has to be caught afterwards.
        QTest::newRow("7 start date does not exist")
            << "2026" << QList<int>{31, 4, 31, 12} << plain
            << "Attenzione: la data 31/04/2026 di inizio intervallo non esiste.\n\r\n\r" + kNoDate << "txtGiornoInizio";
        // 2026 is not a leap year, so 29 February is refused as a date before the two ends are
        // compared.
        QTest::newRow("8 end date does not exist")
            << "2026" << QList<int>{1, 1, 29, 2} << plain
            << "Attenzione: la data 29/02/2026 di fine intervallo non esiste.\n\r\n\r" + kNoDate << "txtGiornoFine";
        // In 2024 the 29th of February exists, so the date check passes and the comparison is
        // reached: 01/03/2024 lies after 29/02/2024. The same day and month with 2026 would stop
        // one check earlier.
        QTest::newRow("9 a leap day exists, the interval is checked")
            << "2024" << QList<int>{1, 3, 29, 2} << plain
            << "Attenzione: la data di fine intervallo (29/02/2024) non può "
               "essere anteriore a quella di inizio intervallo (01/03/2024).\n\r\n\r"
               "Per poter visualizzare il riepilogo è necessario indicare un "
               "intervallo di tempo valido."
            << "btnVisualizza";
        // Both dates exist, but 10/12 is after 05/01 of the same year. The message names the end
        // date first, and the focus is expected on the button, not on one of the lists.
        QTest::newRow("9 start after end") << "2026" << QList<int>{10, 12, 5, 1} << plain
                                           << "Attenzione: la data di fine intervallo (05/01/2026) non può "
                                              "essere anteriore a quella di inizio intervallo (10/12/2026).\n\r\n\r"
                                              "Per poter visualizzare il riepilogo è necessario indicare un "
                                              "intervallo di tempo valido."
                                           << "btnVisualizza";
    }

    void checksInOrder()
    {
        QFETCH(QString, year);
        QFETCH(QList<int>, interval);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        edit(QStringLiteral("txtAnno"))->setText(year);
        const char *const combos[] = {"txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine"};
        // The 0 of the table becomes row -1, the state of a list in which nothing was chosen.
        for (int i = 0; i < 4; ++i)
            combo(QLatin1String(combos[i]))->setCurrentIndex(interval.at(i) - 1);
        // No summary window may open: a timer would find it and fail.
        click(m_menu, QStringLiteral("btnVisualizza"));
        // Compares the whole list of messages, so a second message after the right one would fail
        // as well.
        QCOMPARE(Messages::takeShown(), said(MessageKind(kind), message));
        QCOMPARE(focusName(m_menu), focus);
        QVERIFY(!control<QLabel>(m_menu, QStringLiteral("lblAttendere"))->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void wholeYearIncludesItsLastDay()
    {
        // The register of 2025 written next holds an entry dated 02/01/2026, inside the interval.
        // If the file were picked by date instead of by the year field, VERDI ANNA would be
        // listed.
        writeRegister();
        // Another year's register, which this summary must not read.
        QVERIFY(m_area->append(QStringLiteral("2025.vis"), accessLayout(),
                               {access(QStringLiteral("02/01/2026"), QStringLiteral("VERDI ANNA"))}));
        chooseInterval(1, 1, 31, 12);
        bool looked = false;
        showSummary([&](QWidget *window) {
            looked = true;
            QCOMPARE(window->windowTitle(), QStringLiteral(" Velmora - Riepilogo Accessi"));
            // In file order; the entry dated 31/02 cannot be read as a date and is left out.
            QCOMPARE(names(window), (QStringList{"ROSSI MARIO@01/01/2026", "BIANCHI LUCA@05/01/2026", "@10/12/2026",
                                                 "ROSSI MARIO@31/12/2026"}));
            // Five entries were written and the one with the impossible date is dropped, which
            // leaves 4. The total therefore counts listed accesses, not records in the file.
            QCOMPARE(label(window, QStringLiteral("lblTotCosti")), QStringLiteral("4"));
            QCOMPARE(label(window, QStringLiteral("lblIntervallo")),
                     QStringLiteral("Dal   01/01/2026   al   31/12/2026"));
            // With no filter typed, the title says that all shooters are included.
            QCOMPARE(label(window, QStringLiteral("titTipologia")), QStringLiteral("Tutti i tiratori"));
            QCOMPARE(label(window, QStringLiteral("lblTipologia")), QStringLiteral("Tiratore:"));
            QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("txtTrova"));
        });
        // A failed check inside the callback leaves only the callback; this line covers the other
        // case, in which the window never opened.
        QVERIFY(looked);
        QVERIFY(!control<QLabel>(m_menu, QStringLiteral("lblAttendere"))->isVisible());
        // The unreadable date is skipped silently: no message tells the user about it.
        QVERIFY(Messages::takeShown().isEmpty());
    }

    // The summary window opened with a request of its own, over an owner that has none of the
    // request screen's controls: the year names the register, the interval and filter choose in it.
    void summaryWindowTakesItsRequest_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("listed");
        // Of the five entries two lie in December. The one of 10/12 has no name and fails the
        // filter "rossi", which leaves 31/12.
        QTest::newRow("the year's register") << "2026" << true << QStringList{"ROSSI MARIO@31/12/2026"};
        QTest::newRow("a year that names no register") << "26" << false << QStringList{};
    }
    void summaryWindowTakesItsRequest()
    {
        QFETCH(QString, year);
        QFETCH(bool, read);
        QFETCH(QStringList, listed);
        writeRegister();
        // A bare widget with no child controls. The summary would fail here if it read year,
        // interval or filter from its owner instead of from the request.
        QWidget owner;
        QStringList shown;
        QString interval;
        // Closes the window whatever happens, so an unread register cannot leave it open.
        whenModalOpens([&](QWidget *window) {
            if (!window) return;
            shown = names(window);
            interval = label(window, QStringLiteral("lblIntervallo"));
        });
        const RiepilogoRequest request{year, {QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("rossi")}};
        // The return value tells whether the register could be read. For the year "26" it is false
        // and the list stays empty.
        QCOMPARE(openRiepilogo(&owner, request), read);
        QCOMPARE(shown, listed);
        // Without a register there may be no window, so the interval text is checked only when one
        // was read.
        if (read) QCOMPARE(interval, QStringLiteral("Dal   01/12/2026   al   31/12/2026"));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("interval");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("small letters find capitals")
            << "rossi" << QList<int>{1, 1, 31, 12} << QStringList{"ROSSI MARIO@01/01/2026", "ROSSI MARIO@31/12/2026"}
            << "rossi";
        // A filter of blanks only counts as no filter: the unnamed entry is listed too and the
        // title is the one for all shooters.
        QTest::newRow("blanks list every access once")
            << "   " << QList<int>{1, 1, 31, 12}
            << QStringList{"ROSSI MARIO@01/01/2026", "BIANCHI LUCA@05/01/2026", "@10/12/2026", "ROSSI MARIO@31/12/2026"}
            << "Tutti i tiratori";
        // The two expected entries lie exactly on the first and the last day of the interval, so
        // both limits are included.
        QTest::newRow("days, not text: 05/01 is not after 10/12")
            << "" << QList<int>{10, 12, 31, 12} << QStringList{"@10/12/2026", "ROSSI MARIO@31/12/2026"}
            << "Tutti i tiratori";
        // Start and end may be the same day; the interval then covers that one day.
        QTest::newRow("one day") << "" << QList<int>{5, 1, 5, 1} << QStringList{"BIANCHI LUCA@05/01/2026"}
                                 << "Tutti i tiratori";
        // No match is not an error. The window still opens, with a total of 0 and the filter as
        // its title.
        QTest::newRow("no match") << "verdi" << QList<int>{1, 1, 31, 12} << QStringList{} << "verdi";
    }

    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, interval);
        QFETCH(QStringList, listed);
        QFETCH(QString, shown);
        writeRegister();
        typeFilter(filter);
        chooseInterval(interval[0], interval[1], interval[2], interval[3]);
        bool looked = false;
        showSummary([&](QWidget *window) {
            looked = true;
            QCOMPARE(names(window), listed);
            // The total must agree with the rows shown in each case, including the empty one.
            QCOMPARE(label(window, QStringLiteral("lblTotCosti")), QString::number(listed.size()));
            QCOMPARE(label(window, QStringLiteral("titTipologia")), shown);
        });
        QVERIFY(looked);
        // The filter survives the request; the dates do not survive leaving the screen.
        QCOMPARE(edit(QStringLiteral("txtTipologia"))->text(), filter);
    }

    void aMissingRegisterGivesAnEmptySummary()
    {
        // Nothing wrote a register for 1999, so the file does not exist when the button is
        // pressed.
        edit(QStringLiteral("txtAnno"))->setText(QStringLiteral("1999"));
        typeFilter(QStringLiteral("rossi"));
        chooseInterval(1, 1, 31, 12);
        bool looked = false;
        showSummary([&](QWidget *window) {
            looked = true;
            QVERIFY(shownLines(window).isEmpty());
            QCOMPARE(label(window, QStringLiteral("lblTotCosti")), QStringLiteral("0"));
            // The typed filter "rossi" does not appear in the title here. That differs from an
            // existing register with no match, where the title keeps the filter.
            QCOMPARE(label(window, QStringLiteral("titTipologia")), QStringLiteral("- - -"));
            click(window, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kEmptySummary));
            // An empty list means that the print dialog was never reached: the warning came before
            // it.
            QCOMPARE(Dialogs::takePresetCopies(), QList<int>{});
        });
        QVERIFY(looked);
        // Asking for the summary creates the missing register file, so a file for 1999 is there
        // afterwards.
        QVERIFY(QFile::exists(m_area->path(QStringLiteral("1999.vis"))));
    }

    void anUnreadableRegisterIsReported()
    {
        // A directory with the register's name makes opening it as a file fail on any platform,
        // without touching permissions.
        QVERIFY(QDir(m_area->path(QString())).mkdir(QStringLiteral("2026.vis")));
        chooseInterval(1, 1, 31, 12);
        click(m_menu, QStringLiteral("btnVisualizza"));
        // Retries for a few seconds, so a window that is still closing has time to go.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Plain, QStringLiteral("Attenzione: il file di archivio non risulta accessibile.")));
        // The waiting label must be hidden again on the failure path as well, or the screen would
        // seem to be working on.
        QVERIFY(!control<QLabel>(m_menu, QStringLiteral("lblAttendere"))->isVisible());
    }

    void noDoubleClickAndEnterStaysInTheFindField()
    {
        writeRegister();
        chooseInterval(1, 1, 31, 12);
        bool looked = false;
        showSummary([&](QWidget *window) {
            looked = true;
            // Processing the pending events afterwards gives a delayed reaction to the double
            // click the chance to run before the window is checked.
            doubleClickLine(window, 0);
            QCoreApplication::processEvents();
            QVERIFY(window->isVisible());
            QCOMPARE(shownLines(window).size(), 4);
            QLineEdit *find = window->findChild<QLineEdit *>(QStringLiteral("txtTrova"));
            find->setFocus();
            QTest::keyClicks(find, QStringLiteral("bianchi"));
            // Enter must leave the focus in the field. The search itself is started by the button:
            // "bianchi" then selects row 1, the second entry in file order.
            QTest::keyClick(find, Qt::Key_Return);
            QCOMPARE(window->focusWidget(), find);
            click(window, QStringLiteral("btnTrova"));
            QCOMPARE(selectedRow(window), 1);
            click(window, QStringLiteral("btnEsci"));
            QVERIFY(!window->isVisible());
        });
        QVERIFY(looked);
        QVERIFY(m_menu->isVisible());
    }

    void printEndsWithSeparatorIntervalAndTotal()
    {
        writeRegister();
        typeFilter(QStringLiteral("rossi"));
        chooseInterval(1, 1, 31, 12);
        const QString pdf = m_area->path(QStringLiteral("riepilogo.pdf"));
        QStringList lines;
        showSummary([&](QWidget *window) {
            lines = shownLines(window);
            // The confirmation and the printer are queued first, because both are asked for while
            // the click is being handled.
            Messages::queueAnswer(true);
            Dialogs::queuePdfPrinter(pdf);
            click(window, QStringLiteral("btnStampa"));
        });
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Confirmation, QStringLiteral("Si vuole stampare il presente riepilogo?")));
        // Checked before lines.at(0) and lines.at(1) are used further down.
        QCOMPARE(lines.size(), 2);
        // Compatibility forms: the font writes "ff" as one ligature glyph.
        QString text;
        VELMORA_READ_PDF(text, readPdfText(pdf));
        text = text.normalized(QString::NormalizationForm_KC);
        QStringList printed;
        // Blank lines are dropped and column padding is collapsed, since the text taken from a PDF
        // need not keep the spacing of the screen.
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) printed.append(line.simplified());
        const QStringList expectedTail{
            lines.at(0).simplified(),
            lines.at(1).simplified(),
            kSeparator,
            QStringLiteral("INTERVALLO SELEZIONATO: Dal 01/01/2026 al 31/12/2026"),
            QStringLiteral("TOTALE ACCESSI: 2"),
        };
        // Guards the indexed access below: one heading, two entries, separator, interval, total
        // and the closing line make 7.
        QVERIFY2(printed.size() >= 7, qPrintable(text));
        QCOMPARE(printed.first(), QStringLiteral("Accessi al poligono effettuati da rossi"));
        QCOMPARE(printed.mid(1, 5), expectedTail);
        // Only the beginning is compared. Its date is the fixed one of the fixture.
        QVERIFY(printed.at(6).startsWith(QStringLiteral("Stampa eseguita in data 05/03/2026")));
    }

    void printDeclinedPrintsNothing()
    {
        writeRegister();
        chooseInterval(1, 1, 31, 12);
        showSummary([&](QWidget *window) {
            Messages::queueAnswer(false);
            click(window, QStringLiteral("btnStampa"));
        });
        // The single message is the question itself. With "no" as the answer, nothing more may be
        // said and no print dialog may open.
        QCOMPARE(Messages::takeShown().size(), 1);
        QCOMPARE(Dialogs::takePresetCopies(), QList<int>{});
    }

    void exitReturnsToTheStartMenuAndDatesStartEmptyAgain()
    {
        chooseInterval(1, 1, 31, 12);
        typeFilter(QStringLiteral("rossi"));
        click(m_menu, QStringLiteral("btnEsci"));
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_menu->isVisible());
        QVERIFY(ProgramFixture::openTile(QStringLiteral("04"), QStringLiteral("TfrmMenuRiepilogo")));
        // The screen is reopened without a new lookup, so m_menu has to stay valid after leaving.
        // The filter survives leaving, while the end month is back at "nothing chosen".
        QCOMPARE(combo(QStringLiteral("txtMeseFine"))->currentIndex(), -1);
        QCOMPARE(edit(QStringLiteral("txtTipologia"))->text(), QStringLiteral("rossi"));
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc include below it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestRiepilogo)
#include "tst_riepilogo.moc"
