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
        const QString control = QString::fromLatin1(layout.field(i).control);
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
        const QString control = QString::fromLatin1(layout.field(i).control);
        owner.setField(control, QStringLiteral("prima ") + control);
    }
    owner.setField(QStringLiteral("lblPosizione"), QStringLiteral("7"));
}

template <class Window> void searchWith(Window &window, const QString &mode, const Controls &filters)
{
    window.template findChild<QLabel *>(QStringLiteral("lblMemory"))->setText(mode);
    window.show();
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        window.template findChild<QLineEdit *>(it.key())->setText(it.value());
    click(&window, QStringLiteral("btnCerca"));
}

std::unique_ptr<SearchWindow> makeSearch(const QString &name, QWidget *owner)
{
    if (name == QLatin1String("TfrmTrovaArmi")) return std::make_unique<TfrmTrovaArmi>(owner);
    if (name == QLatin1String("TfrmTrovaVisite")) return std::make_unique<TfrmTrovaVisite>(owner);
    return std::make_unique<TfrmTrovaTiratori>(owner);
}

QString labelText(QWidget *window, const QString &name)
{
    auto *label = window->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<missing>");
}
} // namespace

class TestSearchWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_program.reset(); }
    void shooterSearchModes_data();
    void shooterSearchModes();
    void weaponSearchModes_data();
    void weaponSearchModes();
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
    void openEntryHandsTheModeToTheWindow();

private:
    std::unique_ptr<ProgramFixture> m_program;
    QString m_register;
};

void TestSearchWindows::initTestCase()
{
    m_program = std::make_unique<ProgramFixture>();
    m_register = ArchivePath(QStringLiteral("2026.vis"));
    Fields rossi = shooterRossi();
    rossi.insert(QStringLiteral("Email"), QStringLiteral("mario@example.it"));
    rossi.insert(QStringLiteral("Quota"), QStringLiteral("50,00"));
    QVERIFY(appendRecords(ArchivePath(kShooterArchive), shooterLayout(),
                          {
                              rossi,
                              {{"Tiratore", "Bianchi Luca"}, {"Tessera", "T-2"}, {"Ente", "UITS"}},
                              {{"Tiratore", QStringLiteral("Nicolò Rossini")}, {"Tessera", "T-3"}, {"Ente", "FITAV"}},
                          }));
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

void TestSearchWindows::shooterSearchModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ownerRecord");
    QTest::addColumn<Controls>("changed");
    Controls card = rossiOnRegisterCard();
    card.insert(QStringLiteral("txtEmail"), QStringLiteral("mario@example.it"));
    card.insert(QStringLiteral("txtQuota"), QStringLiteral("50,00"));
    card.insert(QStringLiteral("lblPosizione"), QStringLiteral("1"));
    QTest::newRow("tiratori: the card on the shooter screen") << "tiratori"
                                                              << "TSchedaTiratore" << card;
    QTest::newRow("armi: the owner of a weapon card")
        << "armi"
        << "TSchedaArma"
        << Controls{{"txtProprietario", "Rossi Mario"}, {"txtCodFisc", "RSSMRA80A01H501U"}, {"txtRecapito", "333 111"}};
    QTest::newRow("registro: the shooter of a register card") << " registro "
                                                              << "TSchedaAccesso" << rossiOnRegisterCard();
    QTest::newRow("letter case of the mode counts") << "Armi"
                                                    << "TSchedaArma" << Controls{};
    QTest::newRow("no mode changes nothing") << ""
                                             << "TSchedaArma" << Controls{};
}

void TestSearchWindows::shooterSearchModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, ownerRecord);
    QFETCH(Controls, changed);
    const RecordLayout &layout = ownerRecord == QLatin1String("TSchedaArma")      ? weaponLayout()
                                 : ownerRecord == QLatin1String("TSchedaAccesso") ? accessLayout()
                                                                                  : shooterLayout();
    OwnerScreen owner(layout, QString());
    fillOwner(owner);
    Controls expected = ownerState(owner);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.insert(it.key(), it.value());
    if (mode == QLatin1String("tiratori")) // LoadCard fills every field of the card, empty ones too
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!changed.contains(it.key())) it.value().clear();

    TfrmTrovaTiratori search(&owner);
    searchWith(search, mode, {{"txtTiratore", "rossi m"}});
    QCOMPARE(shownLines(&search).size(), 1);
    doubleClickLine(&search, 0);
    QTRY_VERIFY(!search.isVisible());
    QCOMPARE(ownerState(owner), expected);
    // The window's own fields of the same names are not the target.
    QCOMPARE(search.findChild<QLineEdit *>(QStringLiteral("txtCodFisc"))->text(), QString());
}

void TestSearchWindows::weaponSearchModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Controls>("changed");
    QTest::newRow("registro_arma03") << "registro_arma03" << Controls{{"txtArma03", "Beretta 92 cal. 9x21 matr. A123"}};
    QTest::newRow("registro_arma06") << "registro_arma06" << Controls{{"txtArma06", "Beretta 92 cal. 9x21 matr. A123"}};
    QTest::newRow("registro_arma07 is no mode") << "registro_arma07" << Controls{};
    QTest::newRow("registro_arma3 is no mode") << "registro_arma3" << Controls{};
}

void TestSearchWindows::weaponSearchModes()
{
    QFETCH(QString, mode);
    QFETCH(Controls, changed);
    OwnerScreen owner(accessLayout(), QString());
    fillOwner(owner);
    Controls expected = ownerState(owner);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.insert(it.key(), it.value());

    TfrmTrovaArmi search(&owner);
    searchWith(search, mode, {{"txtArma", "beretta 92"}});
    QCOMPARE(shownLines(&search).size(), 2);
    doubleClickLine(&search, 0);
    QTRY_VERIFY(!search.isVisible());
    QCOMPARE(ownerState(owner), expected);
}

void TestSearchWindows::identicalLinesLeaveTheLaterCard()
{
    OwnerScreen owner(weaponLayout(), QString());
    TfrmTrovaArmi search(&owner);
    searchWith(search, QStringLiteral("armi"), {{"txtMatricola", "a123"}});
    QCOMPARE(shownLines(&search).size(), 2);
    doubleClickLine(&search, 1);
    QTRY_VERIFY(!search.isVisible());
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QStringLiteral("3"));
    QCOMPARE(owner.field(QStringLiteral("txtNote")), QStringLiteral("seconda"));
}

void TestSearchWindows::visitSearchLooksOnlyAtTheFirstWeapon()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setField(QStringLiteral("lblFile"), m_register);
    TfrmTrovaVisite search(&owner);
    searchWith(search, QStringLiteral("registro"), {{"txtArma01", "glock"}});
    QCOMPARE(shownLines(&search).size(), 1);
    QVERIFY(shownLines(&search).first().startsWith(QStringLiteral("Rossi Mario")));
    QCOMPARE(labelText(&search, QStringLiteral("lblTrovate")),
             QStringLiteral("Il presente riepilogo contiene 1 schede."));
    doubleClickLine(&search, 0);
    QTRY_VERIFY(!search.isVisible());
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    QCOMPARE(owner.field(QStringLiteral("txtArma01")), QStringLiteral("Glock 17 cal. 9x21"));
}

void TestSearchWindows::filtersAndCounts_data()
{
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
    QTest::newRow("two filters must both match")
        << "TfrmTrovaArmi" << Controls{{"txtArma", "beretta"}, {"txtCalibro", "9X21"}}
        << QStringList{"Beretta 92", "Beretta 92"} << "Il presente riepilogo contiene 2 schede."
        << "2";
    QTest::newRow("blank filter ignored, trailing space kept")
        << "TfrmTrovaArmi" << Controls{{"txtArma", "beretta "}, {"txtNote", "   "}}
        << QStringList{"Beretta 92", "Beretta 92"} << "Il presente riepilogo contiene 2 schede."
        << "1";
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
    searchWith(*search, QString(), filters);

    QStringList shown;
    for (const QString &line : shownLines(search.get()))
        shown.append(line.left(30).trimmed());
    QCOMPARE(shown, firstColumns);
    QCOMPARE(labelText(search.get(), QStringLiteral("lblTrovate")), count);
    QCOMPARE(labelText(search.get(), QStringLiteral("lblConta")), filterCount);
    QVERIFY(search->findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    QCOMPARE(search->focusWidget(), search->findChild<QLineEdit *>(QStringLiteral("txtTrova")));
}

void TestSearchWindows::filterPanels_data()
{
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
        QCOMPARE(frame->geometry(), focused->geometry().adjusted(-4, -4, 4, 4));
        QCOMPARE(focused->size(), QSize(320, 22));
        QTest::keyClick(focused, Qt::Key_Return);
        QVERIFY(!frame->isVisible());
    }
    QVERIFY(search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
}

void TestSearchWindows::waitNoticeShowsOnPressAndGoesOnClose()
{
    OwnerScreen owner(weaponLayout(), QString());
    TfrmTrovaArmi search(&owner);
    search.show();
    auto *btnCerca = search.findChild<QPushButton *>(QStringLiteral("btnCerca"));
    QWidget *lblAttendere = search.findChild<QWidget *>(QStringLiteral("lblAttendere"));
    QTest::mousePress(btnCerca, Qt::LeftButton);
    QVERIFY(lblAttendere->isVisible()); // before the search itself, which runs on the release
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    QTest::mouseRelease(btnCerca, Qt::LeftButton);
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    search.close();
    QVERIFY(lblAttendere->isHidden());
    QVERIFY(shownLines(&search).isEmpty());
}

void TestSearchWindows::searchFailureStaysOnTheFilters()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setField(QStringLiteral("lblFile"), m_program->path(QStringLiteral("manca/2026.vis")));
    TfrmTrovaVisite search(&owner);
    searchWith(search, QStringLiteral("registro"), {});
    const QList<ShownMessage> shown = Messages::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Plain);
    QCOMPARE(shown.first().text, archiveFailureMessage());
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!search.findChild<QWidget *>(QStringLiteral("panContainer"))->isVisible());
    QCOMPARE(labelText(&search, QStringLiteral("lblAttendere")),
             QStringLiteral("Ricerca schede in corso. Attendere..."));
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("lblAttendere"))->isVisible());
}

void TestSearchWindows::searchPrintsItsTitle_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Controls>("filters");
    QTest::addColumn<QString>("printed");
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
    owner.setField(QStringLiteral("lblFile"), m_register);
    const std::unique_ptr<SearchWindow> search = makeSearch(window, &owner);
    searchWith(*search, QString(), filters);
    QCOMPARE(shownLines(search.get()).size(), 1);
    const QString text = printedText(search.get(), m_program->path(window + QStringLiteral(".pdf")));
    if (text.isEmpty()) QSKIP("pdftotext is not available");
    QVERIFY2(text.simplified().startsWith(printed), qPrintable(text.simplified()));
    QVERIFY(text.simplified().endsWith(QStringLiteral("Stampa eseguita in data 15/03/2026")));
}

void TestSearchWindows::openEntryHandsTheModeToTheWindow()
{
    OwnerScreen owner(accessLayout(), QString());
    QString mode;
    whenOpen(QStringLiteral("TfrmTrovaArmi"), [&](QWidget *window) {
        mode = labelText(window, QStringLiteral("lblMemory"));
        window->findChild<QLineEdit *>(QStringLiteral("txtMatricola"))->setText(QStringLiteral("g1"));
        click(window, QStringLiteral("btnCerca"));
        doubleClickLine(window, 0);
    });
    openTrovaArmi(&owner, QStringLiteral("registro_arma02"));
    QCOMPARE(mode, QStringLiteral("registro_arma02"));
    QCOMPARE(owner.field(QStringLiteral("txtArma02")), QStringLiteral("Glock 17 cal. 9x21 matr. G1"));
}

QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
