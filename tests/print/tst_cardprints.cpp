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
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7))); }
    void cleanup() { Clock::reset(); }
    void placesEveryCaptionAndValue_data();
    void placesEveryCaptionAndValue();
    void photoKeepsProportionsAndTitleHasItsFill_data();
    void photoKeepsProportionsAndTitleHasItsFill();
    void missingFieldPrintsNothing_data();
    void missingFieldPrintsNothing();

private:
    QString printed(const ReportPage &page);
    bool m_keep = (qgetenv("KEEP_PDF") == "1");

    QTemporaryDir m_dir;
    int m_files = 0;
};

enum Document { Shooter, Weapon, Register };

const QString kYear = QStringLiteral("2026");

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
    const QString pdf = printed(*page);
    QVERIFY(!pdf.isEmpty());
    const QList<PdfWord> words = pdfWords(pdf);
    if (words.isEmpty()) QSKIP("pdftotext is not available");

    const QList<Placed> layout =
        document == Shooter ? shooterCardLayout(values)
        : document == Weapon
            ? weaponCardLayout(values, QStringLiteral("Stampa eseguita in data 15/12/2026 alle ore 09:05:07"))
            : registerSheetLayout(values, kYear);
    const QString wrong = misplaced(words, layout);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The long value is cut at its box on one line: its end is not printed, nothing wraps.
    const QString text = pageText(words);
    QVERIFY(!text.contains(QStringLiteral("FINE")));
    const QString start = values.value(longField).section(QLatin1Char(' '), 0, 1);
    const QRectF first = phraseBox(words, start);
    QVERIFY(!first.isNull());
    for (const PdfWord &w : words)
        if (w.text == QLatin1String("parola") || w.text == QLatin1String("descritta"))
            QVERIFY2(qAbs(w.box.top() - first.top()) < 0.1, "a cut value stays on its line");
    if (document == Register) {
        QVERIFY(!text.contains(QStringLiteral("REGISTRO FREQUENZE TIRATORI ANNO 2025")));
        QVERIFY(text.contains(QStringLiteral("Regolamento del Poligono")));
    }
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
    const QImage image = pdfPageImage(pdf, dpi);
    if (image.isNull()) QSKIP("pdftoppm is not available");

    const auto at = [&](qreal xMm, qreal yMm) {
        return image.pixelColor(qRound((10 + xMm) * dpi / 25.4), qRound((10 + yMm) * dpi / 25.4));
    };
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
    QVERIFY(build(document, values));
    values.remove(missing);
    QVERIFY(!build(document, values));
}

QTEST_MAIN(TestCardPrints)
#include "tst_cardprints.moc"
