// The lists and searches opened from the real card screens of the program, as the operator does.

#include "ListWindowTest.h"
#include "support/CardScreens.h"

using namespace velmora;
using namespace velmora::test;

namespace {
// Meant for a whenOpen handler: line counts the results from 0. The findChild result is used
// unchecked, so filter has to name a QLineEdit that the window has.
void search(QWidget *window, const QString &filter, const QString &text, int line)
{
    window->findChild<QLineEdit *>(filter)->setText(text);
    click(window, QStringLiteral("btnCerca"));
    doubleClickLine(window, line);
}

using Controls = QMap<QString, QString>;

// What every named edit, check box and label of the screen shows, the windows it owns left out,
// and the status line too, which follows the mouse.
void collectState(QWidget *widget, Controls &state)
{
    // children() gives direct children only, layouts and other non-widgets among them: the cast
    // drops those, and the recursion below reaches nested panels. An owned window is skipped with
    // its contents, which keeps the fields of an open search out of the snapshot.
    for (QObject *child : widget->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isWindow()) continue;
        const QString name = control->objectName();
        // Unnamed controls and panInfo are not recorded themselves, but the walk still goes into
        // their children. The map is keyed by name alone, so of two controls with one name the
        // last visited counts.
        if (!name.isEmpty() && name != QLatin1String("panInfo")) {
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                state.insert(name, edit->text());
            else if (auto *box = qobject_cast<QCheckBox *>(control))
                state.insert(name, box->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear"));
            else if (auto *label = qobject_cast<QLabel *>(control))
                state.insert(name, label->text());
        }
        collectState(control, state);
    }
}

Controls screenState(QWidget *screen)
{
    Controls state;
    collectState(screen, state);
    return state;
}

// Writes a text of its own into every edit of the screen, so that any change shows.
void fillEdits(QWidget *screen)
{
    // findChildren goes through all levels and, unlike collectState, into owned windows too. Each
    // text carries the control's own name, as in "prima txtArma", so a value copied from the wrong
    // field shows as well as a cleared one.
    for (QLineEdit *edit : screen->findChildren<QLineEdit *>())
        if (!edit->objectName().isEmpty()) edit->setText(QStringLiteral("prima ") + edit->objectName());
}
} // namespace

// Each test follows one order: seed the archives, open the screen, register a whenOpen handler for
// the window to come, then click the button that opens it. The handler goes first because the
// lines after the click already read what the choice left on the screen. QtTest calls init and
// cleanup around each test function and each data row, so each starts with a new ProgramFixture.
class TestRealScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_program.reset(); }
    void shooterScreenSearchAndExpiredCards();
    void weaponCardImportsTheOwner();
    void weaponsForSaleShowTheLaterOfIdenticalCards();
    void registerCardImportsShooterAndWeapon();
    void registerDayListLoadsTheCard();
    void chosenCardChangesOnlyWhatTheScreenAsks_data();
    void chosenCardChangesOnlyWhatTheScreenAsks();

private:
    bool openRegister();

    std::unique_ptr<ProgramFixture> m_program;
};

void TestRealScreens::init()
{
    m_program = std::make_unique<ProgramFixture>();
    QVERIFY(ProgramFixture::logIn());
    QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {shooterRossi()}));
    // Cards 1 and 3 share Arma and Calibro and have no Matricola; Segnala and Note tell them
    // apart. Card 2 is the one with a Matricola, so a search for a123 has a single answer.
    QVERIFY(
        m_program->append(kWeaponArchive, weaponLayout(),
                          {
                              {{"Arma", "Glock 17"}, {"Calibro", "9x21"}, {"Segnala", kYes}, {"Note", "prima"}},
                              {{"Arma", "Beretta 92"}, {"Calibro", "9x21"}, {"Matricola", "A123"}, {"Segnala", "No"}},
                              {{"Arma", "Glock 17"}, {"Calibro", "9x21"}, {"Segnala", "No"}, {"Note", "seconda"}},
                          }));
}

bool TestRealScreens::openRegister()
{
    // The test:: prefix is needed: inside the class the plain name finds this member first, which
    // takes no argument.
    return test::openRegister(QStringLiteral("2026")) != nullptr;
}

void TestRealScreens::shooterScreenSearchAndExpiredCards()
{
    // Goes in as card 2, behind Rossi. FineTes is one day before 15/03/2026, the date the
    // fixture's printouts carry, while Studio lies years ahead, so the single line expected below
    // rests on FineTes.
    QVERIFY(m_program->append(kShooterArchive, shooterLayout(),
                              {{{"Tiratore", "Scaduto Ugo"}, {"FineTes", "14/03/2026"}, {"Studio", "01/01/2030"}}}));
    QVERIFY(ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")));
    QWidget *tiratori = ProgramFixture::screen(QStringLiteral("TfrmTiratori"));
    whenOpen(QStringLiteral("TfrmTrovaTiratori"),
             [](QWidget *window) { search(window, QStringLiteral("txtTessera"), QStringLiteral("t-1"), 0); });
    click(tiratori, QStringLiteral("cmdTrova"));
    QCOMPARE(textOf(tiratori, QStringLiteral("lblPosizione")), QStringLiteral("1"));
    QCOMPARE(textOf(tiratori, QStringLiteral("txtTiratore")), QStringLiteral("Rossi Mario"));

    whenOpen(QStringLiteral("TfrmTessereScadute"), [](QWidget *window) {
        // A failing QCOMPARE here returns from the lambda alone; the test function goes on with
        // the checks after the click.
        QCOMPARE(shownLines(window).size(), 1);
        doubleClickLine(window, 0);
    });
    click(tiratori, QStringLiteral("cmdScadute"));
    QCOMPARE(textOf(tiratori, QStringLiteral("lblPosizione")), QStringLiteral("2"));
    QCOMPARE(textOf(tiratori, QStringLiteral("txtFineTes")), QStringLiteral("14/03/2026"));
}

void TestRealScreens::weaponCardImportsTheOwner()
{
    QVERIFY(ProgramFixture::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
    QWidget *armi = ProgramFixture::screen(QStringLiteral("TfrmArmi"));
    control<QLineEdit>(armi, QStringLiteral("txtArma"))->setText(QStringLiteral("Benelli M2"));
    whenOpen(QStringLiteral("TfrmTrovaTiratori"),
             [](QWidget *window) { search(window, QStringLiteral("txtTiratore"), QStringLiteral("rossi"), 0); });
    click(armi, QStringLiteral("impCacciatore"));

    QCOMPARE(textOf(armi, QStringLiteral("txtProprietario")), QStringLiteral("Rossi Mario"));
    QCOMPARE(textOf(armi, QStringLiteral("txtCodFisc")), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(textOf(armi, QStringLiteral("txtRecapito")), QStringLiteral("333 111"));
    QCOMPARE(textOf(armi, QStringLiteral("txtArma")), QStringLiteral("Benelli M2"));
    // Still empty: the owner's data are copied in, but no archive card is loaded, so the shooter's
    // position 1 must not appear here.
    QCOMPARE(textOf(armi, QStringLiteral("lblPosizione")), QString());
}

void TestRealScreens::weaponsForSaleShowTheLaterOfIdenticalCards()
{
    QVERIFY(ProgramFixture::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
    QWidget *armi = ProgramFixture::screen(QStringLiteral("TfrmArmi"));
    whenOpen(QStringLiteral("TfrmArmi_Disponibili"), [](QWidget *window) {
        QCOMPARE(shownLines(window).size(), 1);
        doubleClickLine(window, 0);
    });
    click(armi, QStringLiteral("cmdSegnalati"));

    // Card 1 gave the line, being the only one with Segnala at kYes, yet card 3 stays on the
    // screen: it has the same Arma and Calibro and comes later in the archive. Its own Segnala is
    // No, so chkSegnala must be clear.
    QCOMPARE(textOf(armi, QStringLiteral("lblPosizione")), QStringLiteral("3"));
    QCOMPARE(textOf(armi, QStringLiteral("txtNote")), QStringLiteral("seconda"));
    QVERIFY(!control<QCheckBox>(armi, QStringLiteral("chkSegnala"))->isChecked());
}

void TestRealScreens::registerCardImportsShooterAndWeapon()
{
    QVERIFY(openRegister());
    QWidget *registro = ProgramFixture::screen(QStringLiteral("TfrmRegistro"));
    whenOpen(QStringLiteral("TfrmTrovaTiratori"),
             [](QWidget *window) { search(window, QStringLiteral("txtTessera"), QStringLiteral("t-1"), 0); });
    click(registro, QStringLiteral("impTiratore"));
    // A second import on the same card, so the final loop also checks that taking a weapon leaves
    // the shooter's fields as the first import filled them.
    whenOpen(QStringLiteral("TfrmTrovaArmi"),
             [](QWidget *window) { search(window, QStringLiteral("txtMatricola"), QStringLiteral("a123"), 0); });
    click(registro, QStringLiteral("impArma03"));

    QMap<QString, QString> expected = rossiOnRegisterCard();
    expected.insert(QStringLiteral("txtArma03"), QStringLiteral("Beretta 92 cal. 9x21 matr. A123"));
    // A weapon copied to the wrong number would show in these neighbours. An empty lblPosizione
    // means that no archive card was loaded.
    for (const char *untouched : {"txtArma01", "txtArma02", "txtArma04", "lblPosizione"})
        expected.insert(QString::fromLatin1(untouched), QString());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(textOf(registro, it.key()), it.value());
}

void TestRealScreens::registerDayListLoadsTheCard()
{
    // The first visitor has DataUsc and OraUsc, the second has neither, so the list holds one
    // line. That line is number 0 in the window but position 2 in the register, which keeps the
    // two numberings apart in the checks.
    QVERIFY(m_program->append(QStringLiteral("2026.vis"), accessLayout(),
                              {
                                  {{"Tiratore", "Uscito"},
                                   {"DataEnt", "15/03/2026"},
                                   {"OraEnt", "09:00"},
                                   {"NumScheda", "1/2026"},
                                   {"DataUsc", "15/03/2026"},
                                   {"OraUsc", "11:00"},
                                   {"Pagato", kYes}},
                                  {{"Tiratore", "Dentro"},
                                   {"DataEnt", "15/03/2026"},
                                   {"OraEnt", "09:30"},
                                   {"NumScheda", "2/2026"},
                                   {"Stand", "4"},
                                   {"Pagato", "No"}},
                              }));
    QVERIFY(openRegister());
    QWidget *registro = ProgramFixture::screen(QStringLiteral("TfrmRegistro"));
    whenOpen(QStringLiteral("TfrmNonUsciti"), [](QWidget *window) {
        QCOMPARE(shownLines(window).size(), 1);
        doubleClickLine(window, 0);
    });
    click(registro, QStringLiteral("cmdNonUsciti"));

    QCOMPARE(textOf(registro, QStringLiteral("lblPosizione")), QStringLiteral("2"));
    QCOMPARE(textOf(registro, QStringLiteral("txtTiratore")), QStringLiteral("Dentro"));
    QCOMPARE(textOf(registro, QStringLiteral("txtStand")), QStringLiteral("4"));
    QCOMPARE(textOf(registro, QStringLiteral("txtNumScheda")), QStringLiteral("2/2026"));
}

// A search opened by a button of a card screen copies the chosen card into the fields that button
// stands for, and nothing else on the screen changes; the search's own fields of the same names
// are left alone.
// The shooter imported into a register card, and the check-in strip judging his whole card: the
// fixture's card gives no medical certificate.
namespace {
// screenState records labels too, so the whole-screen comparison would fail without these two.
// registerCardImportsShooterAndWeapon looks up only the names in its own map and can do without
// them.
Controls shooterWithStrip()
{
    Controls controls = rossiOnRegisterCard();
    controls.insert(QStringLiteral("lblStatoLivello"), QStringLiteral("GIALLO"));
    controls.insert(QStringLiteral("lblStatoMotivi"),
                    QStringLiteral("Data di scadenza del certificato medico mancante o non leggibile"));
    return controls;
}
} // namespace

void TestRealScreens::chosenCardChangesOnlyWhatTheScreenAsks_data()
{
    // The values of a row must follow this column order and these types; QtTest turns plain string
    // literals into QString. The changed column holds just the controls that should differ after
    // the import.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Controls>("changed");
    QTest::newRow("weapon card: the owner")
        << "weapons"
        << "impCacciatore"
        << "TfrmTrovaTiratori"
        << "txtTiratore"
        << "rossi m"
        << Controls{{"txtProprietario", "Rossi Mario"}, {"txtCodFisc", "RSSMRA80A01H501U"}, {"txtRecapito", "333 111"}};
    QTest::newRow("register card: the shooter") << "register"
                                                << "impTiratore"
                                                << "TfrmTrovaTiratori"
                                                << "txtTiratore"
                                                << "rossi m" << shooterWithStrip();
    // This row and the next use the same search and the same card, so the button alone decides
    // which field is filled.
    QTest::newRow("register card: weapon 3") << "register"
                                             << "impArma03"
                                             << "TfrmTrovaArmi"
                                             << "txtMatricola"
                                             << "a123" << Controls{{"txtArma03", "Beretta 92 cal. 9x21 matr. A123"}};
    QTest::newRow("register card: weapon 6") << "register"
                                             << "impArma06"
                                             << "TfrmTrovaArmi"
                                             << "txtMatricola"
                                             << "a123" << Controls{{"txtArma06", "Beretta 92 cal. 9x21 matr. A123"}};
}

void TestRealScreens::chosenCardChangesOnlyWhatTheScreenAsks()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, filter);
    QFETCH(QString, text);
    QFETCH(Controls, changed);
    QWidget *owner = openCardScreen(cardScreen(screen));
    QVERIFY(owner);
    // Fill first, then take the snapshot: whatever the screen makes of the texts is already in
    // expected when the row's changes are laid over it.
    fillEdits(owner);
    Controls expected = screenState(owner);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        // Names a control in the row that the screen does not have; insert would quietly add it as
        // a new key.
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        expected.insert(it.key(), it.value());
    }

    // This marker stays if the handler does not reach its last line, so an empty text at the end
    // proves that the field was read.
    QString ownCodFisc = QStringLiteral("<not seen>");
    whenOpen(window, [&](QWidget *search) {
        search->findChild<QLineEdit *>(filter)->setText(text);
        click(search, QStringLiteral("btnCerca"));
        QCOMPARE(shownLines(search).size(), 1);
        doubleClickLine(search, 0);
        ownCodFisc = search->findChild<QLineEdit *>(QStringLiteral("txtCodFisc"))->text();
    });
    click(owner, button);
    QCOMPARE(screenState(owner), expected);
    QCOMPARE(ownCodFisc, QString());
}

QTEST_MAIN(TestRealScreens)
#include "tst_realscreens.moc"
