#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace velmora {

// One labelled, coloured point of a chart's series.
struct ChartPoint
{
    QString label;
    QColor colour;
    double value = 0;
};

// A text of the chart: family and size in points, drawn at 96 units per inch of the painter's
// coordinates whatever the device, so a chart looks the same on screen and on paper.
struct ChartText
{
    QString text;
    QString family = QStringLiteral("Verdana");
    qreal points = 10;
    bool bold = false;
    QColor colour = Qt::black;
};

// A chart of one series drawn in a three-dimensional orthogonal view: bars with a visible depth
// (top and side faces) over a back wall and floor, or a tilted pie with a visible rim. Title at
// the top, the legend below the chart, the foot text at the bottom. It knows nothing of what its
// points count; the screen gives them, a widget shows it, a printer prints it.
class Chart
{
public:
    enum class Kind { Bars, Pie };
    enum class LabelRole {
        Point,  // a point's label: under its bar, or beside its slice
        Value,  // the value mark over a bar
        Legend, // an entry of the legend
    };
    struct PlacedLabel
    {
        LabelRole role;
        int point;
        QString text;
        QRectF rect;
    };

    Kind kind = Kind::Bars;
    ChartText title;
    ChartText foot;
    QString legendTitle;
    bool valueMarks = true;
    QList<ChartPoint> points;

    // Draws the chart into `area` of the painter's coordinates (96 units per inch).
    void paint(QPainter &painter, const QRectF &area);
    // Draws the chart over the whole printable area of a page of `dpi` dots per inch, on a painter
    // just begun on its device.
    void paintPage(QPainter &painter, const QRectF &pageArea, qreal dpi);

    // Where the last paint put each text of the points, and each bar's front face (bars only).
    const QList<PlacedLabel> &placedLabels() const { return m_labels; }
    const QList<QRectF> &barFronts() const { return m_bars; }

private:
    struct Frame; // the areas of one paint
    Frame layOut(const QRectF &area) const;
    void paintTitles(QPainter &painter, const Frame &frame) const;
    void paintLegend(QPainter &painter, const Frame &frame);
    void paintBars(QPainter &painter, const QRectF &plot);
    void paintPie(QPainter &painter, const QRectF &plot);
    void placeBarLabels(QPainter &painter, const QRectF &band, qreal slot, qreal left);

    QList<PlacedLabel> m_labels;
    QList<QRectF> m_bars;
};

// The font of a chart text: the family if the system has it, at the points' pixel size at 96
// units per inch.
QFont chartFont(const QString &family, qreal points, bool bold);

} // namespace velmora
