/*
 * Checks the shooter card, weapon sheet and register sheet prints by reading back the PDF they
 * produce. A test fills a template from sample values through build(), prints the page with
 * printed(), then compares the words or pixels found in the PDF with the expected layout. Most
 * tests are data driven, and the document kind travels through the data tables as an int. The
 * clock is frozen around each test because the weapon sheet prints the time it was made. Layout
 * positions are in millimetres from the printable area, so the 10 mm page margin is added before
 * comparing them with page positions.
 */
#include "CardPrintLayouts.h"

#include "platform/Clock.h"
#include "register/RegisterSheetPrint.h"
#include "shooters/ShooterCardPrint.h"
#include "weapons/WeaponCardPrint.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// The three card templates filled with a card's texts and printed to PDF.
class TestCardPrints : public QObject
{
    Q_OBJECT

private slots:
    // The weapon sheet layout expects "15/12/2026 alle ore 09:05:07", so this moment and that text
    // must change together. The single-digit hour, minute and second also show that zeros are
    // padded.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7))); }
    void cleanup() { Clock::reset(); }
    void placesEveryCaptionAndValue_data();
    void placesEveryCaptionAndValue();
    void weaponRowKeepsItsRounds_data();
    void weaponRowKeepsItsRounds();
    void photoKeepsProportionsAndTitleHasItsFill_data();
    void photoKeepsProportionsAndTitleHasItsFill();
    void missingFieldPrintsNothing_data();
    void missingFieldPrintsNothing();

private:
    QString printed(const ReportPage &page);
    // With KEEP_PDF=1 in the environment the PDFs stay on disk and their paths are logged, so a
    // failed layout can be looked at.
    bool m_keep = (qgetenv("KEEP_PDF") == "1");

    QTemporaryDir m_dir;
    // Raised before each print, so data rows sharing this test object and its directory never
    // write over each other's PDF.
    int m_files = 0;
};

// Cast to int for the data columns. In build() any value other than Shooter or Weapon falls to the
// register branch, so a new document kind needs its own case there.
enum Document { Shooter, Weapon, Register };

const QString kYear = QStringLiteral("2026");

// Gives no page when the values lack a field that the template prints, which is why callers check
// the result before using it. The photo is not used for the register sheet, which takes the year
// instead.
std::optional<ReportPage> build(int document, const Values &values, const QImage &photo = QImage())
{
    switch (document) {
    case Shooter:
        return shooterCardPrint(values, photo);
    case Weapon:
        return weaponCardPrint(values, photo);
    default:
        return registerSheetPrint(values, kYear);
    }
}

// Returns the file's path only if the page prints as exactly one page, otherwise an empty string.
// The writer is local, so it has been destroyed by the time a caller opens the PDF.
QString TestCardPrints::printed(const ReportPage &page)
{
    m_dir.setAutoRemove(!m_keep);
    const QString pdf = m_dir.filePath(QStringLiteral("print%1.pdf").arg(++m_files));
    if (m_keep) qInfo() << pdf;
    QPdfWriter writer(pdf);
    return page.print(writer) == 1 ? pdf : QString();
}

void TestCardPrints::placesEveryCaptionAndValue_data()
{
    QTest::addColumn<int>("document");
    // Names the field whose sample text is too long for its box; the test uses it to find the line
    // on which the cut value must stay.
    QTest::addColumn<QString>("longField");
    QTest::newRow("shooter card") << int(Shooter) << QStringLiteral("Note");
    QTest::newRow("weapon sheet") << int(Weapon) << QStringLiteral("Note");
    QTest::newRow("register sheet") << int(Register) << QStringLiteral("Arma02");
}

void TestCardPrints::placesEveryCaptionAndValue()
{
    QFETCH(int, document);
    QFETCH(QString, longField);
    const Values values = document == Shooter  ? shooterSample()
                          : document == Weapon ? weaponSample()
                                               : registerSample();
    const std::optional<ReportPage> page = build(document, values);
    QVERIFY(page);
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(printed(*page)));

    const QList<Placed> layout =
        document == Shooter ? shooterCardLayout(values)
        : document == Weapon
            ? weaponCardLayout(values, QStringLiteral("Stampa eseguita in data 15/12/2026 alle ore 09:05:07"))
            : registerSheetLayout(values, kYear);
    // The result is a description of what is out of place, so an empty string means that the words
    // match the layout.
    const QString wrong = misplaced(words, layout);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The long value is cut at its box on one line: its end is not printed, nothing wraps.
    const QString text = pageText(words);
    QVERIFY(!text.contains(QStringLiteral("FINE")));
    // The first two words of the long value mark its line. The filler words "parola" and
    // "descritta" must then have the same top within 0.1; one that wrapped would sit lower and
    // fail.
    const QString start = values.value(longField).section(QLatin1Char(' '), 0, 1);
    const QRectF first = phraseBox(words, start);
    QVERIFY(!first.isNull());
    for (const PdfWord &w : words)
        if (w.text == QLatin1String("parola") || w.text == QLatin1String("descritta"))
            QVERIFY2(qAbs(w.box.top() - first.top()) < 0.1, "a cut value stays on its line");
    // The sheet was built for 2026, so a heading with 2025 would mean that the year passed in was
    // not used.
    if (document == Register) {
        QVERIFY(!text.contains(QStringLiteral("REGISTRO FREQUENZE TIRATORI ANNO 2025")));
        QVERIFY(text.contains(QStringLiteral("Regolamento del Poligono")));
    }
}

void TestCardPrints::weaponRowKeepsItsRounds_data()
{
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<bool>("cut");
    // The long text has 21 + 24 * 10 = 261 characters before "FINE", far more than the row can
    // show. The later row of 249 W and a final Z has no blank, so it covers a cut inside a word.
    const QString described = QStringLiteral("Carabina lunghissima ") + QStringLiteral("descritta ").repeated(24);
    QTest::newRow("short weapon") << QStringLiteral("Beretta 92 FS") << QStringLiteral("150") << false;
    QTest::newRow("no weapon") << QString() << QStringLiteral("0") << false;
    QTest::newRow("long weapon") << described + QStringLiteral("FINE") << QStringLiteral("30") << true;
    QTest::newRow("long weapon, four-digit rounds")
        << described + QStringLiteral("FINE") << QStringLiteral("9999") << true;
    QTest::newRow("one long word") << QStringLiteral("W").repeated(249) + QStringLiteral("Z") << QStringLiteral("7")
                                   << true;
    // Only digits can be typed; a damaged record may hold anything, and the slot still holds it.
    QTest::newRow("four wide characters as rounds")
        << described + QStringLiteral("FINE") << QStringLiteral("@@@@") << true;
}

// The weapon row "Arma 2:" of the register sheet: the weapon in its box, cut where it would run
// into the rounds, and the rounds whole after it, never overprinted.
void TestCardPrints::weaponRowKeepsItsRounds()
{
    QFETCH(QString, weapon);
    QFETCH(QString, rounds);
    QFETCH(bool, cut);
    Values values = registerSample();
    values.insert(QStringLiteral("Arma02"), weapon);
    values.insert(QStringLiteral("Colpi02"), rounds);
    const std::optional<ReportPage> page = build(Register, values);
    QVERIFY(page);
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(printed(*page)));

    constexpr qreal margin = 10;
    // Shifted by the margin, the row spans 54 to 198 across and 129 to 135 down. The 119 here and
    // in the slot below must stay the same, as both describe the "Arma 2:" row.
    const QRectF row = QRectF(44, 119, 144, 6).translated(margin, margin);
    const QRectF slot = registerRoundsSlot(119).translated(margin, margin);
    // The same rounds text may stand on other weapon rows, so matches are narrowed to this row,
    // with 0.8 of slack above and below. Exactly one must remain: none means the rounds were lost,
    // two that they were printed twice.
    const QList<QRectF> found = phraseBoxes(words, QStringLiteral("- N. colpi: ") + rounds);
    QList<QRectF> onRow;
    for (const QRectF &b : found)
        if (row.adjusted(0, -0.8, 0, 0.8).contains(b)) onRow.append(b);
    QCOMPARE(onRow.size(), 1);
    const QRectF roundsBox = onRow.first();
    QVERIFY2(slot.adjusted(-0.6, -0.8, 0.6, 0.8).contains(roundsBox), "the rounds stay in their slot");
    // Checks the right edge closely, since short rounds such as "7" must end where "9999" does.
    QVERIFY(qAbs(roundsBox.right() - slot.right()) < 1.0);

    QStringList printedWeapon;
    for (const PdfWord &w : words) {
        // Words are assigned by their centre, so one that slightly crosses the row's edge still
        // counts. What is left after skipping the rounds is the weapon text, including its overlap
        // if it ran too far.
        if (!row.adjusted(-1, 0, 1, 0).contains(w.box.center()) || roundsBox.contains(w.box.center())) continue;
        QVERIFY2(w.box.right() < roundsBox.left(), qPrintable(w.text + QStringLiteral(" runs into the rounds")));
        printedWeapon.append(w.text);
    }
    const QString shown = printedWeapon.join(QLatin1Char(' '));
    // A prefix is enough, so a cut may fall inside a word. With no weapon both lengths are 0,
    // which agrees with cut being false.
    QVERIFY2(weapon.startsWith(shown), qPrintable(shown));
    QCOMPARE(shown.size() < weapon.size(), cut);
    // Without this lower limit, a print that dropped nearly the whole weapon would still pass as a
    // correct cut.
    if (cut) QVERIFY2(shown.size() > 40, "the weapon uses the room before the rounds");
}

void TestCardPrints::photoKeepsProportionsAndTitleHasItsFill_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<QRectF>("photoBox");
    QTest::addColumn<QPointF>("titleSpot");
    QTest::addColumn<QColor>("titleFill");
    QTest::newRow("shooter card") << int(Shooter) << QRectF(1, 11, 188, 140) << QPointF(4, 5)
                                  << QColor(0x41, 0x69, 0xE1);
    QTest::newRow("weapon sheet") << int(Weapon) << QRectF(1, 14, 188, 112) << QPointF(4, 6)
                                  << QColor(0xB0, 0xC4, 0xDE);
}

void TestCardPrints::photoKeepsProportionsAndTitleHasItsFill()
{
    QFETCH(int, document);
    QFETCH(QRectF, photoBox);
    QFETCH(QPointF, titleSpot);
    QFETCH(QColor, titleFill);
    QImage photo(400, 100, QImage::Format_RGB32);
    photo.fill(QColor(0xE0, 0x10, 0x10));
    const std::optional<ReportPage> page =
        build(document, document == Shooter ? shooterSample() : weaponSample(), photo);
    QVERIFY(page);
    const QString pdf = printed(*page);
    const int dpi = 40;
    QImage image;
    VELMORA_READ_PDF(image, readPdfPageImage(pdf, dpi));

    // Turns a layout position into a pixel of the rendered page. At 40 dpi the spot (4, 5) becomes
    // (14, 15) mm from the paper's corner, which is pixel (22, 24).
    const auto at = [&](qreal xMm, qreal yMm) {
        return image.pixelColor(qRound((10 + xMm) * dpi / 25.4), qRound((10 + yMm) * dpi / 25.4));
    };
    // Adds up the differences of the three channels and allows less than 24, so small colour
    // shifts from rendering do not fail the test.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
    };
    QVERIFY2(near(at(titleSpot.x(), titleSpot.y()), titleFill), qPrintable(at(titleSpot.x(), titleSpot.y()).name()));

    // 4:1 in the box: full width, a quarter of it high, centred; the box's top and bottom stay white.
    const qreal height = photoBox.width() / 4;
    const qreal top = photoBox.center().y() - height / 2;
    const QColor red(0xE0, 0x10, 0x10);
    for (const QPointF &inside :
         {QPointF(photoBox.left() + 2, top + 2), QPointF(photoBox.right() - 2, top + height - 2), photoBox.center()})
        QVERIFY2(near(at(inside.x(), inside.y()), red), "the photo fills its width");
    // The probes stand 2 mm inside the box's edges and 2 mm outside the photo: 13, 55.5, 106.5 and
    // 149 for the shooter card. A stretched or off-centre photo would colour at least one of them.
    for (const qreal y : {photoBox.top() + 2, top - 2, top + height + 2, photoBox.bottom() - 2})
        QVERIFY2(near(at(photoBox.center().x(), y), Qt::white), qPrintable(QString::number(y)));
}

// Texts that lack a field the page prints: a template and the card out of step.
void TestCardPrints::missingFieldPrintsNothing_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<QString>("missing");
    QTest::newRow("shooter without the note") << int(Shooter) << QStringLiteral("Note");
    QTest::newRow("weapon without the value") << int(Weapon) << QStringLiteral("Prezzo");
    QTest::newRow("register without its card number") << int(Register) << QStringLiteral("NumScheda");
    QTest::newRow("register without rounds") << int(Register) << QStringLiteral("Colpi06");
}

void TestCardPrints::missingFieldPrintsNothing()
{
    QFETCH(int, document);
    QFETCH(QString, missing);
    Values values = document == Shooter ? shooterSample() : document == Weapon ? weaponSample() : registerSample();
    // Building with the complete sample first proves that the removed field alone causes the later
    // refusal.
    QVERIFY(build(document, values));
    values.remove(missing);
    QVERIFY(!build(document, values));
}

QTEST_MAIN(TestCardPrints)
#include "tst_cardprints.moc"
