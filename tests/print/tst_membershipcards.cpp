// The membership card print: the Code 128 symbol of each card number, the cards on an A4 sheet of
// ten and on a card printer, printed to PDF, rendered by pdftoppm and read back by zbarimg.
#include "support/Barcodes.h"
#include "support/PdfWords.h"

#include "shooters/MembershipCardPrint.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kRange = QStringLiteral("Poligono Valle Serena");
constexpr int kDpi = 300;

// Where the sheet puts its ten cards: two columns of five, 2 mm apart, centred on A4.
QRectF sheetPlace(int place)
{
    const QPointF grid((210 - 2 * 85.6 - 2) / 2, (297 - 5 * 54 - 4 * 2) / 2.0);
    return QRectF(grid + QPointF((place % 2) * 87.6, (place / 2) * 56.0), QSizeF(85.6, 54));
}

QRect pixels(const QRectF &mm)
{
    const qreal scale = kDpi / 25.4;
    return QRectF(mm.x() * scale, mm.y() * scale, mm.width() * scale, mm.height() * scale).toAlignedRect();
}

// A page rendered at kDpi is the paper's size, give or take the PDF's rounding to whole points.
bool sameSize(const QSize &page, const QSizeF &paper)
{
    const QSizeF expected = paper * kDpi / 25.4;
    const bool same = qAbs(page.width() - expected.width()) < 2.5 && qAbs(page.height() - expected.height()) < 2.5;
    if (!same) qWarning() << page << "for" << paper << "mm";
    return same;
}

QImage photoOf(const QColor &colour)
{
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(colour);
    return photo;
}

MembershipCard card(const QString &name, const QString &number, const QImage &photo = photoOf(Qt::darkCyan))
{
    return {name, number, QStringLiteral("01/02/2026"), QStringLiteral("31/01/2027"), [photo] { return photo; }};
}

// Numbers as offices write them: leading zeros, letters, "/", blanks and signs inside, one
// character, and the longest run of lower-case letters that still fits at the narrowest module.
const QStringList kTenNumbers = {
    QStringLiteral("000123"),
    QStringLiteral("0000000001"),
    QStringLiteral("A-77/2026"),
    QStringLiteral("1/2026"),
    QStringLiteral("Socio 15 bis"),
    QStringLiteral("TS/0042/b"),
    QStringLiteral("Z"),
    QStringLiteral("12345678901234567890"),
    QStringLiteral("~!{x}|@#$%&*"),
    QStringLiteral("a").repeated(24),
};

// Modules of a run of n characters of set B: start, data, check character, stop.
int setBModules(int n)
{
    return 11 * (n + 2) + 13;
}
} // namespace

class TestMembershipCards : public QObject
{
    Q_OBJECT

private slots:
    void barcodeCarriesWhatCode128Can_data();
    void barcodeCarriesWhatCode128Can();
    void sheetOfTenScansBack();
    void cardPrinterPrintsOneCardAPage();
    void numberOutsideCode128PrintsWithoutBarcode_data();
    void numberOutsideCode128PrintsWithoutBarcode();
    void cardShowsItsTexts();
    void photosAreScaledDownForPrint_data();
    void photosAreScaledDownForPrint();

private:
    QString printed(const ReportPage &page, int pages);

    bool m_keep = (qgetenv("KEEP_PDF") == "1");
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestMembershipCards::printed(const ReportPage &page, int pages)
{
    m_dir.setAutoRemove(!m_keep);
    const QString pdf = m_dir.filePath(QStringLiteral("tessere%1.pdf").arg(++m_files));
    if (m_keep) qInfo() << pdf;
    QPdfWriter writer(pdf);
    writer.setResolution(1200);
    return page.print(writer) == pages ? pdf : QString();
}

void TestMembershipCards::barcodeCarriesWhatCode128Can_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("modules"); // 0: no barcode
    QTest::newRow("digits, packed two to a character") << "000123" << 11 * (1 + 3 + 1) + 13;
    QTest::newRow("letters and slash") << "A/7b" << setBModules(4);
    QTest::newRow("blank inside") << "AB 1" << setBModules(4);
    QTest::newRow("widest that fits: 75 mm") << QString(24, QLatin1Char('x')) << setBModules(24);
    QTest::newRow("one character too many") << QString(25, QLatin1Char('x')) << 0;
    QTest::newRow("long digits still fit") << QString(48, QLatin1Char('7')) << 11 * (1 + 24 + 1) + 13;
    QTest::newRow("accented letter") << QStringLiteral("Tessera è1") << 0;
    QTest::newRow("euro sign") << QStringLiteral("12€") << 0;
    QTest::newRow("control character") << QStringLiteral("12\t3") << 0;
    QTest::newRow("DEL") << QStringLiteral("12\x7F") << 0;
    QTest::newRow("no number") << QString() << 0;
}

void TestMembershipCards::barcodeCarriesWhatCode128Can()
{
    QFETCH(QString, number);
    QFETCH(int, modules);
    const std::optional<Code128> code = cardBarcode(number);
    QCOMPARE(code.has_value(), modules > 0);
    QCOMPARE(anyWithoutBarcode({card(QStringLiteral("Rossi Mario"), QStringLiteral("1")), card({}, number)}),
             modules == 0);
    if (!code) return;
    QCOMPARE(code->modules, modules);
    QVERIFY(code->modules * kNarrowestModule <= kWidestBarcode);
    // Bars stand in the symbol, full height, one after the other with spaces between them.
    qreal right = -1;
    for (const QRectF &bar : code->bars) {
        QVERIFY(bar.left() > right && bar.right() <= code->modules + 1e-6);
        QCOMPARE(bar.top(), 0.0);
        QCOMPARE(bar.height(), 1.0);
        right = bar.right();
    }
    QCOMPARE(code->bars.first().left(), 0.0);
    QCOMPARE(right, qreal(code->modules));
}

void TestMembershipCards::sheetOfTenScansBack()
{
    QList<MembershipCard> cards;
    for (int i = 0; i < kTenNumbers.size(); ++i)
        cards.append(card(QStringLiteral("Tiratore %1").arg(i + 1), kTenNumbers.at(i)));
    QVERIFY(!anyWithoutBarcode(cards));
    const QString pdf = printed(membershipCards(cards, kRange, CardPaper::A4Sheet), 1);
    QImage page;
    VELMORA_READ_PDF(page, readPdfPageImage(pdf, kDpi));
    QVERIFY(sameSize(page.size(), QSizeF(210, 297)));

    // Each card's place holds its own number's symbol, and only that one.
    for (int i = 0; i < cards.size(); ++i) {
        QStringList read;
        VELMORA_READ_PDF(read, readCode128(page.copy(pixels(sheetPlace(i)))));
        QCOMPARE(read, QStringList{kTenNumbers.at(i)});
    }
    // The whole sheet, as a reader passed over it, finds the ten and nothing else.
    QStringList all;
    VELMORA_READ_PDF(all, readCode128(page));
    QStringList expected = kTenNumbers;
    all.sort();
    expected.sort();
    QCOMPARE(all, expected);

    // The cut marks stand in the margins in line with the card edges: dark at the left of the
    // first card's top edge, the paper white between the marks and the card.
    const QRectF first = sheetPlace(0);
    // The pixel rows around the point: a hair line falls on one or two of them.
    const auto dark = [&](qreal x, qreal y) {
        const QPoint at = pixels(QRectF(x, y, 0, 0)).topLeft();
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                darkest = qMin(darkest, qGray(page.pixel(at + QPoint(dx, dy))));
        return darkest < 128;
    };
    QVERIFY(dark(first.left() - 5, first.top()));
    QVERIFY(dark(first.left(), first.top() - 4));
    QVERIFY(!dark(first.left() - 0.5, first.top()));
}

void TestMembershipCards::cardPrinterPrintsOneCardAPage()
{
    const QList<MembershipCard> cards = {card(QStringLiteral("Rossi Mario"), QStringLiteral("000123")),
                                         card(QStringLiteral("Verdi Anna"), QStringLiteral("A-77/2026")),
                                         card(QStringLiteral("Bianchi Luca"), QStringLiteral("1/2026"))};
    const QString pdf = printed(membershipCards(cards, kRange, CardPaper::CardPrinter), 3);
    QVERIFY(!pdf.isEmpty());
    for (int i = 0; i < cards.size(); ++i) {
        QImage page;
        VELMORA_READ_PDF(page, readPdfPageImage(pdf, kDpi, i + 1));
        QVERIFY(sameSize(page.size(), QSizeF(85.6, 54)));
        QStringList read;
        VELMORA_READ_PDF(read, readCode128(page));
        QCOMPARE(read, QStringList{cards.at(i).number});
        // Printed to the edge: the band starts at the top left corner of the card.
        const QColor corner = page.pixelColor(2, 2);
        QVERIFY2(qAbs(corner.red() - 0x42) + qAbs(corner.green() - 0x7A) + qAbs(corner.blue() - 0xA8) < 12,
                 qPrintable(corner.name()));
    }
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    for (int i = 0; i < cards.size(); ++i)
        QVERIFY(!phraseBox(words, cards.at(i).name, i).isNull());
}

void TestMembershipCards::numberOutsideCode128PrintsWithoutBarcode_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("accented letter") << QStringLiteral("Tessera è1");
    QTest::newRow("wider than 75 mm") << QStringLiteral("numero").repeated(5);
}

void TestMembershipCards::numberOutsideCode128PrintsWithoutBarcode()
{
    QFETCH(QString, number);
    const QList<MembershipCard> cards = {card(QStringLiteral("Rossi Mario"), QStringLiteral("000123")),
                                         card(QStringLiteral("Verdi Anna"), number)};
    QVERIFY(anyWithoutBarcode(cards));
    const QString pdf = printed(membershipCards(cards, kRange, CardPaper::A4Sheet), 1);
    QImage page;
    VELMORA_READ_PDF(page, readPdfPageImage(pdf, kDpi));
    QStringList read;
    VELMORA_READ_PDF(read, readCode128(page.copy(pixels(sheetPlace(0)))));
    QCOMPARE(read, QStringList{QStringLiteral("000123")});
    VELMORA_READ_PDF(read, readCode128(page.copy(pixels(sheetPlace(1)))));
    QCOMPARE(read, QStringList());
    // Nothing at all where the bars would stand; the card and its number are printed.
    const QImage foot = page.copy(pixels(QRectF(sheetPlace(1).topLeft() + QPointF(1, 44), QSizeF(83.6, 8))));
    for (int y = 0; y < foot.height(); ++y)
        for (int x = 0; x < foot.width(); ++x)
            QVERIFY2(qGray(foot.pixel(x, y)) > 240, "no bar under a number Code 128 cannot carry");
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    QVERIFY(!phraseBox(words, QStringLiteral("Verdi Anna")).isNull());
    QVERIFY(pageText(words).contains(number.left(12)));
}

// The range's name on the band, the shooter's name, number and dates beside the photo, all inside
// the card's place on the sheet; without a range name the band says what the card is.
void TestMembershipCards::cardShowsItsTexts()
{
    const QString longName = QStringLiteral("Della Valle Bartolomeo Massimiliano");
    const QList<MembershipCard> cards = {card(longName, QStringLiteral("T/0042"))};
    for (const QString &range : {kRange, QString()}) {
        const QString pdf = printed(membershipCards(cards, range, CardPaper::A4Sheet), 1);
        QList<PdfWord> words;
        VELMORA_READ_PDF(words, readPdfWords(pdf));
        const QRectF place = sheetPlace(0);
        const QRectF band(place.left(), place.top(), place.width(), 12);
        const QString title = range.isEmpty() ? QStringLiteral("TESSERA DEL TIRATORE") : range;
        const QRectF titleBox = phraseBox(words, title);
        QVERIFY2(band.contains(titleBox), qPrintable(pageText(words)));
        QVERIFY(qAbs(titleBox.center().x() - band.center().x()) < 1);
        // The name, however long, is there whole: its type gets smaller instead.
        const QRectF right(place.left() + 27, place.top() + 14, place.width() - 28, 30);
        for (const QString &text :
             {longName, QStringLiteral("TESSERA N."), QStringLiteral("T/0042"), QStringLiteral("DATA RILASCIO"),
              QStringLiteral("01/02/2026"), QStringLiteral("DATA SCADENZA"), QStringLiteral("31/01/2027")})
            QVERIFY2(right.contains(phraseBox(words, text)), qPrintable(text));
    }
}

void TestMembershipCards::photosAreScaledDownForPrint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("printed");
    QTest::newRow("camera photo") << QSize(3000, 4000) << QSize(239, 319);
    QTest::newRow("wide photo") << QSize(4000, 1000) << QSize(248, 62);
    QTest::newRow("small photo stays") << QSize(120, 160) << QSize(120, 160);
}

void TestMembershipCards::photosAreScaledDownForPrint()
{
    QFETCH(QSize, size);
    QFETCH(QSize, printed);
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QCOMPARE(cardPhoto(photo).size(), printed);
}

QTEST_MAIN(TestMembershipCards)
#include "tst_membershipcards.moc"
