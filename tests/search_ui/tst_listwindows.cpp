#include "ListWindowTest.h"

#include "support/Files.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "register/DayLists.h"
#include "shooters/CertScaduti.h"
#include "shooters/TessereScadute.h"
#include "weapons/Armi_Disponibili.h"

#include <QLineEdit>
#include <QScopeGuard>

using namespace velmora;
using namespace velmora::test;

class TestListWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_program = std::make_unique<ProgramFixture>(); }
    void cleanupTestCase() { m_program.reset(); }
    void init();
    void listsShowTheirCardsAndParameters_data();
    void listsShowTheirCardsAndParameters();
    void findSelectsAndEnterMovesToTrova();
    void findOnAnEmptyListSaysSo();
    void fillFailureIsSilent();
    void readOnlyFolderIsListed_data();
    void readOnlyFolderIsListed();
    void doubleClickLoadsTheLaterOfIdenticalCards();
    void doubleClickWithoutSelectionJustCloses();
    void forSaleDoubleClickIgnoresTheFilter();
    void printShowsTitleLinesAndFooter();
    void printOfAnEmptyListShowsTitleAndFooter();
    void printOfManyLinesRunsOverPages();
    void printFailureIsReported();
    void printOntoAFullDiskIsReported();
    void enteredTodayPrintsTheDateOfPrinting();

private:
    std::unique_ptr<ProgramFixture> m_program;
    QString m_register;
};

void TestListWindows::init()
{
    for (const QString &file : {kShooterArchive, kWeaponArchive, QStringLiteral("2026.vis")})
        QFile::remove(ArchivePath(file));
    m_register = ArchivePath(QStringLiteral("2026.vis"));
    QVERIFY(appendRecords(ArchivePath(kShooterArchive), shooterLayout(),
                          {
                              {{"Tiratore", "Zeta Carlo"}, {"FineTes", "14/03/2026"}, {"Studio", "01/01/2030"}},
                              {{"Tiratore", "Oggi Franco"}, {"FineTes", "15/03/2026"}, {"Studio", "01/03/2026"}},
                              {{"Tiratore", "Guasta Lia"}, {"FineTes", "3 marzo"}, {"Studio", ""}},
                              {{"Tiratore", "alfa Piero"}, {"FineTes", "01/01/2020"}, {"Studio", "01/01/2020"}},
                          }));
    QVERIFY(appendRecords(
        m_register, accessLayout(),
        {
            {{"Tiratore", "Ieri Dentro"}, {"DataEnt", "14/03/2026"}, {"Pagato", "No"}},
            {{"Tiratore", "Oggi Uscito"}, {"DataEnt", "15/03/2026"}, {"DataUsc", "15/03/2026"}, {"Pagato", kYes}},
            {{"Tiratore", "Oggi Dentro"}, {"DataEnt", "15/03/2026"}, {"Pagato", "No"}, {"Importo", "1250,00"}},
        }));
    QVERIFY(appendRecords(ArchivePath(kWeaponArchive), weaponLayout(),
                          {
                              {{"Arma", "Glock 17"}, {"Segnala", kYes}, {"Note", "in vendita"}},
                              {{"Arma", "Beretta 92"}, {"Segnala", kYes}},
                              {{"Arma", "Glock 17"}, {"Segnala", "No"}, {"Note", "non in vendita"}},
                          }));
}

void TestListWindows::listsShowTheirCardsAndParameters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("itemWidth");
    QTest::newRow("expired cards") << "TfrmTessereScadute"
                                   << " Riepilogo tessere scadute" << QStringList{"alfa Piero", "Zeta Carlo"} << 1600;
    QTest::newRow("expired certificates")
        << "TfrmCertScaduti"
        << " Riepilogo certificati medici scaduti" << QStringList{"alfa Piero", "Oggi Franco"} << 1600;
    QTest::newRow("weapons for sale") << "TfrmArmi_Disponibili"
                                      << " Riepilogo armi in vendita" << QStringList{"Beretta 92", "Glock 17"} << 1600;
    QTest::newRow("not gone out, file order")
        << "TfrmNonUsciti"
        << " Tiratori non ancora usciti" << QStringList{"Ieri Dentro", "Oggi Dentro"} << 1600;
    QTest::newRow("entered today") << "TfrmEntratiOggi"
                                   << " Tiratori entrati oggi" << QStringList{"Oggi Uscito", "Oggi Dentro"} << 1400;
    QTest::newRow("not paid") << "TfrmNonPagati"
                              << " Importi non ancora pagati" << QStringList{"Ieri Dentro", "Oggi Dentro"} << 1400;
}

namespace {
std::unique_ptr<ListWindow> makeList(const QString &name, QWidget *owner)
{
    if (name == QLatin1String("TfrmTessereScadute")) return std::make_unique<ListWindow>(owner, expiredCardsList());
    if (name == QLatin1String("TfrmCertScaduti")) return std::make_unique<ListWindow>(owner, expiredCertificatesList());
    if (name == QLatin1String("TfrmArmi_Disponibili")) return std::make_unique<ListWindow>(owner, weaponsForSaleList());
    if (name == QLatin1String("TfrmNonUsciti")) return std::make_unique<ListWindow>(owner, notGoneOutList());
    if (name == QLatin1String("TfrmEntratiOggi")) return std::make_unique<ListWindow>(owner, enteredTodayList());
    return std::make_unique<ListWindow>(owner, notPaidList());
}

const RecordLayout &ownerLayoutFor(const QString &name)
{
    if (name.contains(QLatin1String("Armi"))) return weaponLayout();
    if (name.contains(QLatin1String("Scad"))) return shooterLayout();
    return accessLayout();
}
} // namespace

void TestListWindows::listsShowTheirCardsAndParameters()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(int, itemWidth);
    OwnerScreen owner(ownerLayoutFor(window), QString());
    owner.setArchivePath(m_register);
    auto list = makeList(window, &owner);
    list->show();

    QCOMPARE(list->objectName(), window);
    QCOMPARE(list->windowTitle(), caption);
    QCOMPARE(list->size(), QSize(862, 560));
    QStringList shown;
    for (const QString &line : shownLines(list.get()))
        shown.append(line.left(28).trimmed());
    QCOMPARE(shown, names);
    QCOMPARE(selectedRow(list.get()), -1);
    // The window's item width, or more when the font needs it: the end of every line stays reachable.
    QListView *view = listOf(list.get());
    const int width = view->model()->index(0, 0).data(Qt::SizeHintRole).toSize().width();
    int needed = 0;
    for (const QString &line : shownLines(list.get()))
        needed = qMax(needed, view->fontMetrics().horizontalAdvance(line));
    QVERIFY2(width >= itemWidth && width > needed, qPrintable(QStringLiteral("%1 for %2").arg(width).arg(needed)));
    if (needed < itemWidth - 50) QCOMPARE(width, itemWidth);
    QVERIFY(QFontInfo(view->font()).fixedPitch());
    QCOMPARE(list->focusWidget(), list->findChild<QLineEdit *>(QStringLiteral("txtTrova")));
}

void TestListWindows::findSelectsAndEnterMovesToTrova()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_register);
    ListWindow list(&owner, enteredTodayList());
    list.show();
    auto *txtTrova = list.findChild<QLineEdit *>(QStringLiteral("txtTrova"));
    QTest::keyClicks(txtTrova, QStringLiteral("OGGI"));
    QTest::keyClick(txtTrova, Qt::Key_Return);
    QCOMPARE(list.focusWidget(), list.findChild<QPushButton *>(QStringLiteral("btnTrova")));
    QCOMPARE(selectedRow(&list), -1); // Enter alone finds nothing
    click(&list, QStringLiteral("btnTrova"));
    QCOMPARE(selectedRow(&list), 0);
    click(&list, QStringLiteral("btnTrova"));
    QCOMPARE(selectedRow(&list), 1);
    click(&list, QStringLiteral("btnTrova"));
    QCOMPARE(selectedRow(&list), 0);
    QVERIFY(Messages::takeShown().isEmpty());
}

void TestListWindows::findOnAnEmptyListSaysSo()
{
    QFile::remove(ArchivePath(kShooterArchive));
    OwnerScreen owner(shooterLayout(), QString());
    ListWindow list(&owner, expiredCardsList());
    list.show();
    QVERIFY(shownLines(&list).isEmpty());
    click(&list, QStringLiteral("btnTrova"));
    const QList<ShownMessage> shown = Messages::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Plain);
    QCOMPARE(shown.first().text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestListWindows::fillFailureIsSilent()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_program->path(QStringLiteral("manca/2026.vis")));
    ListWindow list(&owner, notPaidList());
    list.show();
    QVERIFY(list.isVisible());
    QVERIFY(shownLines(&list).isEmpty());
    QVERIFY(Messages::takeShown().isEmpty());
    doubleClickLine(&list, 0);
    QTRY_VERIFY(!list.isVisible());
    QVERIFY(Messages::takeShown().isEmpty());
}

void TestListWindows::readOnlyFolderIsListed_data()
{
    listsShowTheirCardsAndParameters_data();
}

// A folder and archives nobody may change (a CD, a read-only share; chattr +i stops root too):
// every list is read as usual, and a double click still loads its card.
void TestListWindows::readOnlyFolderIsListed()
{
    QFETCH(QString, window);
    QFETCH(QStringList, names);
    const QStringList locked{ArchivePath(kShooterArchive), ArchivePath(kWeaponArchive), m_register,
                             m_program->folder()};
    const auto restore = qScopeGuard([&] { setImmutable(locked, false); });
    if (!setImmutable(locked, true)) QSKIP("chattr cannot make the folder immutable here");
    const auto before = folderSnapshot(m_program->folder());
    Messages::takeShown();

    OwnerScreen owner(ownerLayoutFor(window), QString());
    owner.setArchivePath(m_register);
    auto list = makeList(window, &owner);
    list->show();
    QStringList shown;
    for (const QString &line : shownLines(list.get()))
        shown.append(line.left(28).trimmed());
    QCOMPARE(shown, names);
    doubleClickLine(list.get(), 0);
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(!owner.field(QStringLiteral("lblPosizione")).isEmpty());
    QVERIFY(Messages::takeShown().isEmpty());
    QCOMPARE(folderSnapshot(m_program->folder()), before);
}

void TestListWindows::doubleClickLoadsTheLaterOfIdenticalCards()
{
    QVERIFY(
        appendRecords(m_register, accessLayout(),
                      {{{"Tiratore", "Ieri Dentro"}, {"DataEnt", "14/03/2026"}, {"Pagato", "No"}, {"Stand", "2"}}}));
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_register);
    ListWindow list(&owner, notGoneOutList());
    list.show();
    QCOMPARE(shownLines(&list).size(), 3);
    QCOMPARE(shownLines(&list).at(0), shownLines(&list).at(2));
    doubleClickLine(&list, 0);
    QTRY_VERIFY(!list.isVisible());
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QStringLiteral("4"));
    QCOMPARE(owner.field(QStringLiteral("txtStand")), QStringLiteral("2"));
    QCOMPARE(owner.field(QStringLiteral("txtTiratore")), QStringLiteral("Ieri Dentro"));
}

void TestListWindows::doubleClickWithoutSelectionJustCloses()
{
    OwnerScreen owner(shooterLayout(), QString());
    owner.setField(QStringLiteral("txtTiratore"), QStringLiteral("sulla scheda"));
    ListWindow list(&owner, expiredCardsList());
    list.show();
    QListView *view = listOf(&list);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->viewport()->height() - 5));
    QTRY_VERIFY(!list.isVisible());
    QCOMPARE(owner.field(QStringLiteral("txtTiratore")), QStringLiteral("sulla scheda"));
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QString());
}

void TestListWindows::forSaleDoubleClickIgnoresTheFilter()
{
    OwnerScreen owner(weaponLayout(), QString());
    ListWindow list(&owner, weaponsForSaleList());
    list.show();
    QCOMPARE(shownLines(&list).at(1).left(8), QStringLiteral("Glock 17"));
    doubleClickLine(&list, 1);
    QTRY_VERIFY(!list.isVisible());
    QCOMPARE(owner.field(QStringLiteral("lblPosizione")), QStringLiteral("3"));
    QCOMPARE(owner.field(QStringLiteral("txtNote")), QStringLiteral("non in vendita"));
}

void TestListWindows::printShowsTitleLinesAndFooter()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_register);
    ListWindow list(&owner, enteredTodayList());
    list.show();
    QString text;
    VELMORA_READ_PDF(text, printedText(&list, m_program->path(QStringLiteral("entrati.pdf"))));
    const qsizetype title = text.indexOf(QStringLiteral("Tiratori entrati in data 15/03/2026"));
    const qsizetype first = text.indexOf(QStringLiteral("Oggi Uscito"));
    const qsizetype second = text.indexOf(QStringLiteral("Oggi Dentro"));
    const qsizetype footer = text.indexOf(QStringLiteral("Stampa eseguita in data 15/03/2026"));
    QVERIFY(title >= 0);
    QVERIFY(first > title);
    QVERIFY(second > first);
    QVERIFY(footer > second);
    // The fixed pitch keeps the labels of both lines in one column on paper.
    const QStringList printed = text.split(QLatin1Char('\n')).filter(QStringLiteral("Oggi "));
    QCOMPARE(printed.size(), 2);
    QVERIFY(printed.at(0).indexOf(QStringLiteral("Entrata: 15/03/2026")) > 0);
    QCOMPARE(printed.at(0).indexOf(QStringLiteral("Importo:")), printed.at(1).indexOf(QStringLiteral("Importo:")));
}

void TestListWindows::printOfAnEmptyListShowsTitleAndFooter()
{
    QFile::remove(ArchivePath(kWeaponArchive));
    OwnerScreen owner(weaponLayout(), QString());
    ListWindow list(&owner, weaponsForSaleList());
    list.show();
    QString text;
    VELMORA_READ_PDF(text, printedText(&list, m_program->path(QStringLiteral("vuota.pdf"))));
    QCOMPARE(text.simplified(), QStringLiteral("Riepilogo armi in vendita Stampa eseguita in data 15/03/2026"));
}

void TestListWindows::printOfManyLinesRunsOverPages()
{
    QList<Fields> cards;
    for (int i = 1; i <= 150; ++i)
        cards.append({{"Tiratore", QStringLiteral("Tiratore %1").arg(i, 3, 10, QLatin1Char('0'))},
                      {"DataEnt", "15/03/2026"},
                      {"Importo", QStringLiteral("%1,00").arg(i)}});
    QFile::remove(m_register);
    QVERIFY(appendRecords(m_register, accessLayout(), cards));
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_register);
    ListWindow list(&owner, notGoneOutList());
    list.show();
    QCOMPARE(shownLines(&list).size(), 150);
    QString text;
    VELMORA_READ_PDF(text, printedText(&list, m_program->path(QStringLiteral("molte.pdf"))));

    // 190 mm of landscape page at 3.39 mm a line: 53 lines under the title, then 56 a page.
    QStringList pages = text.split(QLatin1Char('\f'));
    QCOMPARE(pages.takeLast().trimmed(), QString());
    QCOMPARE(pages.size(), 3);
    const QString title = QStringLiteral("Tiratori non ancora usciti");
    const QString footer = QStringLiteral("Stampa eseguita in data 15/03/2026");
    QList<int> linesOnPage;
    int next = 1;
    for (const QString &page : std::as_const(pages)) {
        int count = 0;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (!line.contains(QStringLiteral("Tiratore "))) continue;
            QVERIFY2(line.contains(QStringLiteral("Tiratore %1").arg(next, 3, 10, QLatin1Char('0'))), qPrintable(line));
            QVERIFY(line.contains(QStringLiteral("Importo: € %1,00").arg(next)));
            ++next;
            ++count;
        }
        linesOnPage.append(count);
    }
    QCOMPARE(linesOnPage, (QList<int>{53, 56, 41}));
    QVERIFY(pages.at(0).contains(title));
    QVERIFY(!pages.at(1).contains(title) && !pages.at(2).contains(title));
    QVERIFY(!pages.at(0).contains(footer) && !pages.at(1).contains(footer));
    QVERIFY(pages.at(2).indexOf(footer) > pages.at(2).indexOf(QStringLiteral("Tiratore 150")));
}

void TestListWindows::printFailureIsReported()
{
    OwnerScreen owner(weaponLayout(), QString());
    ListWindow list(&owner, weaponsForSaleList());
    list.show();
    Dialogs::queuePdfPrinter(m_program->path(QStringLiteral("manca/armi.pdf")));
    click(&list, QStringLiteral("btnStampa"));
    const QList<ShownMessage> shown = Messages::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Error);
    QVERIFY(shown.first().text.startsWith(QStringLiteral("Attenzione: la stampa non è stata eseguita.\n\r\n\r")));
    QVERIFY(list.isVisible());
    QCOMPARE(shownLines(&list).size(), 2);
}

void TestListWindows::enteredTodayPrintsTheDateOfPrinting()
{
    OwnerScreen owner(accessLayout(), QString());
    owner.setArchivePath(m_register);
    ListWindow list(&owner, enteredTodayList());
    list.show();
    // The list keeps the day it was opened; the title tells the day it is printed.
    Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(0, 5)));
    const PdfRead<QString> read = printedText(&list, m_program->path(QStringLiteral("mezzanotte.pdf")));
    Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    QCOMPARE(shownLines(&list).size(), 2);
    QString text;
    VELMORA_READ_PDF(text, read);
    QVERIFY(text.simplified().startsWith(QStringLiteral("Tiratori entrati in data 16/03/2026 Oggi Uscito")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 16/03/2026")));
}

void TestListWindows::printOntoAFullDiskIsReported()
{
    OwnerScreen owner(weaponLayout(), QString());
    ListWindow list(&owner, weaponsForSaleList());
    list.show();
    const QString pdf = m_program->path(QStringLiteral("armi.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    {
        const DiskFullAfter disk(4096);
        QVERIFY(disk.active());
        click(&list, QStringLiteral("btnStampa"));
    }
    QVERIFY(QFileInfo::exists(pdf) && QFileInfo(pdf).size() <= 4096);
    QCOMPARE(Messages::takeShown(), said(MessageKind::Error, kPrintFailure));
    QVERIFY(list.isVisible());
}

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
