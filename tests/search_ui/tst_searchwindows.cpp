/*
 * Checks the weapon, shooter and visit searches on their own, with an OwnerScreen in the place of
 * the card screen that opens them. initTestCase writes the three archives once and no test changes
 * them, so the positions and line counts in the data rows hold for the whole run. A test makes an
 * owner, builds or opens a search over it, sets filters and presses btnCerca, then reads, prints
 * or double-clicks the lines found. Where a choice matters, the test compares the owner's fields
 * or the calls its action received. Owners are declared before their searches and so outlive them.
 */
#include "ListWindowTest.h"

#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "search/TrovaArmi.h"
#include "search/TrovaTiratori.h"
#include "search/TrovaVisite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::test;

namespace {
using Controls = QMap<QString, QString>;

// Every edit and label of the owner that the layout names, with lblPosizione.
Controls ownerState(const OwnerScreen &owner)
{
    Controls state;
    const RecordLayout &layout = owner.layout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString control = owner.binding().control(i);
        state.insert(control, owner.field(control));
    }
    state.insert(QStringLiteral("lblPosizione"), owner.field(QStringLiteral("lblPosizione")));
    return state;
}

// Fills every control of the owner with a text of its own, so that any change shows.
void fillOwner(OwnerScreen &owner)
{
    const RecordLayout &layout = owner.layout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString control = owner.binding().control(i);
        owner.setField(control, QStringLiteral("prima ") + control);
    }
    // No archive here has seven cards, so a 7 left in place cannot be taken for the position of a
    // loaded card.
    owner.setField(QStringLiteral("lblPosizione"), QStringLiteral("7"));
}

// Sets the filters in the order of their names, since Controls is a QMap; an empty map searches
// with no filter. Each key has to name a QLineEdit of the window, because findChild is used
// unchecked.
void searchWith(QWidget &window, const Controls &filters)
{
    window.show();
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        window.findChild<QLineEdit *>(it.key())->setText(it.value());
    click(&window, QStringLiteral("btnCerca"));
}

// A name other than the two tested here gives the shooter search, so a misspelt name in a data row
// opens that one; filterPanels compares the window's object name with its row. The default action
// is empty, for tests where a choice should change nothing or no line is chosen.
std::unique_ptr<SearchWindow> makeSearch(const QString &name, QWidget *owner, OpenAction onChosen = {})
{
    if (name == QLatin1String("TfrmTrovaArmi")) return std::make_unique<TfrmTrovaArmi>(owner, std::move(onChosen));
    if (name == QLatin1String("TfrmTrovaVisite")) return std::make_unique<TfrmTrovaVisite>(owner, std::move(onChosen));
    return std::make_unique<TfrmTrovaTiratori>(owner, std::move(onChosen));
}

QString labelText(QWidget *window, const QString &name)
{
    auto *label = window->findChild<QLabel *>(name);
    // A marker instead of a null pointer: a missing label then fails the comparison with a
    // readable value.
    return label ? label->text() : QStringLiteral("<missing>");
}
} // namespace

// One fixture serves the whole class, as QtTest calls initTestCase and cleanupTestCase once each.
// A test that appended a card would shift the counts and positions that the others expect.
class TestSearchWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_program.reset(); }
    void chosenCardGoesToTheRequest_data();
    void chosenCardGoesToTheRequest();
    void identicalLinesLeaveTheLaterCard();
    void visitSearchLooksOnlyAtTheFirstWeapon();
    void filtersAndCounts_data();
    void filtersAndCounts();
    void filterPanels_data();
    void filterPanels();
    void waitNoticeShowsOnPressAndGoesOnClose();
    void searchFailureStaysOnTheFilters();
    void searchPrintsItsTitle_data();
    void searchPrintsItsTitle();
    void openEntryHandsTheChosenCardToItsAction_data();
    void openEntryHandsTheChosenCardToItsAction();

private:
    std::unique_ptr<ProgramFixture> m_program;
    QString m_register;
};

void TestSearchWindows::initTestCase()
{
    m_program = std::make_unique<ProgramFixture>();
    m_register = ArchivePath(QStringLiteral("2026.vis"));
    // Email and Quota are added to the shared card here, and chosenCardGoesToTheRequest_data adds
    // the same values as txtEmail and txtQuota; the two places have to agree.
    Fields rossi = shooterRossi();
    rossi.insert(QStringLiteral("Email"), QStringLiteral("mario@example.it"));
    rossi.insert(QStringLiteral("Quota"), QStringLiteral("50,00"));
    // The archive order is Rossi, Bianchi, Nicolò, so a sorted list can be told from an unsorted
    // one. "rossi" alone would also match Nicolò Rossini, which is why the rows search for "rossi
    // m".
    QVERIFY(appendRecords(ArchivePath(kShooterArchive), shooterLayout(),
                          {
                              rossi,
                              {{"Tiratore", "Bianchi Luca"}, {"Tessera", "T-2"}, {"Ente", "UITS"}},
                              {{"Tiratore", QStringLiteral("Nicolò Rossini")}, {"Tessera", "T-3"}, {"Ente", "FITAV"}},
                          }));
    // Cards 1 and 3 are alike in all but Note. Card 4 has Beretta at the end of its name, so
    // "beretta" finds it and "beretta " with a space does not.
    QVERIFY(appendRecords(ArchivePath(kWeaponArchive), weaponLayout(),
                          {
                              {{"Arma", "Beretta 92"}, {"Calibro", "9x21"}, {"Matricola", "A123"}, {"Note", "prima"}},
                              {{"Arma", "Glock 17"}, {"Calibro", "9x21"}, {"Matricola", "G1"}},
                              {{"Arma", "Beretta 92"}, {"Calibro", "9x21"}, {"Matricola", "A123"}, {"Note", "seconda"}},
                              {{"Arma", "Pistola Beretta"}, {"Calibro", "7,65"}, {"Matricola", "P9"}},
                          }));
    QVERIFY(
        appendRecords(m_register, accessLayout(),
                      {
                          {{"Tiratore", "Rossi Mario"}, {"DataEnt", "14/03/2026"}, {"Arma01", "Glock 17 cal. 9x21"}},
                          {{"Tiratore", "Verdi Anna"},
                           {"DataEnt", "15/03/2026"},
                           {"Arma01", "Beretta 92 cal. 9x21"},
                           {"Arma02", "Glock 17 cal. 9x21"},
                           {"Stand", "3"}},
                      }));
}

// What the opener asks for is all that changes on the card screen: the chosen card shown there,
// or nothing at all. Which fields a copy fills is the opener's own (tst_realscreens).
void TestSearchWindows::chosenCardGoesToTheRequest_data()
{
    // The lines column is the number of results the filters give, loadCard chooses between
    // loadCardOn and an empty action, and changed lists the controls that should then differ. With
    // loadCard false and changed empty, the owner must look just as fillOwner left it.
    QTest::addColumn<QString>("window");
    QTest::addColumn<Controls>("filters");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("loadCard");
    QTest::addColumn<Controls>("changed");
    Controls card = rossiOnRegisterCard();
    card.insert(QStringLiteral("txtEmail"), QStringLiteral("mario@example.it"));
    card.insert(QStringLiteral("txtQuota"), QStringLiteral("50,00"));
    card.insert(QStringLiteral("lblPosizione"), QStringLiteral("1"));
    QTest::newRow("the card on the shooter screen")
        << "TfrmTrovaTiratori" << Controls{{"txtTiratore", "rossi m"}} << 1 << true << card;
    QTest::newRow("no request changes nothing")
        << "TfrmTrovaTiratori" << Controls{{"txtTiratore", "rossi m"}} << 1 << false << Controls{};
    QTest::newRow("no request on a weapon search changes nothing")
        << "TfrmTrovaArmi" << Controls{{"txtArma", "beretta 92"}} << 2 << false << Controls{};
}

void TestSearchWindows::chosenCardGoesToTheRequest()
{
    QFETCH(QString, window);
    QFETCH(Controls, filters);
    QFETCH(int, lines);
    QFETCH(bool, loadCard);
    QFETCH(Controls, changed);
    OwnerScreen owner(shooterLayout(), QString());
    fillOwner(owner);
    // Taken after fillOwner, then overlaid with the row's values; for a loaded card the rest is
    // emptied. A field that the card lacks and that still reads "prima ..." after the load
    // therefore fails the comparison.
    Controls expected = ownerState(owner);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.insert(it.key(), it.value());
    if (loadCard) // LoadCard fills every field of the card, empty ones too
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!changed.contains(it.key())) it.value().clear();

    const std::unique_ptr<SearchWindow> search =
        makeSearch(window, &owner, loadCard ? loadCardOn(&owner) : OpenAction());
    searchWith(*search, filters);
    QCOMPARE(shownLines(search.get()).size(), lines);
    doubleClickLine(search.get(), 0);
    // The close may come later, through the event loop, so this polls for it before the owner is
    // read. The window has to close in the rows without an action too.
    QTRY_VERIFY(!search->isVisible());
    QCOMPARE(ownerState(owner), expected);
    // The window's own fields of the same names are not the target.
    QCOMPARE(search->findChild<QLineEdit *>(QStringLiteral("txtCodFisc"))->text(), QString());
}

void TestSearchWindows::identicalLinesLeaveTheLaterCard()
{
    OwnerScreen owner(weaponLayout(), QString());
    TfrmTrovaArmi search(&owner, loadCardOn(&owner));
    searchWith(search, {{"txtMatricola", "a123"}});
    QCOMPARE(shownLines(&search).size(), 2);
    doubleClickLine(&search, 1);
    QTRY_VERIFY(!search.isVisible());
    // The search finds cards 1 and 3, and the action gets both in that order, as the identical
    // lines row of openEntryHandsTheChosenCardToItsAction records. The second load overwrites the
    // first.
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QStringLiteral("3"));
    QCOMPARE(owner.field(QStringLiteral("txtNote")), QStringLiteral("seconda"));
}

// The register screen's search: over the register open there, the chosen card shown there.
void TestSearchWindows::visitSearchLooksOnlyAtTheFirstWeapon()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_register);
    // Filled by the handler but compared after openTrovaVisite returns, so a failed check ends the
    // test function and not just the lambda.
    QStringList lines;
    QString count;
    whenOpen(QStringLiteral("TfrmTrovaVisite"), [&](QWidget *window) {
        window->findChild<QLineEdit *>(QStringLiteral("txtArma01"))->setText(QStringLiteral("glock"));
        click(window, QStringLiteral("btnCerca"));
        lines = shownLines(window);
        count = labelText(window, QStringLiteral("lblTrovate"));
        doubleClickLine(window, 0);
    });
    openTrovaVisite(&owner);
    // Verdi Anna has her Glock in Arma02, so the filter on txtArma01 passes her over and Rossi's
    // visit is the one line left.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("Rossi Mario")));
    // The weapon and visit searches end this text with a full stop once they have searched. The
    // shooter search does not, and none of the three does before a search.
    QCOMPARE(count, QStringLiteral("Il presente riepilogo contiene 1 schede."));
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    QCOMPARE(owner.field(QStringLiteral("txtArma01")), QStringLiteral("Glock 17 cal. 9x21"));
}

void TestSearchWindows::filtersAndCounts_data()
{
    // The firstColumns lists hold the start of each line in the order shown; filterCount is the
    // number of filters in use, as lblConta gives it.
    QTest::addColumn<QString>("window");
    QTest::addColumn<Controls>("filters");
    QTest::addColumn<QStringList>("firstColumns");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("filterCount");
    QTest::newRow("no filter: every card, sorted")
        << "TfrmTrovaTiratori" << Controls{}
        << QStringList{"Bianchi Luca", QStringLiteral("Nicolò Rossini"), "Rossi Mario"}
        << "Il presente riepilogo contiene 3 schede"
        << "0";
    QTest::newRow("small letters find capitals, inside the text")
        << "TfrmTrovaArmi" << Controls{{"txtArma", "beretta"}}
        << QStringList{"Beretta 92", "Beretta 92", "Pistola Beretta"} << "Il presente riepilogo contiene 3 schede."
        << "1";
    // Cards 1 and 3 pass both filters; Pistola Beretta matches the name but has Calibro 7,65.
    // Capitals in the filter are folded as well: 9X21 finds 9x21.
    QTest::newRow("two filters must both match")
        << "TfrmTrovaArmi" << Controls{{"txtArma", "beretta"}, {"txtCalibro", "9X21"}}
        << QStringList{"Beretta 92", "Beretta 92"} << "Il presente riepilogo contiene 2 schede."
        << "2";
    // The three spaces in txtNote are neither a condition nor counted in lblConta, hence 1. The
    // space after beretta is compared as typed: it matches Beretta 92 and leaves out Pistola
    // Beretta, where nothing follows the name.
    QTest::newRow("blank filter ignored, trailing space kept")
        << "TfrmTrovaArmi" << Controls{{"txtArma", "beretta "}, {"txtNote", "   "}}
        << QStringList{"Beretta 92", "Beretta 92"} << "Il presente riepilogo contiene 2 schede."
        << "1";
    // NICOL would match Nicol in any case, but Ò and ò count as different letters, so the
    // archive's Nicolò Rossini is not found.
    QTest::newRow("accented small letter does not find its capital")
        << "TfrmTrovaTiratori" << Controls{{"txtTiratore", QStringLiteral("NICOLÒ")}} << QStringList{}
        << "Il presente riepilogo contiene 0 schede"
        << "1";
}

void TestSearchWindows::filtersAndCounts()
{
    QFETCH(QString, window);
    QFETCH(Controls, filters);
    QFETCH(QStringList, firstColumns);
    QFETCH(QString, count);
    QFETCH(QString, filterCount);
    OwnerScreen owner(shooterLayout(), QString());
    const std::unique_ptr<SearchWindow> search = makeSearch(window, &owner);
    QCOMPARE(labelText(search.get(), QStringLiteral("lblTrovate")),
             QStringLiteral("Il presente riepilogo contiene 0 schede"));
    searchWith(*search, filters);

    QStringList shown;
    // The first column takes up the first 30 characters of a line; trimming drops its padding.
    for (const QString &line : shownLines(search.get()))
        shown.append(line.left(30).trimmed());
    QCOMPARE(shown, firstColumns);
    QCOMPARE(labelText(search.get(), QStringLiteral("lblTrovate")), count);
    QCOMPARE(labelText(search.get(), QStringLiteral("lblConta")), filterCount);
    QVERIFY(search->findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    // This asks the window and not QApplication: the answer is the child that holds the window's
    // focus even while the window is not active.
    QCOMPARE(search->focusWidget(), search->findChild<QLineEdit *>(QStringLiteral("txtTrova")));
}

void TestSearchWindows::filterPanels_data()
{
    // The lists order, labels and frames run in parallel, in the order Enter walks: index 2 of the
    // weapons row is txtAccessori, labelled "Accessori:" and framed by effCampo09. Frame numbers
    // do not follow that order, so a field moved in one list has to move in all three.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("weapons")
        << "TfrmTrovaArmi"
        << " Trova armi in schedario"
        << QStringList{"txtMunizioni", "txtArma",         "txtAccessori", "txtCalibro", "txtAnno",
                       "txtMatricola", "txtProprietario", "txtCodFisc",   "txtLuogo",   "txtNote"}
        << QStringList{"Tipo arma:",    "Marca e modello:", "Accessori:",           "Calibro:", "Anno:", "Matricola n.",
                       "Proprietario:", "Codice fiscale:",  "Luogo conservazione:", "Note:"}
        << QStringList{"effCampo01", "effCampo02", "effCampo09", "effCampo10", "effCampo05",
                       "effCampo06", "effCampo07", "effCampo08", "effCampo03", "effCampo04"};
    QTest::newRow("shooters") << "TfrmTrovaTiratori"
                              << " Trova schede tiratori in archivio"
                              << QStringList{"txtTiratore", "txtDataNasc", "txtCittadinanza", "txtLuogoNasc",
                                             "txtCodFisc",  "txtGruppo",   "txtTessera",      "txtPorto",
                                             "txtEnte",     "txtNote"}
                              << QStringList{"Cognome e nome:",
                                             "Data di nascita (gg/mm/aaaa):",
                                             "Cittadinanza:",
                                             "Luogo di nascita:",
                                             "Codice fiscale:",
                                             "Gruppo sanguigno:",
                                             "Tessera n.",
                                             "Porto d'armi:",
                                             "Ente sportivo di affiliazione:",
                                             "Note:"}
                              << QStringList{"effCampo01", "effCampo02", "effCampo09", "effCampo10", "effCampo05",
                                             "effCampo06", "effCampo07", "effCampo08", "effCampo03", "effCampo04"};
    QTest::newRow("visits") << "TfrmTrovaVisite"
                            << " Trova accessi tiratori in archivio"
                            << QStringList{"txtDataEnt", "txtNumScheda", "txtTiratore", "txtCel",   "txtCodFisc",
                                           "txtPorto",   "txtTessera",   "txtArma01",   "txtStand", "txtLinea"}
                            << QStringList{"Data ingresso:",  "Scheda n.",       "Cognome e nome tiratore:",
                                           "Tel. cellulare:", "Codice fiscale:", "Porto d'armi:",
                                           "Tessera n.",      "Arma 1:",         "Stand di tiro:",
                                           "Linea di tiro:"}
                            << QStringList{"effDataEnt", "effNumScheda", "effTiratore", "effCel",   "effCodFisc",
                                           "effPorto",   "effTessera",   "effArma01",   "effStand", "effLinea"};
}

void TestSearchWindows::filterPanels()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, order);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, frames);
    OwnerScreen owner(accessLayout(), QString());
    const std::unique_ptr<SearchWindow> search = makeSearch(window, &owner);
    search->show();
    search->activateWindow();
    // QApplication::focusWidget() gives null while no window of the program is active, so the walk
    // below has to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(search.get()));
    QCOMPARE(search->objectName(), window);
    QCOMPARE(search->windowTitle(), caption);
    QVERIFY(search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!search->findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!search->findChild<QWidget *>(QStringLiteral("lblAttendere"))->isVisible());
    QCOMPARE(labelText(search.get(), QStringLiteral("lblConta")), QStringLiteral("0"));
    QCOMPARE(labelText(search.get(), QStringLiteral("lblTrovate")),
             QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QCOMPARE(labelText(search.get(), QStringLiteral("lblRigo03")),
             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    QCOMPARE(search->findChild<QPushButton *>(QStringLiteral("btnCerca"))->text(), QStringLiteral("Cerca"));
    QCOMPARE(search->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->text(), QStringLiteral("Chiudi"));

    // Enter walks the fields in this order and comes back to the first; each field's frame shows
    // only while it has the focus.
    for (int i = 0; i <= order.size(); ++i) {
        const int at = i % order.size();
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), order.at(at));
        QCOMPARE(labelText(search.get(), QStringLiteral("tit") + order.at(at).mid(3)), labels.at(at));
        QWidget *frame = search->findChild<QWidget *>(frames.at(at));
        QVERIFY2(frame && frame->isVisible(), qPrintable(frames.at(at)));
        // Four pixels more on each side: a 320 x 22 field has a 328 x 30 frame. geometry() is
        // relative to the parent, so the comparison expects field and frame in the same panel.
        QCOMPARE(frame->geometry(), focused->geometry().adjusted(-4, -4, 4, 4));
        QCOMPARE(focused->size(), QSize(320, 22));
        QTest::keyClick(focused, Qt::Key_Return);
        QVERIFY(!frame->isVisible());
    }
    // Eleven presses of Enter have moved the focus without starting a search.
    QVERIFY(search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
}

void TestSearchWindows::waitNoticeShowsOnPressAndGoesOnClose()
{
    OwnerScreen owner(weaponLayout(), QString());
    TfrmTrovaArmi search(&owner);
    search.show();
    auto *btnCerca = search.findChild<QPushButton *>(QStringLiteral("btnCerca"));
    QWidget *lblAttendere = search.findChild<QWidget *>(QStringLiteral("lblAttendere"));
    // Press and release are sent apart because a full click would run past the moment to be
    // checked, with the notice up and the filters still showing.
    QTest::mousePress(btnCerca, Qt::LeftButton);
    QVERIFY(lblAttendere->isVisible()); // before the search itself, which runs on the release
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    QTest::mouseRelease(btnCerca, Qt::LeftButton);
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    search.close();
    // In a closed window no child is visible, so !isVisible() would hold whatever the label's
    // state. isHidden() is true only when the label itself is hidden, which means the notice will
    // not be up when the window is shown again.
    QVERIFY(lblAttendere->isHidden());
    QVERIFY(shownLines(&search).isEmpty());
}

void TestSearchWindows::searchFailureStaysOnTheFilters()
{
    OwnerScreen owner(accessLayout(), QString());
    // Nothing here creates the folder manca, so the search cannot read its register.
    owner.setArchivePath(m_program->path(QStringLiteral("manca/2026.vis")));
    TfrmTrovaVisite search(&owner, loadCardOn(&owner));
    searchWith(search, {});
    const QList<ShownMessage> shown = Messages::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Plain);
    QCOMPARE(shown.first().text, archiveFailureMessage());
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!search.findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    QCOMPARE(labelText(&search, QStringLiteral("lblAttendere")),
             QStringLiteral("Ricerca schede in corso. Attendere..."));
    // The press on btnCerca put the notice up, and a failed search leaves it there beside the
    // filters.
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("lblAttendere"))->isVisible());
}

void TestSearchWindows::searchPrintsItsTitle_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Controls>("filters");
    QTest::addColumn<QString>("printed");
    // Each row's filter leaves a single line, so the printed text begins with the title and goes
    // straight on to that card.
    QTest::newRow("weapons") << "TfrmTrovaArmi" << Controls{{"txtMatricola", "g1"}}
                             << "Riepilogo armi in schedario Glock 17 Cal. 9x21";
    QTest::newRow("shooters") << "TfrmTrovaTiratori" << Controls{{"txtTiratore", "bianchi"}}
                              << "Riepilogo schede tiratori in archivio Bianchi Luca Tel.";
    QTest::newRow("visits") << "TfrmTrovaVisite" << Controls{{"txtTiratore", "verdi"}}
                            << "Riepilogo accessi tiratori Verdi Anna Entrata: 15/03/2026";
}

void TestSearchWindows::searchPrintsItsTitle()
{
    QFETCH(QString, window);
    QFETCH(Controls, filters);
    QFETCH(QString, printed);
    OwnerScreen owner(accessLayout(), QString());
    // The visits row needs this, as that search reads the archive of its owner; the other two find
    // their cards in the shooter and weapon archives.
    owner.setArchivePath(m_register);
    const std::unique_ptr<SearchWindow> search = makeSearch(window, &owner);
    searchWith(*search, filters);
    QCOMPARE(shownLines(search.get()).size(), 1);
    QString text;
    VELMORA_READ_PDF(text, printedText(search.get(), m_program->path(window + QStringLiteral(".pdf"))));
    // simplified() turns line breaks and runs of spaces from the PDF into single spaces, so column
    // gaps do not matter to the expected texts. The date at the end is the fixture's, not the day
    // of the run.
    QVERIFY2(text.simplified().startsWith(printed), qPrintable(text.simplified()));
    QVERIFY(text.simplified().endsWith(QStringLiteral("Stampa eseguita in data 15/03/2026")));
}

// The open entries hand the opener's action each card whose line was chosen, by position.
void TestSearchWindows::openEntryHandsTheChosenCardToItsAction_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // Entries of positions and values belong together, one pair for each call of the action; the
    // field column names the card field that the value is read from.
    QTest::addColumn<QList<qint64>>("positions");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("weapons") << "TfrmTrovaArmi"
                             << "txtMatricola"
                             << "g1"
                             << "Arma" << QList<qint64>{2} << QStringList{"Glock 17"};
    QTest::newRow("weapons, identical lines") << "TfrmTrovaArmi"
                                              << "txtMatricola"
                                              << "a123"
                                              << "Note" << QList<qint64>{1, 3} << QStringList{"prima", "seconda"};
    QTest::newRow("shooters") << "TfrmTrovaTiratori"
                              << "txtTessera"
                              << "t-2"
                              << "Tiratore" << QList<qint64>{2} << QStringList{"Bianchi Luca"};
}

void TestSearchWindows::openEntryHandsTheChosenCardToItsAction()
{
    QFETCH(QString, window);
    QFETCH(QString, filter);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QList<qint64>, positions);
    QFETCH(QStringList, values);
    OwnerScreen owner(accessLayout(), QString());
    QList<qint64> chosen;
    QStringList chosenValues;
    const OpenAction record = [&](qint64 position, const Record &card) {
        chosen.append(position);
        chosenValues.append(card.text(field));
    };
    whenOpen(window, [&](QWidget *search) {
        search->findChild<QLineEdit *>(filter)->setText(text);
        click(search, QStringLiteral("btnCerca"));
        doubleClickLine(search, 0);
    });
    // The rows name only the weapon and shooter searches, so the else branch stands for the
    // shooters; a visits row would need a branch of its own.
    if (window == QLatin1String("TfrmTrovaArmi"))
        openTrovaArmi(&owner, record);
    else
        openTrovaTiratori(&owner, record);
    QCOMPARE(chosen, positions);
    QCOMPARE(chosenValues, values);
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QString()); // nothing but the action
}

// QTEST_MAIN supplies a main with a QApplication. The .moc include brings in the meta-object code
// of a Q_OBJECT class defined in a .cpp; without it the program does not link.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
