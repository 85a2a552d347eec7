// TfrmMunizioni as the operator meets it: a Carico from the year menu with the calibre list and a
// new calibre, a Rettifica of a movement, the running balance from last year's closing one, and
// the Scarico from the register card tied to the saved visit on view, with a balance below zero
// said when it happens.
#include "support/CardScreens.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "records/RecordLayout.h"
#include "register/AmmunitionMovements.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace velmora;
using namespace velmora::test;

namespace {
// The one movement of 2025, so that year closes at 100 rounds of 9x21. The balances expected in
// 2026 start from it: 100 + 200 - 30 = 270 in the Carico test, 100 - 60 - 50 = -10 in the Scarico
// one. Changing the quantity here shifts them all.
AmmunitionMovement lastYearsCarico()
{
    AmmunitionMovement m;
    m.kind = MovementKind::Carico;
    m.date = QDate(2025, 11, 3);
    m.time = QStringLiteral("09:00");
    m.calibre = QStringLiteral("9x21");
    m.quantity = 100;
    m.supplier = QStringLiteral("Armeria Rossi");
    m.document = QStringLiteral("DDT 1");
    return m;
}

// Fills the fields of a Carico except the date, which stays as the window proposes it unless the
// caller sets txtData. setEditText works on an editable combo box, so this helper suits the window
// opened from the year menu and not the one opened from a register card, whose list cannot be
// edited.
void typeCarico(QWidget *w, const QString &calibre, const QString &rounds, const QString &supplier,
                const QString &document)
{
    control<QComboBox>(w, QStringLiteral("cboCalibro"))->setEditText(calibre);
    control<QLineEdit>(w, QStringLiteral("txtQuantita"))->setText(rounds);
    control<QLineEdit>(w, QStringLiteral("txtFornitore"))->setText(supplier);
    control<QLineEdit>(w, QStringLiteral("txtDocumento"))->setText(document);
}

// The list as shown: each row's number, movement, calibre, rounds and balance.
QStringList rowsOf(QWidget *w)
{
    QStringList rows;
    auto *list = control<QTreeWidget>(w, QStringLiteral("lstMovimenti"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // Column 1 is left out of the joined text. A calibre may hold a space of its own, as in "2
        // Carico .22 LR +500 500", so rows are compared whole and never split again.
        rows.append(QStringList{item->text(0), item->text(2), item->text(3), item->text(4), item->text(5)}.join(
            QLatin1Char(' ')));
    }
    return rows;
}

// Finds the row by the number shown in column 0, whatever the order of the list. When no row has
// that number the current row stays as it was, and a following click on btnRettifica would act on
// that one.
void selectMovement(QWidget *w, qint64 number)
{
    auto *list = control<QTreeWidget>(w, QStringLiteral("lstMovimenti"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QString::number(number)) list->setCurrentItem(list->topLevelItem(i));
}
} // namespace

// Drives the real window and then reads the movement file back, so both what is shown and what is
// stored are checked. Messages and answers pass through queues: an answer is queued before the
// click that needs it, and the messages are taken right after the click, or they would be counted
// with those of the next step.
class TestMunizioni : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so no movement
    // stored by one test reaches the next.
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        // Numbers start at 1 in each year's file: this movement is number 1 of 2025, and the first
        // one stored in 2026 is expected to be number 1 again.
        QCOMPARE(appendMovement(m_program->folder(), 2025, lastYearsCarico()).number, 1);
        QVERIFY(ProgramFixture::logIn());
    }
    void cleanup() { m_program.reset(); }

    void caricoAndRettifica()
    {
        // The year menu has to be open first, because openFromMenu looks it up among the program's
        // screens.
        QVERIFY(ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro")));
        // VELMORA_SCREENSHOTS=<folder> keeps pictures of the year menu and the window, as the README
        // shows them.
        const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!shots.isEmpty()) {
            // The offscreen screen is smaller than the menu's panel: the picture is taken at the
            // panel's size.
            QWidget *menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
            // The maximized state is dropped before the resize so that the panel's size takes
            // effect, and put back after the picture so that the rest of the test runs on the menu
            // as it was opened.
            menu->setWindowState(Qt::WindowNoState);
            menu->resize(996, 692);
            QVERIFY(menu->grab().save(QDir(shots).filePath(QStringLiteral("menuregistro.png"))));
            menu->setWindowState(Qt::WindowMaximized);
        }
        // A check that fails inside the lambda returns from the lambda, not from the test
        // function; the checks of the stored file below it are reached all the same.
        openFromMenu([&](QWidget *w) {
            QCOMPARE(textOf(w, QStringLiteral("txtData")), QStringLiteral("15/03/2026"));
            auto *calibres = control<QComboBox>(w, QStringLiteral("cboCalibro"));
            QCOMPARE(calibres->count(), 1);
            QCOMPARE(calibres->itemText(0), QStringLiteral("9x21"));
            // Last year's closing balance, with nothing moved yet this year.
            QCOMPARE(textOf(w, QStringLiteral("lblSaldi")), QStringLiteral("Saldi: 9x21: 100"));

            // Another spelling of a calibre of the list is that calibre: no question.
            typeCarico(w, QStringLiteral("9 X 21"), QStringLiteral("200"), QStringLiteral("Armeria Bianchi"),
                       QStringLiteral("Fattura 12"));
            // The quantity is emptied once the Carico is stored, which is what the empty
            // txtQuantita shows. The stored calibre, read back at the end, is 9x21 as the list
            // spells it and not "9 X 21" as typed.
            click(w, QStringLiteral("btnCarico"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            QCOMPARE(textOf(w, QStringLiteral("txtQuantita")), QString());

            // A new calibre is asked about; a No records nothing.
            typeCarico(w, QStringLiteral(".22 LR"), QStringLiteral("500"), QStringLiteral("Armeria Bianchi"),
                       QStringLiteral("Fattura 13"));
            // Queued before the click, since the question is asked and answered while the click is
            // being handled.
            Messages::queueAnswer(false);
            click(w, QStringLiteral("btnCarico"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Confirmation, QStringLiteral("Il calibro \".22 LR\" non è nell'elenco dei "
                                                                    "calibri del poligono. Aggiungerlo?")));
            // The single row is the Carico of 200 rounds; the refused one left no row.
            QCOMPARE(rowsOf(w).size(), 1);
            Messages::queueAnswer(true);
            // The fields are not typed again: a No keeps them as they were. The question comes a
            // second time because the No did not add the calibre to the list either.
            click(w, QStringLiteral("btnCarico"));
            QCOMPARE(Messages::takeShown().size(), 1);
            // The same combo box, fetched before the Carico, now holds the new calibre: the list
            // is brought up to date without reopening the window.
            QCOMPARE(calibres->count(), 2);

            // A Rettifica of part of the first Carico: a counter-movement, the Carico untouched.
            selectMovement(w, 1);
            Dialogs::queueInput(QStringLiteral("30"));
            click(w, QStringLiteral("btnRettifica"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            // The balance runs per calibre: 9x21 goes 100 + 200 = 300 and then 300 - 30 = 270,
            // while .22 LR starts from nothing and stands at 500. Row 1 still shows +200, because
            // a Rettifica is a row of its own.
            QCOMPARE(rowsOf(w),
                     (QStringList{QStringLiteral("1 Carico 9x21 +200 300"), QStringLiteral("2 Carico .22 LR +500 500"),
                                  QStringLiteral("3 Rettifica 9x21 -30 270")}));
            // More than what is left of it is refused by the file's own check.
            selectMovement(w, 1);
            // Movement 1 brought in 200 rounds and 30 are already corrected, so 170 are left and
            // 171 is the smallest quantity to be refused.
            Dialogs::queueInput(QStringLiteral("171"));
            click(w, QStringLiteral("btnRettifica"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning, movementProblemText(MovementProblem::CorrectedTooMuch)));
            // A Rettifica is not corrected again.
            selectMovement(w, 3);
            // No input is queued here: a Rettifica as the chosen row is refused before the number
            // of rounds is asked.
            click(w, QStringLiteral("btnRettifica"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning, QStringLiteral("Attenzione: scegliere nell'elenco il carico o lo "
                                                               "scarico da rettificare.")));
            // The refused 171 changed nothing, so 9x21 is still at 270. The calibres are not
            // listed in the order they were first moved: .22 LR comes ahead of 9x21.
            QCOMPARE(textOf(w, QStringLiteral("lblSaldi")), QStringLiteral("Saldi: .22 LR: 500 · 9x21: 270"));
            if (!shots.isEmpty()) QVERIFY(w->grab().save(QDir(shots).filePath(QStringLiteral("munizioni.png"))));
            click(w, QStringLiteral("btnChiudi"));
        });

        // Read from the file rather than from the window. Three movements and no more: the Carico
        // answered with No and the two refused corrections were not written.
        const MovementsRead read = readMovements(m_program->folder(), 2026);
        QCOMPARE(read.movements.size(), 3);
        QCOMPARE(read.movements.at(0).calibre, QStringLiteral("9x21"));
        QCOMPARE(read.movements.at(0).supplier, QStringLiteral("Armeria Bianchi"));
        QCOMPARE(read.movements.at(0).document, QStringLiteral("Fattura 12"));
        // The link to the corrected movement is its number, and the quantity is stored without a
        // sign: 30 in the file, -30 in the list.
        QCOMPARE(read.movements.at(2).corrects, 1);
        QCOMPARE(read.movements.at(2).quantity, 30);
    }

    // Each row spoils one field and keeps the others valid, so the message can come from that
    // field alone. An empty quantity and a zero one give the same message.
    void caricoRefusals_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rounds");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("message");
        QTest::newRow("no rounds") << "15/03/2026"
                                   << ""
                                   << "A" << movementProblemText(MovementProblem::Quantity);
        QTest::newRow("zero rounds") << "15/03/2026"
                                     << "0"
                                     << "A" << movementProblemText(MovementProblem::Quantity);
        // The date is a real one, but the window is opened for 2026 and 31/12/2025 falls one day
        // before that year.
        QTest::newRow("last year") << "31/12/2025"
                                   << "10"
                                   << "A" << movementProblemText(MovementProblem::Date);
        QTest::newRow("no supplier") << "15/03/2026"
                                     << "10"
                                     << "" << movementProblemText(MovementProblem::Supplier);
    }
    void caricoRefusals()
    {
        QFETCH(QString, date);
        QFETCH(QString, rounds);
        QFETCH(QString, supplier);
        QFETCH(QString, message);
        QVERIFY(ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro")));
        openFromMenu([&](QWidget *w) {
            control<QLineEdit>(w, QStringLiteral("txtData"))->setText(date);
            // 9x21 is already in the list, so no question about a new calibre can come before the
            // refusal.
            typeCarico(w, QStringLiteral("9x21"), rounds, supplier, QStringLiteral("DDT 2"));
            click(w, QStringLiteral("btnCarico"));
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, message));
            click(w, QStringLiteral("btnChiudi"));
        });
        // The year's file is not there until a movement is stored; a refused Carico must not leave
        // an empty one behind.
        QVERIFY(!QFileInfo::exists(m_program->path(QStringLiteral("2026.mun"))));
    }

    // From the register card: refused on a new card, tied to the stored visit otherwise.
    void scaricoFromTheRegisterCard()
    {
        QVERIFY(m_program->append(
            QStringLiteral("2026.vis"), accessLayout(),
            {{{"DataEnt", "14/03/2026"}, {"OraEnt", "09:30"}, {"NumScheda", "7/2026"}, {"Tiratore", "Verdi Anna"}}}));
        // Opened after the visit is stored, and on a new card: that is why the first click on
        // cmdMunizioni is refused, and why cmdPrimo is needed to bring the stored visit on view.
        QWidget *registro = openRegister(QStringLiteral("2026"));
        QVERIFY(registro);
        click(registro, QStringLiteral("cmdMunizioni"));
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Warning, QStringLiteral("Attenzione: salvare prima la scheda.")));

        click(registro, QStringLiteral("cmdPrimo"));
        // An unsaved edit of the shooter does not reach the movement: the stored visit does.
        control<QLineEdit>(registro, QStringLiteral("txtTiratore"))->setText(QStringLiteral("Altro Nome"));
        // Registered here, run by the click on cmdMunizioni further down, which is what opens the
        // window.
        whenOpen(QStringLiteral("TfrmMunizioni"), [&](QWidget *w) {
            QCOMPARE(textOf(w, QStringLiteral("txtData")), QStringLiteral("14/03/2026"));
            QVERIFY(control<QLineEdit>(w, QStringLiteral("txtData"))->isReadOnly());
            // A null pointer means that the window has no such control: opened from a card it
            // offers the Scarico and neither of the other two movements.
            QVERIFY(!control<QWidget>(w, QStringLiteral("btnCarico")));
            QVERIFY(!control<QWidget>(w, QStringLiteral("btnRettifica")));
            auto *calibres = control<QComboBox>(w, QStringLiteral("cboCalibro"));
            QVERIFY(!calibres->isEditable());
            QCOMPARE(calibres->currentText(), QStringLiteral("9x21"));
            control<QLineEdit>(w, QStringLiteral("txtQuantita"))->setText(QStringLiteral("60"));
            // 100 - 60 leaves 40, so nothing is said. The next 50 take the balance to -10.
            click(w, QStringLiteral("btnScarico"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            control<QLineEdit>(w, QStringLiteral("txtQuantita"))->setText(QStringLiteral("50"));
            click(w, QStringLiteral("btnScarico"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning, QStringLiteral("Attenzione: dopo il movimento n. 2 il saldo del "
                                                               "calibro 9x21 è sotto zero (-10 colpi). Controllare i "
                                                               "carichi e gli scarichi registrati.")));
            QVERIFY(textOf(w, QStringLiteral("lblSaldi")).contains(QStringLiteral("Saldo sotto zero: 9x21.")));
            // The Scarico that went below zero is in the list as well: the warning follows the
            // recording and does not prevent it.
            QCOMPARE(rowsOf(w),
                     (QStringList{QStringLiteral("1 Scarico 9x21 -60 40"), QStringLiteral("2 Scarico 9x21 -50 -10")}));
            click(w, QStringLiteral("btnChiudi"));
        });
        click(registro, QStringLiteral("cmdMunizioni"));

        const MovementsRead read = readMovements(m_program->folder(), 2026);
        QCOMPARE(read.movements.size(), 2);
        // The movement carries the year and position of the visit together with its card number,
        // date and shooter. Verdi Anna, and not Altro Nome, shows that these were taken from the
        // stored record.
        const AmmunitionMovement &m = read.movements.at(0);
        QCOMPARE(m.kind, MovementKind::Scarico);
        QCOMPARE(m.date, QDate(2026, 3, 14));
        QCOMPARE(m.visitYear, 2026);
        QCOMPARE(m.visitPosition, 1);
        QCOMPARE(m.cardNumber, QStringLiteral("7/2026"));
        QCOMPARE(m.shooter, QStringLiteral("Verdi Anna"));
    }

private:
    // Sets the year in the menu and opens the window for it. The drive function is registered
    // before the click, because the window opens during the click and has to find its driver
    // waiting.
    static void openFromMenu(std::function<void(QWidget *)> drive)
    {
        QWidget *menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
        control<QLineEdit>(menu, QStringLiteral("txtAnnoFatture"))->setText(QStringLiteral("2026"));
        whenOpen(QStringLiteral("TfrmMunizioni"), std::move(drive));
        click(menu, QStringLiteral("btnMunizioni"));
    }

    std::unique_ptr<ProgramFixture> m_program;
};

QTEST_MAIN(TestMunizioni)
#include "tst_munizioni.moc"
