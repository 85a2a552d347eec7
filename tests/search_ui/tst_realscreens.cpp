// The lists and searches opened from the real card screens of the program, as the operator does.

#include "register/WorkArea.h"

#include "ListWindowTest.h"

using namespace velmora;
using namespace velmora::test;

namespace {
void search(QWidget *window, const QString &filter, const QString &text, int line)
{
    window->findChild<QLineEdit *>(filter)->setText(text);
    testing::click(window, QStringLiteral("btnCerca"));
    testing::doubleClickLine(window, line);
}

QString text(QWidget *screen, const QString &control)
{
    if (auto *edit = WorkArea::control<QLineEdit>(screen, control)) return edit->text();
    if (auto *label = WorkArea::control<QLabel>(screen, control)) return label->text();
    return QStringLiteral("<missing %1>").arg(control);
}
} // namespace

class TestRealScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_area.reset(); }
    void shooterScreenSearchAndExpiredCards();
    void weaponCardImportsTheOwner();
    void weaponsForSaleShowTheLaterOfIdenticalCards();
    void registerCardImportsShooterAndWeapon();
    void registerDayListLoadsTheCard();

private:
    bool openRegister();

    std::unique_ptr<WorkArea> m_area;
};

void TestRealScreens::init()
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    m_area = std::make_unique<WorkArea>();
    QVERIFY(m_area->loggedIn());
    QVERIFY(m_area->append(kShooterArchive, shooterLayout(), {testing::shooterRossi()}));
    QVERIFY(m_area->append(kWeaponArchive, weaponLayout(),
                           {
                               {{"Arma", "Glock 17"}, {"Calibro", "9x21"}, {"Segnala", kYes}, {"Note", "prima"}},
                               {{"Arma", "Beretta 92"}, {"Calibro", "9x21"}, {"Matricola", "A123"}, {"Segnala", "No"}},
                               {{"Arma", "Glock 17"}, {"Calibro", "9x21"}, {"Segnala", "No"}, {"Note", "seconda"}},
                           }));
}

bool TestRealScreens::openRegister()
{
    if (!WorkArea::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro"))) return false;
    QWidget *menu = WorkArea::screen(QStringLiteral("TfrmMenuRegistro"));
    auto *year = WorkArea::control<QLineEdit>(menu, QStringLiteral("txtAnnoFatture"));
    year->setText(QStringLiteral("2026"));
    QTest::mouseClick(WorkArea::control<QAbstractButton>(menu, QStringLiteral("btnApriFatture")), Qt::LeftButton);
    return WorkArea::activate(WorkArea::screen(QStringLiteral("TfrmRegistro")));
}

void TestRealScreens::shooterScreenSearchAndExpiredCards()
{
    QVERIFY(m_area->append(kShooterArchive, shooterLayout(),
                           {{{"Tiratore", "Scaduto Ugo"}, {"FineTes", "14/03/2026"}, {"Studio", "01/01/2030"}}}));
    QVERIFY(WorkArea::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")));
    QWidget *tiratori = WorkArea::screen(QStringLiteral("TfrmTiratori"));
    testing::whenOpen(this, QStringLiteral("TfrmTrovaTiratori"),
                      [](QWidget *window) { search(window, QStringLiteral("txtTessera"), QStringLiteral("t-1"), 0); });
    WorkArea::click(tiratori, QStringLiteral("cmdTrova"));
    QCOMPARE(text(tiratori, QStringLiteral("lblPosizione")), QStringLiteral("1"));
    QCOMPARE(text(tiratori, QStringLiteral("txtTiratore")), QStringLiteral("Rossi Mario"));

    testing::whenOpen(this, QStringLiteral("TfrmTessereScadute"), [](QWidget *window) {
        QCOMPARE(testing::shownLines(window).size(), 1);
        testing::doubleClickLine(window, 0);
    });
    WorkArea::click(tiratori, QStringLiteral("cmdScadute"));
    QCOMPARE(text(tiratori, QStringLiteral("lblPosizione")), QStringLiteral("2"));
    QCOMPARE(text(tiratori, QStringLiteral("txtFineTes")), QStringLiteral("14/03/2026"));
}

void TestRealScreens::weaponCardImportsTheOwner()
{
    QVERIFY(WorkArea::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
    QWidget *armi = WorkArea::screen(QStringLiteral("TfrmArmi"));
    WorkArea::control<QLineEdit>(armi, QStringLiteral("txtArma"))->setText(QStringLiteral("Benelli M2"));
    testing::whenOpen(this, QStringLiteral("TfrmTrovaTiratori"), [](QWidget *window) {
        search(window, QStringLiteral("txtTiratore"), QStringLiteral("rossi"), 0);
    });
    WorkArea::click(armi, QStringLiteral("impCacciatore"));

    QCOMPARE(text(armi, QStringLiteral("txtProprietario")), QStringLiteral("Rossi Mario"));
    QCOMPARE(text(armi, QStringLiteral("txtCodFisc")), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(text(armi, QStringLiteral("txtRecapito")), QStringLiteral("333 111"));
    QCOMPARE(text(armi, QStringLiteral("txtArma")), QStringLiteral("Benelli M2"));
    QCOMPARE(text(armi, QStringLiteral("lblPosizione")), QString());
}

void TestRealScreens::weaponsForSaleShowTheLaterOfIdenticalCards()
{
    QVERIFY(WorkArea::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
    QWidget *armi = WorkArea::screen(QStringLiteral("TfrmArmi"));
    testing::whenOpen(this, QStringLiteral("TfrmArmi_Disponibili"), [](QWidget *window) {
        QCOMPARE(testing::shownLines(window).size(), 1);
        testing::doubleClickLine(window, 0);
    });
    WorkArea::click(armi, QStringLiteral("cmdSegnalati"));

    QCOMPARE(text(armi, QStringLiteral("lblPosizione")), QStringLiteral("3"));
    QCOMPARE(text(armi, QStringLiteral("txtNote")), QStringLiteral("seconda"));
    QVERIFY(!WorkArea::control<QCheckBox>(armi, QStringLiteral("chkSegnala"))->isChecked());
}

void TestRealScreens::registerCardImportsShooterAndWeapon()
{
    QVERIFY(openRegister());
    QWidget *registro = WorkArea::screen(QStringLiteral("TfrmRegistro"));
    testing::whenOpen(this, QStringLiteral("TfrmTrovaTiratori"),
                      [](QWidget *window) { search(window, QStringLiteral("txtTessera"), QStringLiteral("t-1"), 0); });
    WorkArea::click(registro, QStringLiteral("impTiratore"));
    testing::whenOpen(this, QStringLiteral("TfrmTrovaArmi"), [](QWidget *window) {
        search(window, QStringLiteral("txtMatricola"), QStringLiteral("a123"), 0);
    });
    WorkArea::click(registro, QStringLiteral("impArma03"));

    QMap<QString, QString> expected = testing::rossiOnRegisterCard();
    expected.insert(QStringLiteral("txtArma03"), QStringLiteral("Beretta 92 cal. 9x21 matr. A123"));
    for (const char *untouched : {"txtArma01", "txtArma02", "txtArma04", "lblPosizione"})
        expected.insert(QString::fromLatin1(untouched), QString());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(text(registro, it.key()), it.value());
}

void TestRealScreens::registerDayListLoadsTheCard()
{
    QVERIFY(m_area->append(QStringLiteral("2026.vis"), accessLayout(),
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
    QWidget *registro = WorkArea::screen(QStringLiteral("TfrmRegistro"));
    testing::whenOpen(this, QStringLiteral("TfrmNonUsciti"), [](QWidget *window) {
        QCOMPARE(testing::shownLines(window).size(), 1);
        testing::doubleClickLine(window, 0);
    });
    WorkArea::click(registro, QStringLiteral("cmdNonUsciti"));

    QCOMPARE(text(registro, QStringLiteral("lblPosizione")), QStringLiteral("2"));
    QCOMPARE(text(registro, QStringLiteral("txtTiratore")), QStringLiteral("Dentro"));
    QCOMPARE(text(registro, QStringLiteral("txtStand")), QStringLiteral("4"));
    QCOMPARE(text(registro, QStringLiteral("txtNumScheda")), QStringLiteral("2/2026"));
}

QTEST_MAIN(TestRealScreens)
#include "tst_realscreens.moc"
