/*
 * Prints small templates built in memory and reads the result back, text through the words of a
 * PDF and drawings through the pixels of a page image. The text cases build their objects with
 * `text` and hand them to `printed`, which wraps them in a page of one band and returns the PDF's
 * path. Rectangles are given in millimetres inside 10 mm margins, so an expected place on paper is
 * the rectangle's own plus 10. The last test prints nothing and checks only how objects are found
 * by name and kind.
 */
#include "support/PdfWords.h"

#include "render/ReportPage.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// The page-template renderer itself: what any template gets from it.
class TestReportPage : public QObject
{
    Q_OBJECT

private slots:
    void textIsPrintedLiterally_data();
    void textIsPrintedLiterally();
    void oneLineTextIsCutToItsBox_data();
    void oneLineTextIsCutToItsBox();
    void boxesAndPictures();
    void fillByNameFindsOnlyObjectsOfTheKind();

private:
    // One page holding `objects`, printed to a PDF; its file, or "" when the page did not print.
    QString printed(const QList<ReportObject> &objects);

    // Lives as long as the test object, so a PDF stays readable after `printed` returns; the
    // directory goes with it.
    QTemporaryDir m_dir;
    // Raised before use, so the first file is page1.pdf and no print overwrites an earlier one.
    int m_files = 0;
};

QString TestReportPage::printed(const QList<ReportObject> &objects)
{
    ReportPage page;
    page.bands = {{QStringLiteral("Pagina"), 277, false, objects}};
    const QString pdf = m_dir.filePath(QStringLiteral("page%1.pdf").arg(++m_files));
    {
        // The inner scope destroys the writer before the path is returned, so the file is read
        // with no writer still holding it.
        QPdfWriter writer(pdf);
        // Any result but 1 counts as not printed and gives the empty path.
        if (page.print(writer) != 1) return {};
    }
    return pdf;
}

// Makes a text object whose name and size the tests rely on: the lookup by name asks for txtProva,
// and the shrinking check divides `minPoints` by the 10 points set here. The kind is left at its
// default, which the tests take to be text.
ReportObject text(const QString &content, const QRectF &rect, qreal inset = 0, qreal minPoints = 0)
{
    ReportObject o;
    o.name = QStringLiteral("txtProva");
    o.rect = rect;
    o.text = content;
    o.font = reportFont(QStringLiteral("Arial"), 10);
    o.inset = inset;
    o.minPoints = minPoints;
    return o;
}

// The first three rows hold brackets and tags that a template engine might replace or evaluate;
// the last holds characters outside ASCII.
void TestReportPage::textIsPrintedLiterally_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("date placeholder") << QStringLiteral("Nota [DATE] prova");
    QTest::newRow("other engine fields") << QStringLiteral("[PAGE#] di [TOTALPAGES#] [TIME]");
    QTest::newRow("expression") << QStringLiteral("<%= 1+1 %> [1+1]");
    QTest::newRow("non-ASCII") << QStringLiteral("Città € 12,50 Zoë");
}

void TestReportPage::textIsPrintedLiterally()
{
    QFETCH(QString, content);
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(printed({text(content, QRectF(10, 10, 150, 6))})));
    // The text of the whole page is compared, so a replaced field fails, and so does anything
    // printed besides the content.
    QCOMPARE(pageText(words), content);
}

// `cut` and `shrunk` are independent: a text may be shrunk and fit, or be shrunk and still lose
// its end, as in the last row.
void TestReportPage::oneLineTextIsCutToItsBox_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("inset");
    QTest::addColumn<qreal>("minPoints");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("shrunk");
    const QString sentence = QStringLiteral("Revisione completa del carrello e sostituzione delle molle di recupero");
    QTest::newRow("fits") << sentence << qreal(150) << qreal(0) << qreal(0) << false << false;
    QTest::newRow("too long") << sentence << qreal(60) << qreal(0) << qreal(0) << true << false;
    QTest::newRow("too long, inset") << sentence << qreal(60) << qreal(2) << qreal(0) << true << false;
    // Without a space to break at, the cut has to fall inside the word.
    QTest::newRow("one long word") << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") << qreal(30)
                                   << qreal(0) << qreal(0) << true << false;
    QTest::newRow("fits, may shrink") << sentence << qreal(150) << qreal(0) << qreal(6) << false << false;
    // The inset counts on both sides, leaving 96 of the 100 mm for the text.
    QTest::newRow("too long, fits shrunk") << sentence << qreal(100) << qreal(2) << qreal(6) << false << true;
    QTest::newRow("too long even shrunk") << sentence << qreal(45) << qreal(0) << qreal(6) << true << true;
}

void TestReportPage::oneLineTextIsCutToItsBox()
{
    QFETCH(QString, content);
    QFETCH(qreal, width);
    QFETCH(qreal, inset);
    QFETCH(qreal, minPoints);
    QFETCH(bool, cut);
    QFETCH(bool, shrunk);
    const QRectF rect(20, 40, width, 5);
    // A word of the font's own size far below, to tell the size of the text from its word boxes.
    const ReportObject reference = text(QStringLiteral("Riferimento"), QRectF(20, 200, 100, 5));
    QList<PdfWord> all;
    VELMORA_READ_PDF(all, readPdfWords(printed({text(content, rect, inset, minPoints), reference})));
    // Guards the `takeLast` below: if the reference were not last, a word under test would become
    // the measure of full size.
    QVERIFY(!all.isEmpty() && all.last().text == reference.text);
    const qreal full = all.takeLast().box.height();
    const QList<PdfWord> words = all;
    QVERIFY(!words.isEmpty());
    const qreal height = words.first().box.height();
    if (shrunk) {
        QVERIFY2(height < full * 0.95, qPrintable(QString::number(height / full)));
        // Word boxes grow with the font, so 6 points against 10 allow no less than 0.6 of the full
        // height, with 0.05 of slack.
        QVERIFY2(height > full * minPoints / 10 - 0.05, qPrintable(QString::number(height / full)));
    } else {
        QVERIFY2(qAbs(height - full) < 0.05, qPrintable(QString::number(height / full)));
    }

    const QString shown = pageText(words);
    // What is shown must be an exact beginning of the content, so an ellipsis in place of the lost
    // end would fail.
    QVERIFY2(content.startsWith(shown), qPrintable(shown));
    QCOMPARE(shown.size() < content.size(), cut);
    QVERIFY(!shown.isEmpty());
    // For a width of 60 and an inset of 2 the text may run from 10 + 20 + 2 = 32 to 10 + 80 - 2 =
    // 88 mm.
    const qreal left = 10 + rect.left() + inset;
    const qreal right = 10 + rect.right() - inset;
    for (const PdfWord &w : words) {
        QVERIFY2(qAbs(w.box.top() - words.first().box.top()) < 0.1, "the text is on one line");
        QVERIFY2(w.box.left() >= left - 0.3 && w.box.right() <= right + 0.3, qPrintable(w.text));
    }
    QVERIFY(qAbs(words.first().box.left() - left) < 0.5);
    // Cut to what fits, not earlier: the next character (at most 3.5 mm at 10 pt) would not fit.
    if (cut) QVERIFY(words.last().box.right() > right - 3.5);
}

void TestReportPage::boxesAndPictures()
{
    ReportObject box;
    box.name = QStringLiteral("shpTitolo");
    box.kind = ReportObject::Kind::Box;
    box.rect = QRectF(0, 0, 100, 10);
    box.fill = QColor(0x41, 0x69, 0xE1);
    box.frame = Qt::black;
    box.penWidth = 1;

    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(QColor(0xFF, 0x00, 0x00));
    ReportObject picture;
    picture.name = QStringLiteral("imgLogo");
    picture.kind = ReportObject::Kind::Picture;
    picture.rect = QRectF(0, 20, 100, 100);
    picture.image = wide;

    // A picture given when it is painted, as a sheet of photos gives them one at a time.
    int loads = 0;
    ReportObject loaded;
    loaded.name = QStringLiteral("imgFoto");
    loaded.kind = ReportObject::Kind::Picture;
    loaded.rect = QRectF(120, 20, 40, 40);
    // Counts its calls, so the test can tell that one rendering asks for the picture exactly once.
    loaded.loadImage = [&loads] {
        ++loads;
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        return green;
    };
    // One given at once is never asked for again.
    picture.loadImage = [&loads] {
        // Shares the counter, so a single call here would make it 2 and fail the check below.
        ++loads;
        return QImage();
    };

    ReportPage page;
    page.bands = {{QStringLiteral("Pagina"), 277, false, {box, picture, loaded}}};
    const qreal dpi = 100;
    const QList<QImage> images = page.pageImages(dpi);
    QCOMPARE(loads, 1);
    QCOMPARE(images.size(), 1);
    // Turns millimetres inside the margins into a pixel: at 100 dpi, x = 50 is (10 + 50) * 100 /
    // 25.4 = 236.2, so column 236.
    const auto at = [&](qreal xMm, qreal yMm) {
        return images.first().pixelColor(qRound((10 + xMm) * dpi / 25.4), qRound((10 + yMm) * dpi / 25.4));
    };
    QCOMPARE(at(50, 5), box.fill);
    QCOMPARE(at(50, 0), QColor(Qt::black));  // the frame on the edge
    QCOMPARE(at(50, 12), QColor(Qt::white)); // nothing under the box
    // 400x100 into a 100 mm square: 100 x 25 mm, centred vertically (from 57.5 to 82.5).
    QCOMPARE(at(2, 70), QColor(Qt::red));
    // Red 2 mm from either side shows that the picture fills the width of its square.
    QCOMPARE(at(98, 70), QColor(Qt::red));
    QCOMPARE(at(50, 60), QColor(Qt::red));
    QCOMPARE(at(50, 80), QColor(Qt::red));
    QCOMPARE(at(50, 55), QColor(Qt::white));
    QCOMPARE(at(50, 85), QColor(Qt::white));
    QCOMPARE(at(140, 40), QColor(Qt::green));
    // The square ends at 20 + 40 = 60 mm, so this point lies 2 mm below it.
    QCOMPARE(at(140, 62), QColor(Qt::white));
}

// A setter reports false both for an unknown name and for a name that belongs to an object of the
// other kind.
void TestReportPage::fillByNameFindsOnlyObjectsOfTheKind()
{
    ReportObject picture;
    picture.name = QStringLiteral("imgLogo");
    picture.kind = ReportObject::Kind::Picture;
    ReportPage page;
    // Nothing is painted here, so the empty rectangle does not matter.
    page.bands = {{QStringLiteral("Pagina"), 277, false, {text(QString(), QRectF()), picture}}};

    QVERIFY(page.setText(QStringLiteral("txtProva"), QStringLiteral("x")));
    QCOMPARE(page.object(QStringLiteral("txtProva"))->text, QStringLiteral("x"));
    QVERIFY(!page.setText(QStringLiteral("txtAltro"), QStringLiteral("x")));
    QVERIFY(!page.setText(QStringLiteral("imgLogo"), QStringLiteral("x")));
    QVERIFY(page.setImage(QStringLiteral("imgLogo"), QImage(2, 2, QImage::Format_RGB32)));
    QVERIFY(!page.setImage(QStringLiteral("txtProva"), QImage(2, 2, QImage::Format_RGB32)));
}

QTEST_MAIN(TestReportPage)
#include "tst_reportpage.moc"
