#include "support/PdfText.h"
#include "support/PdfWords.h"

#include "lists/ListReport.h"
#include "platform/Clock.h"

#include <QFontInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TestListReport : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0))); }
    void cleanup() { Clock::reset(); }
    void printsTitleLinesAndFooter_data();
    void printsTitleLinesAndFooter();
    void cardTextIsPrintedAsTyped();
    void templateMeasures();
    void pageImagesShowTheBanners();

private:
    QTemporaryDir m_dir;
};

void TestListReport::printsTitleLinesAndFooter_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty list") << 0 << 1;
    QTest::newRow("a few lines") << 3 << 1;
    QTest::newRow("many lines run over pages") << 120 << 3;
}

void TestListReport::printsTitleLinesAndFooter()
{
    QFETCH(int, lineCount);
    QFETCH(int, pages);
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines.append(QStringLiteral("Tiratore %1").arg(i, 3, 10, QLatin1Char('0')).leftJustified(30) +
                     QStringLiteral("  Tel. 06123  Quota: € 50,00"));

    const QString pdf = m_dir.filePath(QStringLiteral("list%1.pdf").arg(lineCount));
    QPdfWriter writer(pdf);
    QCOMPARE(listReport(QStringLiteral("Riepilogo tessere scadute"), lines).print(writer), pages);

    QString text;
    VELMORA_READ_PDF(text, test::readPdfText(pdf));
    QCOMPARE(text.count(QLatin1Char('\f')), pages);
    QCOMPARE(text.count(QStringLiteral("Riepilogo tessere scadute")), 1);
    QCOMPARE(text.count(QStringLiteral("Stampa eseguita in data 15/03/2026")), 1);
    qsizetype at = text.indexOf(QStringLiteral("Riepilogo tessere scadute"));
    for (const QString &line : std::as_const(lines)) {
        const qsizetype next = text.indexOf(line.simplified().section(QLatin1Char(' '), 0, 1), at);
        QVERIFY2(next > at, qPrintable(line));
        at = next;
    }
    QVERIFY(text.indexOf(QStringLiteral("Stampa eseguita in data")) > at);
    if (lineCount > 0) QVERIFY(text.contains(QStringLiteral("Quota: € 50,00")));
}

// Card data is data: a name holding the engine's date field prints as typed, and the columns
// after it stay where the other lines have them.
void TestListReport::cardTextIsPrintedAsTyped()
{
    const QStringList lines = {
        QStringLiteral("Nota [DATE] prova").leftJustified(30) + QStringLiteral("  Tel. 06123"),
        QStringLiteral("Rossi Mario").leftJustified(30) + QStringLiteral("  Tel. 06456"),
    };
    const QString pdf = m_dir.filePath(QStringLiteral("parentesi.pdf"));
    QPdfWriter writer(pdf);
    QCOMPARE(listReport(QStringLiteral("Ricerca [DATE]"), lines).print(writer), 1);

    QList<test::PdfWord> words;
    VELMORA_READ_PDF(words, test::readPdfWords(pdf));
    QVERIFY(!test::phraseBox(words, QStringLiteral("Ricerca [DATE]")).isNull());
    QVERIFY(!test::phraseBox(words, QStringLiteral("Nota [DATE] prova")).isNull());
    QVERIFY(!test::pageText(words).contains(QStringLiteral("Nota 15/03/2026")));
    const QRectF first = test::phraseBox(words, QStringLiteral("Tel. 06123"));
    const QRectF second = test::phraseBox(words, QStringLiteral("Tel. 06456"));
    QVERIFY(!first.isNull() && !second.isNull());
    QVERIFY2(qAbs(first.left() - second.left()) < 0.1, "the columns stay aligned");
    QVERIFY(!test::phraseBox(words, QStringLiteral("Stampa eseguita in data 15/03/2026")).isNull());
}

void TestListReport::templateMeasures()
{
    ReportPage report = listReport(QStringLiteral("T"), {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(report.pageLayout.orientation(), QPageLayout::Landscape);
    QCOMPARE(report.pageLayout.pageSize().id(), QPageSize::A4);
    QCOMPARE(report.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    QVERIFY(report.object(QStringLiteral("txtTitolo")));
    QCOMPARE(report.object(QStringLiteral("txtTitolo"))->rect, QRectF(2, 1, 273, 5));
    QCOMPARE(report.object(QStringLiteral("txtPagina"))->rect, QRectF(3, 2, 272, 5));
    QCOMPARE(report.object(QStringLiteral("txtRiepilogo"))->rect.height(), 2 * 3.39);
    QCOMPARE(report.band(QStringLiteral("MasterData"))->height, 2 * 3.39 + 2.65);
    QVERIFY(QFontInfo(report.object(QStringLiteral("txtRiepilogo"))->font).fixedPitch());
}

void TestListReport::pageImagesShowTheBanners()
{
    const QList<QImage> pages = listReport(QStringLiteral("Riepilogo"), {}).pageImages(50);
    QCOMPARE(pages.size(), 1);
    const QImage &page = pages.first();
    QCOMPARE(page.width(), qRound(297 * 50 / 25.4));
    const auto at = [&](qreal xMm, qreal yMm) {
        return page.pixelColor(qRound(xMm * 50 / 25.4), qRound(yMm * 50 / 25.4));
    };
    const QColor slate(0x70, 0x80, 0x90);
    QCOMPARE(at(10 + 5, 10 + 3.5), slate);            // title band, left of its text
    QCOMPARE(at(10 + 5, 10 + 8 + 2.65 + 4), slate);   // footer right under the empty list
    QCOMPARE(at(10 + 5, 10 + 30), QColor(Qt::white)); // nothing further down
}

QTEST_MAIN(TestListReport)
#include "tst_listreport.moc"
