// The membership cards printed from the shooter card screen (cmdTessera) and from the result list
// of the shooter search ("Stampa tessere"), through TfrmStampaTessere and the print dialog seam,
// read back from the PDF by pdftoppm and zbarimg.
#include "ShooterScreen.h"

#include "search_ui/ListWindowTest.h"
#include "support/Barcodes.h"
#include "support/PdfWords.h"

#include "kit/Dialogs.h"
#include "shooters/StampaTessere.h"

#include <QLabel>
#include <QRadioButton>

using namespace velmora;
using namespace velmora::test;

namespace {
// The fixed clock falls inside the validity dates that shooter() gives its cards (01/02/2026 to
// 31/01/2027, certificate to 31/12/2027), so neither the membership nor the certificate has
// expired while these tests run.
const QDateTime kMoment(QDate(2026, 12, 15), QTime(9, 30));
const QString kRange = QStringLiteral("Tiro a Segno Velmora");
const QString kNoCards = QStringLiteral("Stampa delle tessere non applicabile: la lista non contiene nessuna voce.");
constexpr int kDpi = 300;

// Builds a card that differs from its neighbours in name, number and body alone. The dates are
// fixed here because screenPrintsTheCardOnView looks for 01/02/2026 and 31/01/2027 in the printed
// text.
Fields shooter(const QString &name, const QString &number, const QString &ente)
{
    return {{"Tiratore", name},          {"Tessera", number},       {"Ente", ente},
            {"InizioTes", "01/02/2026"}, {"FineTes", "31/01/2027"}, {"Studio", "31/12/2027"}};
}

// A card's place on the A4 sheet, in pixels at kDpi: two columns of five, 2 mm apart.
QRect sheetPlace(int place)
{
    // The margins are what is left of 210 x 297 mm after the cards and their gaps, halved: (210 -
    // 171.2 - 2) / 2 = 18.4 mm at the left and (297 - 270 - 8) / 2 = 9.5 mm at the top.
    const QPointF grid((210 - 2 * 85.6 - 2) / 2, (297 - 5 * 54 - 4 * 2) / 2.0);
    // Places count from 0, left to right and then down; the integer division gives the row. Place
    // 3 is column 1, row 1, so its corner is at 18.4 + 87.6 = 106 mm and 9.5 + 56 = 65.5 mm.
    const QRectF mm(grid + QPointF((place % 2) * 87.6, (place / 2) * 56.0), QSizeF(85.6, 54));
    const qreal scale = kDpi / 25.4;
    // toAlignedRect rounds outwards, so the pixel rectangle covers the whole card and a crop to it
    // cuts nothing off the edge.
    return QRectF(mm.topLeft() * scale, mm.size() * scale).toAlignedRect();
}

// The colour at the middle of a card's photo box.
QColor photoColour(const QImage &page, int place)
{
    const QPoint corner = sheetPlace(place).topLeft();
    const qreal scale = kDpi / 25.4;
    // The sampled point is 14 mm right of the card's corner and 29 mm below it, about 165 and 343
    // pixels at 300 dpi. It is measured from a place on the A4 sheet, so it does not fit a page
    // printed on card-sized paper.
    return page.pixelColor(corner + QPointF(14 * scale, 29 * scale).toPoint());
}

// Limits are used instead of equality with Qt::red because the photo is scaled, printed and
// rendered again before its pixel is read, which may shift the colour a little.
bool reddish(const QColor &c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so the one m_session
// is started and filled afresh every time. Tests may therefore rely on the records being at
// positions 1 to 4 in the order init appends them.
class TestTessere : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_session.stop(); }

    void buttonHasItsHint();
    void screenPrintsTheCardOnView_data();
    void screenPrintsTheCardOnView();
    void unsavedNumberPrintsAsASaveWouldStoreIt();
    void annullaPrintsNothing();
    void searchPrintsEveryListedCard();
    void emptyListPrintsNothing();

private:
    // Clicks cmdTessera and, in TfrmStampaTessere, the paper option and then `action`.
    bool printFromScreen(const QString &option, const QString &action);

    ShooterScreen m_session{kMoment};
};

// The settings file and the records are written between starting the program and logging in, so
// that they are in place when the screen opens. Rossi is record 1, Bianchi 2, Verdi 3 and Neri 4.
// Verdi's number holds an accented letter for the case without a barcode, and Neri belongs to
// another body so that a search can leave him out.
void TestTessere::init()
{
    QVERIFY(m_session.startProgramOnly());
    QVERIFY(writeFileBytes(m_session.program().path(QStringLiteral("Velmora.ini")),
                           "[Poligono]\nNome=Tiro a Segno Velmora\n"));
    QVERIFY(m_session.appendCards({
        shooter(QStringLiteral("Rossi Mario"), QStringLiteral("000123"), QStringLiteral("UITS")),
        shooter(QStringLiteral("Bianchi Luca"), QStringLiteral("B/2026/7"), QStringLiteral("UITS")),
        shooter(QStringLiteral("Verdi Anna"), QStringLiteral("Tessera è1"), QStringLiteral("UITS")),
        shooter(QStringLiteral("Neri Ugo"), QStringLiteral("N-4"), QStringLiteral("FITAV")),
    }));
    // Record 2, Bianchi, is the one card given a photo here; the tests tell it from the
    // placeholder by its red.
    QVERIFY(m_session.writePhoto(2, Qt::red));
    QVERIFY(m_session.logInAndOpen());
    // Empties the list of messages shown so far, so that later takeShown calls report just what
    // the test itself caused.
    Messages::takeShown();
}

void TestTessere::buttonHasItsHint()
{
    QCOMPARE(hintOver(m_session.screen(), QStringLiteral("cmdTessera")),
             QStringLiteral("Stampa la tessera del tiratore con il codice a barre del numero di tessera."));
}

// Returns whether the window opened at all. The callers need this, since a check that fails inside
// the callback leaves the callback alone and does not end the calling test function.
bool TestTessere::printFromScreen(const QString &option, const QString &action)
{
    bool opened = false;
    // The callback is registered before the click on cmdTessera because it has to act while that
    // click is still being handled: opened is read as soon as the click returns.
    whenOpen(QStringLiteral("TfrmStampaTessere"), [&](QWidget *window) {
        opened = true;
        QCOMPARE(textOf(window, QStringLiteral("lblTessere")), QStringLiteral("1 tessera da stampare"));
        auto *choice = control<QRadioButton>(window, option);
        QVERIFY(choice);
        // A radio button reacts on its indicator and label, not over its full width, so the click
        // goes 8 pixels from the left edge, where the indicator is, instead of the middle of the
        // widget.
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
        QVERIFY(choice->isChecked());
        click(window, action);
        QVERIFY(!window->isVisible());
    });
    m_session.click(QStringLiteral("cmdTessera"));
    return opened;
}

// The rows cover both papers with direct printing, and the sheet again through the preview, which
// has to yield the same page.
void TestTessere::screenPrintsTheCardOnView_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QSizeF>("paper"); // millimetres
    QTest::newRow("A4 sheet") << "optFoglioA4"
                              << "btnStampa" << QSizeF(210, 297);
    QTest::newRow("card printer") << "optStampanteTessere"
                                  << "btnStampa" << QSizeF(85.6, 54);
    QTest::newRow("A4 sheet, preview") << "optFoglioA4"
                                       << "btnAnteprima" << QSizeF(210, 297);
}

// The card on view, with its photo and the office's name, scans back to its number.
void TestTessere::screenPrintsTheCardOnView()
{
    QFETCH(QString, option);
    QFETCH(QString, action);
    QFETCH(QSizeF, paper);
    // First and then Next lead to record 2, the one with the red photo. The name is checked before
    // printing so that a navigation error is not mistaken for a printing error.
    m_session.click(QStringLiteral("cmdPrimo"));
    m_session.click(QStringLiteral("cmdAvanti"));
    QCOMPARE(m_session.text(QStringLiteral("txtTiratore")), QStringLiteral("Bianchi Luca"));

    const QString pdf = m_session.program().path(QStringLiteral("tessera.pdf"));
    const bool preview = action == QLatin1String("btnAnteprima");
    // The answer to the print dialog or the preview is queued before the window opens, because
    // printFromScreen returns after the printing is over. Both ways write to the same path, so the
    // checks below serve either.
    if (preview)
        Dialogs::queuePreview(pdf);
    else
        Dialogs::queuePdfPrinter(pdf);
    QVERIFY(printFromScreen(option, action));
    QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    QCOMPARE(Dialogs::takePreviewCount(), preview ? 1 : 0);

    QImage page;
    VELMORA_READ_PDF(page, readPdfPageImage(pdf, kDpi));
    // The paper's size, give or take the PDF's rounding to whole points.
    const QSizeF expected = paper * kDpi / 25.4;
    // A PDF point is 300 / 72 = 4.17 pixels, so rounding to whole points moves an edge by up to
    // 2.08 pixels; 2.5 leaves room for that. An A4 page is expected at about 2480.3 x 3507.9
    // pixels.
    QVERIFY2(qAbs(page.width() - expected.width()) < 2.5 && qAbs(page.height() - expected.height()) < 2.5,
             qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    QStringList read;
    VELMORA_READ_PDF(read, readCode128(page));
    // Comparing the whole list also proves that the page holds a single barcode.
    QCOMPARE(read, QStringList{QStringLiteral("B/2026/7")});
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    for (const QString &text : {kRange, QStringLiteral("Bianchi Luca"), QStringLiteral("B/2026/7"),
                                QStringLiteral("01/02/2026"), QStringLiteral("31/01/2027")})
        QVERIFY2(!phraseBox(words, text).isNull(), qPrintable(text));
    if (option == QLatin1String("optFoglioA4")) QVERIFY(reddish(photoColour(page, 0)));
}

// The number as a save would store it, trimmed, which is what a scan looks up; the name as the
// screen shows it.
void TestTessere::unsavedNumberPrintsAsASaveWouldStoreIt()
{
    m_session.click(QStringLiteral("cmdPrimo"));
    m_session.edit(QStringLiteral("txtTessera"))->setText(QStringLiteral("  T-9/2026 "));
    // The letter Ł is in neither Latin-1 nor Windows-1252, so a name narrowed to one of those on
    // its way to the page would not be found in the PDF.
    m_session.edit(QStringLiteral("txtTiratore"))->setText(QStringLiteral("Łukasz Rossi"));
    const QString pdf = m_session.program().path(QStringLiteral("modificata.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    QVERIFY(printFromScreen(QStringLiteral("optFoglioA4"), QStringLiteral("btnStampa")));
    QImage page;
    VELMORA_READ_PDF(page, readPdfPageImage(pdf, kDpi));
    QStringList read;
    VELMORA_READ_PDF(read, readCode128(page));
    QCOMPARE(read, QStringList{QStringLiteral("T-9/2026")});
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    QVERIFY(!phraseBox(words, QStringLiteral("Łukasz Rossi")).isNull());
    // Nothing was saved.
    QCOMPARE(m_session.storedTexts(1).value(shooterLayout().indexOf(u"Tessera")), QStringLiteral("000123"));
}

// The PDF printer is queued although it should stay unused: if Annulla did print, the file would
// exist and the check would fail. The result of printFromScreen matters too, because a window that
// did not open would also leave no file.
void TestTessere::annullaPrintsNothing()
{
    m_session.click(QStringLiteral("cmdPrimo"));
    const QString pdf = m_session.program().path(QStringLiteral("annullata.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    QVERIFY(printFromScreen(QStringLiteral("optFoglioA4"), QStringLiteral("btnAnnulla")));
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
}

// Every card of the list, in its order, each with its own photo or the placeholder; a number that
// cannot be a barcode is said before the print dialog and its card printed without one.
void TestTessere::searchPrintsEveryListedCard()
{
    const QString pdf = m_session.program().path(QStringLiteral("ricerca.pdf"));
    QStringList listed;
    QString count;
    QList<ShownMessage> beforeDialog;
    // The results are gathered in locals and compared after cmdTrova returns, so that a failed
    // comparison ends the test function itself and not just a callback.
    whenOpen(QStringLiteral("TfrmTrovaTiratori"), [&](QWidget *search) {
        // The lower-case text must match the stored UITS, and it leaves out Neri, whose body is
        // FITAV.
        search->findChild<QLineEdit *>(QStringLiteral("txtEnte"))->setText(QStringLiteral("uits"));
        click(search, QStringLiteral("btnCerca"));
        listed = shownLines(search);
        // This second callback is registered inside the first, since the print window is opened
        // from the search window while that one is still open.
        whenOpen(QStringLiteral("TfrmStampaTessere"), [&](QWidget *window) {
            count = textOf(window, QStringLiteral("lblTessere"));
            Dialogs::queuePdfPrinter(pdf);
            click(window, QStringLiteral("btnStampa"));
        });
        click(search, QStringLiteral("btnStampaTessere"));
        beforeDialog = Messages::takeShown();
    });
    m_session.click(QStringLiteral("cmdTrova"));
    QCOMPARE(listed.size(), 3);
    QCOMPARE(count, QStringLiteral("3 tessere da stampare"));
    QCOMPARE(beforeDialog, said(MessageKind::Warning, kNoBarcodeNotice));

    // The list is sorted by name: Bianchi, Rossi, Verdi.
    QImage page;
    VELMORA_READ_PDF(page, readPdfPageImage(pdf, kDpi));
    // The empty entry stands for Verdi, whose number cannot be a barcode: the loop then expects
    // nothing to be read at that place.
    const QStringList numbers = {QStringLiteral("B/2026/7"), QStringLiteral("000123"), QString()};
    for (int i = 0; i < numbers.size(); ++i) {
        QStringList read;
        // Cropping the page to one place before reading ties each number to its position, so cards
        // printed in the wrong order fail here.
        VELMORA_READ_PDF(read, readCode128(page.copy(sheetPlace(i))));
        QCOMPARE(read, numbers.at(i).isEmpty() ? QStringList() : QStringList{numbers.at(i)});
    }
    QVERIFY(reddish(photoColour(page, 0)));  // Bianchi's own photo
    QVERIFY(!reddish(photoColour(page, 1))); // Rossi has none: the placeholder
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    const QStringList names = {QStringLiteral("Bianchi Luca"), QStringLiteral("Rossi Mario"),
                               QStringLiteral("Verdi Anna")};
    for (int i = 0; i < names.size(); ++i) {
        const qreal scale = 25.4 / kDpi;
        const QRect place = sheetPlace(i);
        const QRectF mm(place.topLeft() * scale, place.size() * scale);
        // The pixel rectangle is turned back into millimetres to compare it with the word boxes. A
        // null box is contained in no rectangle, so a name missing from the PDF fails here as
        // well.
        QVERIFY2(mm.contains(phraseBox(words, names.at(i))), qPrintable(names.at(i)));
    }
    // Verdi's number is still printed as text on the card that has no barcode.
    QVERIFY(pageText(words).contains(QStringLiteral("Tessera è1")));
    QVERIFY(!pageText(words).contains(QStringLiteral("Neri")));
}

void TestTessere::emptyListPrintsNothing()
{
    bool printOpened = false;
    whenOpen(QStringLiteral("TfrmTrovaTiratori"), [&](QWidget *search) {
        search->findChild<QLineEdit *>(QStringLiteral("txtTiratore"))->setText(QStringLiteral("nessuno"));
        click(search, QStringLiteral("btnCerca"));
        QCOMPARE(shownLines(search).size(), 0);
        // This callback takes whatever modal window opens and looks at its name, so the test can
        // tell that the print window did not appear without having to wait for it.
        whenModalOpens([&](QWidget *window) {
            printOpened = window && window->objectName() == QLatin1String("TfrmStampaTessere");
        });
        click(search, QStringLiteral("btnStampaTessere"));
    });
    m_session.click(QStringLiteral("cmdTrova"));
    QVERIFY(!printOpened);
    QCOMPARE(Messages::takeShown(), said(MessageKind::Plain, kNoCards));
}

// Starts a QApplication, which the widgets need, and runs the test functions. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTessere)
#include "tst_tessere.moc"
