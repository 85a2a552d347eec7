#include "support/PdfText.h"

#include "statistics/MonthlyChart.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

Q_DECLARE_METATYPE(Chart::Kind)
Q_DECLARE_METATYPE(velmora::MonthCounts)

namespace {
MonthCounts countsOf(std::initializer_list<int> values)
{
    MonthCounts counts;
    std::copy(values.begin(), values.end(), counts.months.begin());
    return counts;
}

struct Rendered
{
    QImage image;
    Chart chart;
};

Rendered render(Chart::Kind kind, const MonthCounts &counts, QSize size)
{
    Rendered out{QImage(size, QImage::Format_ARGB32), monthlyChart()};
    out.image.fill(Qt::white);
    out.chart.kind = kind;
    out.chart.points = monthPoints(counts);
    QPainter painter(&out.image);
    out.chart.paint(painter, QRectF(QPointF(0, 0), size));
    return out;
}

// Pixels of exactly this colour inside `area`.
int pixelsOf(const QImage &image, QRgb colour, const QRect &area)
{
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) ++found;
    return found;
}

QString describe(const Chart::PlacedLabel &label)
{
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(label.text)
        .arg(label.rect.x())
        .arg(label.rect.y())
        .arg(label.rect.width())
        .arg(label.rect.height());
}
} // namespace

class TestChart : public QObject
{
    Q_OBJECT

private slots:
    void barsAreProportional_data()
    {
        QTest::addColumn<MonthCounts>("counts");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a busy year") << countsOf({12, 30, 45, 60, 5, 18, 22, 3, 40, 51, 7, 33}) << QSize(1000, 700);
        QTest::newRow("one busy month") << countsOf({0, 0, 0, 0, 0, 120, 0, 0, 0, 0, 0, 1}) << QSize(1000, 700);
        QTest::newRow("small picture") << countsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) << QSize(480, 360);
    }

    void barsAreProportional()
    {
        QFETCH(MonthCounts, counts);
        QFETCH(QSize, size);
        const Rendered r = render(Chart::Kind::Bars, counts, size);
        const QList<QRectF> &bars = r.chart.barFronts();
        QCOMPARE(bars.size(), 12);
        const int largest = *std::max_element(counts.months.begin(), counts.months.end());
        const qreal unit =
            bars.at(int(std::max_element(counts.months.begin(), counts.months.end()) - counts.months.begin()))
                .height() /
            largest;
        QVERIFY(unit > 0);
        for (int i = 0; i < 12; ++i) {
            const QRectF &bar = bars.at(i);
            QVERIFY2(qAbs(bar.height() - counts.months[i] * unit) < 0.5, qPrintable(monthNames().at(i)));
            QCOMPARE(bar.bottom(), bars.first().bottom()); // all on one floor
            if (i) QVERIFY(bar.left() > bars.at(i - 1).right());
            const QRgb colour = monthPoints(counts).at(i).colour.rgba();
            if (bar.height() >= 3) {
                // The front face is painted in the month's own colour, its top and side in shades of it.
                QCOMPARE(QColor(r.image.pixel(bar.center().toPoint())), QColor(colour));
                QVERIFY2(pixelsOf(r.image, QColor(colour).darker(135).rgba(), r.image.rect()) > 0,
                         "a side face shows the bar's depth");
            }
        }
    }

    void titleFootAndMonthColoursDrawn_data()
    {
        QTest::addColumn<Chart::Kind>("kind");
        QTest::newRow("bars") << Chart::Kind::Bars;
        QTest::newRow("pie") << Chart::Kind::Pie;
    }

    void titleFootAndMonthColoursDrawn()
    {
        QFETCH(Chart::Kind, kind);
        const QSize size(1000, 700);
        const Rendered r = render(kind, countsOf({12, 30, 45, 60, 25, 18, 22, 13, 40, 51, 17, 33}), size);
        const QRect top(0, 0, size.width(), size.height() / 8);
        const QRect bottom(0, size.height() * 7 / 8, size.width(), size.height() / 8);
        QVERIFY2(pixelsOf(r.image, 0xFFD04498, top) > 50, "the title in its colour at the top");
        QVERIFY2(pixelsOf(r.image, 0xFF7294F9, bottom) > 50, "the foot in its colour at the bottom");
        for (const ChartPoint &point : monthPoints(countsOf({}))) {
            QVERIFY2(pixelsOf(r.image, point.colour.rgba(), r.image.rect()) > 40, qPrintable(point.label));
            if (kind == Chart::Kind::Bars)
                QVERIFY2(pixelsOf(r.image, point.colour.darker(135).rgba(), r.image.rect()) > 0,
                         qPrintable(point.label));
        }
        if (kind == Chart::Kind::Pie) {
            int rim = 0;
            for (const ChartPoint &point : monthPoints(countsOf({})))
                rim += pixelsOf(r.image, point.colour.darker(140).rgba(), r.image.rect());
            QVERIFY2(rim > 200, "the pie stands on a visible rim");
            QVERIFY(r.chart.barFronts().isEmpty());
        }
    }

    void labelsNeverOverlap_data()
    {
        QTest::addColumn<Chart::Kind>("kind");
        QTest::addColumn<MonthCounts>("counts");
        QTest::addColumn<QSize>("size");
        const MonthCounts busy = countsOf({12, 30, 45, 60, 5, 18, 22, 3, 40, 51, 7, 33});
        const MonthCounts spike = countsOf({0, 0, 0, 0, 0, 900, 0, 0, 0, 0, 0, 0});
        const MonthCounts empty = countsOf({});
        const MonthCounts large =
            countsOf({12345, 23456, 34567, 45678, 56789, 67890, 78901, 89012, 90123, 11111, 22222, 33333});
        for (const auto &[name, kind] : {std::pair{"bars", Chart::Kind::Bars}, std::pair{"pie", Chart::Kind::Pie}}) {
            QTest::addRow("%s, busy, large", name) << kind << busy << QSize(1100, 760);
            QTest::addRow("%s, busy, small", name) << kind << busy << QSize(520, 380);
            QTest::addRow("%s, one month only", name) << kind << spike << QSize(900, 600);
            QTest::addRow("%s, empty year", name) << kind << empty << QSize(900, 600);
            QTest::addRow("%s, large numbers, narrow", name) << kind << large << QSize(600, 500);
        }
    }

    void labelsNeverOverlap()
    {
        QFETCH(Chart::Kind, kind);
        QFETCH(MonthCounts, counts);
        QFETCH(QSize, size);
        const Rendered r = render(kind, counts, size);
        const QList<Chart::PlacedLabel> &labels = r.chart.placedLabels();
        QCOMPARE(std::count_if(labels.begin(), labels.end(),
                               [](const auto &l) { return l.role == Chart::LabelRole::Point; }),
                 12);
        QCOMPARE(std::count_if(labels.begin(), labels.end(),
                               [](const auto &l) { return l.role == Chart::LabelRole::Legend; }),
                 12);
        for (const Chart::PlacedLabel &label : labels) {
            QVERIFY2(QRectF(r.image.rect()).contains(label.rect), qPrintable(describe(label)));
            QVERIFY2(!label.text.isEmpty(), qPrintable(describe(label)));
        }
        for (qsizetype i = 0; i < labels.size(); ++i)
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels.at(i).rect.intersects(labels.at(j).rect),
                         qPrintable(describe(labels.at(i)) + QStringLiteral(" / ") + describe(labels.at(j))));
        // Every month is named in full where there is room for it.
        if (size.width() >= 900)
            for (const Chart::PlacedLabel &label : labels)
                if (label.role == Chart::LabelRole::Point)
                    QVERIFY2(label.text.startsWith(monthNames().at(label.point)), qPrintable(label.text));
    }

    void printsToPdf_data()
    {
        QTest::addColumn<Chart::Kind>("kind");
        QTest::newRow("bars") << Chart::Kind::Bars;
        QTest::newRow("pie") << Chart::Kind::Pie;
    }

    void printsToPdf()
    {
        QFETCH(Chart::Kind, kind);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            QPainter painter(&writer);
            Chart chart = monthlyChart();
            chart.kind = kind;
            chart.points = monthPoints(countsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
            chart.paintPage(painter,
                            QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()),
                            writer.resolution());
        }
        // Compatibility forms: the font writes "ff" as one ligature glyph.
        QString text;
        VELMORA_READ_PDF(text, test::readPdfText(pdf));
        text = text.normalized(QString::NormalizationForm_KC);
        QVERIFY(text.contains(QStringLiteral("Statistiche accessi mensili")));
        QVERIFY2(text.simplified().contains(QStringLiteral(
                     "Le statistiche si basano sugli ingressi effettivamente registrati senza considerare "
                     "l'identità dei tiratori.")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Accessi:")));
        for (const QString &month : monthNames())
            QVERIFY2(text.contains(month), qPrintable(month));
    }
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
