/*
 * Draws a bar or pie chart with title, foot and legend through a QPainter. Everything is measured
 * in pixels at 96 to the inch, so paintPage only scales the painter and calls paint. There layOut
 * divides the area into bands, then the titles, the bars or pie and the legend are drawn into
 * them. The plot and legend steps also record their texts with their places in m_labels, and the
 * bars their front faces in m_bars; both hold the last painting only.
 */
#include "render/Chart.h"

#include "platform/Palette.h"
#include "render/ReportPage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {
namespace {
constexpr qreal kGap = 6;

QFont fontOf(const ChartText &text)
{
    return chartFont(text.family, text.points, text.bold);
}

// The outline is a darker shade of the fill, so neighbouring shapes stay apart even when their
// colours are close.
QPen edgeOf(const QColor &colour)
{
    return QPen(colour.darker(170), 0.8);
}

// A step of 1, 2 or 5 times a power of ten that gives about five grid lines up to `top`.
double niceStep(double top)
{
    // A top of 37 gives 7.4 here and a power of 1, so the step is 10; a top of 120 gives 24 and a
    // power of 10, so the step is 50. Tops below 1 count as 1, which keeps the logarithm defined,
    // and the step never falls under 1.
    const double rough = std::max(top, 1.0) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) return std::max(1.0, factor * power);
    // Reached only if rounding in the logarithm leaves even ten times the power just short of the
    // rough step.
    return std::max(1.0, 10 * power);
}

QString valueText(double value)
{
    // Up to 12 significant digits without trailing zeros: 12 stays "12" and 2.5 stays "2.5". The
    // layout and the drawing both use this text, so measured and painted widths agree.
    return QString::number(value, 'g', 12);
}

// The largest font, from `font` down to 6 pixels, in which every text is at most `width` wide.
QFont fitted(QFont font, const QStringList &texts, qreal width)
{
    // The font must have its size set in pixels, as chartFont does, because pixelSize() gives -1
    // for a font sized in points and the loop would not run. At 6 pixels the text may still be too
    // wide, and the caller has to cope with that.
    while (font.pixelSize() > 6) {
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (const QString &text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        if (widest <= width) break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// Moves the rectangles (sorted by top) apart vertically so that none overlaps the one before,
// keeping them inside [top, bottom] when they fit.
void spreadVertically(QList<QRectF *> &rects, qreal top, qreal bottom)
{
    // Pushes down from the top first. Tops of 10, 15 and 40 with heights of 20 in the range 0 to
    // 70 become 10, 31 and 52, so the last one ends at 72.
    qreal floor = top;
    for (QRectF *rect : rects) {
        if (rect->top() < floor) rect->moveTop(floor);
        floor = rect->bottom() + 1;
    }
    // Then pushes up from the bottom: the same three move to 8, 29 and 50, and the last one ends
    // at 70.
    qreal ceiling = bottom;
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        if ((*it)->bottom() > ceiling) (*it)->moveBottom(ceiling);
        ceiling = (*it)->top() - 1;
    }
    // A column taller than the room keeps its order from the top instead of overlapping.
    floor = top;
    for (QRectF *rect : rects) {
        if (rect->top() < floor) rect->moveTop(floor);
        floor = rect->bottom() + 1;
    }
}
} // namespace

QFont chartFont(const QString &family, qreal points, bool bold)
{
    QFont font = reportFont(family, points, bold);
    // Sizing in pixels makes the layout independent of the device's resolution: 9 points become 12
    // pixels and 7 points become 9, on screen and printer alike.
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return font;
}

struct Chart::Frame
{
    QRectF title;
    QRectF foot;
    QRectF legend;
    // What the other bands leave over; in a small area its height can be negative, so paint checks
    // it before drawing.
    QRectF plot;
    int legendColumns = 1;
    // Wide enough for the longest entry, so that the entries line up in columns.
    qreal legendEntryWidth = 0;
    qreal legendRowHeight = 0;
};

Chart::Frame Chart::layOut(const QRectF &area) const
{
    Frame frame;
    // Two hundredths of the shorter side but at least 6: an area of 800 by 600 gets a margin of
    // 12.
    const qreal margin = std::max<qreal>(6, std::min(area.width(), area.height()) * 0.02);
    const QRectF inner = area.adjusted(margin, margin, -margin, -margin);

    const QFontMetricsF titleMetrics(fontOf(title));
    frame.title =
        QRectF(inner.left(), inner.top(), inner.width(), title.text.isEmpty() ? 0 : titleMetrics.height() * 1.3);
    const QFontMetricsF footMetrics(fontOf(foot));
    // The very tall rectangle lets the foot wrap to as many lines as it needs, which gives its
    // true height at this width.
    const QRectF footText =
        footMetrics.boundingRect(QRectF(0, 0, inner.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, foot.text);
    const qreal footHeight = foot.text.isEmpty() ? 0 : footText.height() + kGap;
    frame.foot = QRectF(inner.left(), inner.bottom() - footHeight, inner.width(), footHeight);

    const QFontMetricsF legendMetrics(chartFont(QStringLiteral("Verdana"), 9, false));
    qreal widest = 0;
    for (const ChartPoint &point : points)
        widest = std::max(widest,
                          legendMetrics.horizontalAdvance(point.label + QStringLiteral(" ") + valueText(point.value)));
    frame.legendRowHeight = legendMetrics.height() + 4;
    // Room for the colour square, a gap, the longest text and three gaps before the next entry. It
    // is above zero even when all the labels are empty, so the division below is sound.
    frame.legendEntryWidth = legendMetrics.height() + kGap + widest + 3 * kGap;
    const qreal titleWidth = legendMetrics.horizontalAdvance(legendTitle) + 2 * kGap;
    // With 700 across, a title of 80 and entries of 150, four columns fit. The upper bound is kept
    // at 1 or more because std::clamp needs it not to be below the lower one.
    frame.legendColumns =
        std::clamp(int((inner.width() - titleWidth) / frame.legendEntryWidth), 1, std::max(1, int(points.size())));
    // Rounds up: ten points in four columns take three rows.
    const int rows = points.isEmpty() ? 0 : int((points.size() + frame.legendColumns - 1) / frame.legendColumns);
    const qreal legendHeight = rows * frame.legendRowHeight + (rows ? 2 * kGap : 0);
    // The bands are stacked upwards from the foot, so a taller legend takes its room from the
    // plot.
    frame.legend = QRectF(inner.left(), frame.foot.top() - legendHeight - kGap, inner.width(), legendHeight);
    frame.plot =
        QRectF(QPointF(inner.left(), frame.title.bottom() + kGap), QPointF(inner.right(), frame.legend.top() - kGap));
    return frame;
}

void Chart::paint(QPainter &painter, const QRectF &area)
{
    // Cleared at the start so that repainting does not add a second set of entries.
    m_labels.clear();
    m_bars.clear();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Frame frame = layOut(area);
    paintTitles(painter, frame);
    // Too small a plot is left out, while the titles and the legend are still drawn.
    if (frame.plot.height() > 20 && frame.plot.width() > 20) {
        if (kind == Kind::Bars)
            paintBars(painter, frame.plot);
        else
            paintPie(painter, frame.plot);
    }
    paintLegend(painter, frame);
    painter.restore();
}

void Chart::paintPage(QPainter &painter, const QRectF &pageArea, qreal dpi)
{
    // At 600 dpi the scale is 6.25, so a page 5000 dots wide is laid out as 800 units. The places
    // recorded by paint are then in these units, counted from the page area's corner, not in dots.
    const qreal scale = dpi / 96.0;
    painter.save();
    painter.translate(pageArea.topLeft());
    painter.scale(scale, scale);
    paint(painter, QRectF(0, 0, pageArea.width() / scale, pageArea.height() / scale));
    painter.restore();
}

void Chart::paintTitles(QPainter &painter, const Frame &frame) const
{
    // The title and the foot differ only in text and rectangle; neither is recorded in m_labels.
    for (const auto &[text, rect] : {std::pair{&title, frame.title}, std::pair{&foot, frame.foot}}) {
        painter.setFont(fontOf(*text));
        painter.setPen(text->colour);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text->text);
    }
}

void Chart::paintLegend(QPainter &painter, const Frame &frame)
{
    if (points.isEmpty()) return;
    // Font and title width must be the same as in layOut, which chose the columns and rows from
    // them.
    const QFont font = chartFont(QStringLiteral("Verdana"), 9, false);
    const QFontMetricsF metrics(font);
    const qreal titleWidth = metrics.horizontalAdvance(legendTitle) + 2 * kGap;
    const qreal entriesWidth = frame.legendColumns * frame.legendEntryWidth;
    // The box shrinks to its content and is centred; it never grows beyond the band.
    const qreal width = std::min(frame.legend.width(), titleWidth + entriesWidth + kGap);
    const QRectF box(frame.legend.center().x() - width / 2, frame.legend.top(), width, frame.legend.height());
    painter.setPen(QPen(palette::kChartWallEdge, 0.8));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(box.left() + kGap, box.top() + kGap, titleWidth, frame.legendRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, legendTitle);
    const qreal swatch = metrics.height() * 0.8;
    for (int i = 0; i < points.size(); ++i) {
        const ChartPoint &point = points.at(i);
        // Entries fill row by row: with four columns, index 5 stands in the second column of the
        // second row.
        const QPointF at(box.left() + kGap + titleWidth + (i % frame.legendColumns) * frame.legendEntryWidth,
                         box.top() + kGap + (i / frame.legendColumns) * frame.legendRowHeight);
        const QRectF square(at.x(), at.y() + (frame.legendRowHeight - swatch) / 2, swatch, swatch);
        painter.setPen(edgeOf(point.colour));
        painter.setBrush(point.colour);
        painter.drawRect(square);
        const QString text = point.label + QStringLiteral(" ") + valueText(point.value);
        const QRectF textRect(square.right() + kGap, at.y(), metrics.horizontalAdvance(text), frame.legendRowHeight);
        painter.setPen(Qt::black);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        m_labels.append({LabelRole::Legend, i, text, textRect});
    }
}

void Chart::paintBars(QPainter &painter, const QRectF &plot)
{
    const int count = int(points.size());
    // Starting from zero keeps the axis standing on the floor, whatever the smallest value is.
    double top = 0;
    for (const ChartPoint &point : points)
        top = std::max(top, point.value);
    const double step = niceStep(top);
    // The axis ends on a whole step, 40 for a top of 37. At least one step is kept when all values
    // are zero, so yOf never divides by zero.
    const double axisTop = std::max(step, std::ceil(top / step) * step);

    const QFont axisFont = chartFont(QStringLiteral("Verdana"), 8, false);
    const QFontMetricsF axisMetrics(axisFont);
    const qreal axisWidth = axisMetrics.horizontalAdvance(valueText(axisTop)) + kGap;
    const QFont labelFont = chartFont(QStringLiteral("Verdana"), 9, true);
    // Two rows of the full-sized font are reserved, since placeBarLabels decides only later
    // whether it needs the second.
    const qreal labelBand = 2 * QFontMetricsF(labelFont).height() + kGap;
    const QFont markFont = chartFont(QStringLiteral("Verdana"), 8, true);
    const qreal markHeight = QFontMetricsF(markFont).height() + 4;

    const qreal left = plot.left() + axisWidth;
    const qreal width = plot.right() - left;
    // The depth of the slanted view is limited by both the room per point and the plot's height,
    // so many bars or a low plot give a flatter picture.
    const qreal depth = std::min(width / std::max(count, 1) * 0.35, plot.height() * 0.08);
    const qreal floorY = plot.bottom() - labelBand;
    // Leaves room above the tallest bar for its slanted top and its value mark.
    const qreal ceilingY = plot.top() + markHeight + depth;
    // The back wall is shifted right by the depth, so that much is taken off before dividing.
    // Counting at least one point avoids a division by zero for an empty series.
    const qreal slot = (width - depth) / std::max(count, 1);
    // Zero lands on the floor and axisTop on the ceiling; y shrinks as the value grows because the
    // painter counts downwards.
    const auto yOf = [&](double value) { return floorY - (floorY - ceilingY) * value / axisTop; };
    const QPointF back(depth, -depth);

    // The back wall, the left wall and the floor, with the grid lines across the walls.
    const QRectF wall(QPointF(left, ceilingY) + back, QPointF(left + slot * count, floorY) + back);
    painter.setPen(QPen(palette::kChartWallEdge, 0.8));
    painter.setBrush(palette::kChartWall);
    painter.drawRect(wall);
    painter.setBrush(palette::kChartWall.darker(104));
    painter.drawPolygon(QPolygonF({QPointF(left, ceilingY), QPointF(left, ceilingY) + back,
                                   QPointF(left, floorY) + back, QPointF(left, floorY)}));
    painter.setBrush(palette::kChartWall.darker(108));
    painter.drawPolygon(QPolygonF({QPointF(left, floorY), QPointF(left, floorY) + back,
                                   QPointF(left + slot * count, floorY) + back, QPointF(left + slot * count, floorY)}));
    painter.setFont(axisFont);
    // The extra half step makes sure the line at axisTop is drawn even if the repeated addition
    // ends slightly above it.
    for (double value = 0; value <= axisTop + step / 2; value += step) {
        const qreal y = yOf(value);
        painter.setPen(QPen(palette::kChartGrid, 0.8));
        // Each grid line has a slanted piece on the left wall and a level one across the back
        // wall.
        painter.drawLine(QPointF(left, y), QPointF(left, y) + back);
        painter.drawLine(QPointF(left, y) + back, QPointF(left + slot * count, y) + back);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left(), y - axisMetrics.height() / 2, axisWidth - kGap / 2, axisMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, valueText(value));
    }

    const qreal barWidth = slot * 0.6;
    // The depth is at most half the bar's width, while the gap to the next bar is two thirds of
    // it, so a bar's side never reaches its neighbour. A slot of 50 has a bar of 30, a gap of 20
    // and a depth of up to 15.
    const qreal barDepth = std::min(depth, barWidth * 0.5);
    const QPointF barBack(barDepth, -barDepth);
    QFont valueFont = markFont;
    if (valueMarks) {
        QStringList values;
        for (const ChartPoint &point : points)
            values.append(valueText(point.value));
        // A mark is 6 wider than its text, so 8 less than the slot leaves 2 between neighbours.
        // One size serves all the marks.
        valueFont = fitted(markFont, values, slot - 8);
    }
    const QFontMetricsF valueMetrics(valueFont);
    for (int i = 0; i < count; ++i) {
        const ChartPoint &point = points.at(i);
        // Centres the bar in its slot, then moves it by half the depth it does not use, so that it
        // stands midway between the front and the back of the floor.
        const qreal x = left + i * slot + (slot - barWidth) / 2 + (depth - barDepth) / 2;
        const QRectF front(QPointF(x, yOf(point.value)), QPointF(x + barWidth, floorY));
        // One entry per point in the points' order, so the index is the same in both lists.
        m_bars.append(front);
        painter.setPen(edgeOf(point.colour));
        painter.setBrush(point.colour.lighter(125));
        painter.drawPolygon(
            QPolygonF({front.topLeft(), front.topLeft() + barBack, front.topRight() + barBack, front.topRight()}));
        painter.setBrush(point.colour.darker(135));
        painter.drawPolygon(QPolygonF(
            {front.topRight(), front.topRight() + barBack, front.bottomRight() + barBack, front.bottomRight()}));
        painter.setBrush(point.colour);
        painter.drawRect(front);
        if (!valueMarks) continue;
        const QString text = valueText(point.value);
        const qreal markWidth = valueMetrics.horizontalAdvance(text) + 6;
        // Centred over the slanted top, hence the half depth to the right, and set just above that
        // top's back edge.
        const QRectF mark(front.center().x() + barDepth / 2 - markWidth / 2,
                          front.top() - barDepth - kGap / 2 - valueMetrics.height() - 2, markWidth,
                          valueMetrics.height() + 2);
        painter.setPen(QPen(palette::kChartWallEdge, 0.8));
        painter.setBrush(palette::kChartMarkFill);
        painter.drawRect(mark);
        painter.setFont(valueFont);
        painter.setPen(Qt::black);
        painter.drawText(mark, Qt::AlignCenter, text);
        m_labels.append({LabelRole::Value, i, text, mark});
    }
    placeBarLabels(painter, QRectF(left, floorY + kGap / 2, slot * count, labelBand - kGap / 2), slot, left);
}

void Chart::placeBarLabels(QPainter &painter, const QRectF &band, qreal slot, qreal left)
{
    QStringList texts;
    for (const ChartPoint &point : points)
        texts.append(point.label);
    const QFont full = chartFont(QStringLiteral("Verdana"), 9, true);
    QFont font = fitted(full, texts, slot - 4);
    // Below 7 points the names are hard to read: they take two rows instead, every other one
    // lower, each with two slots of room.
    bool twoRows = font.pixelSize() < chartFont(QStringLiteral("Verdana"), 7, true).pixelSize();
    // Fitted again from the full size, because fitted only makes a font smaller. Labels in the
    // same row are now two slots apart: slots of 40 give 74 of room instead of 36.
    if (twoRows) font = fitted(full, texts, 2 * slot - 6);
    const QFontMetricsF metrics(font);
    const qreal room = twoRows ? 2 * slot - 6 : slot - 4;
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < points.size(); ++i) {
        // Catches names still too wide at the smallest font. The shortened text is what m_labels
        // records, not the full label.
        const QString text = metrics.elidedText(points.at(i).label, Qt::ElideRight, room);
        const qreal textWidth = metrics.horizontalAdvance(text);
        const qreal row = twoRows && i % 2 ? metrics.height() : 0;
        const QRectF rect(left + (i + 0.5) * slot - textWidth / 2, band.top() + row, textWidth, metrics.height());
        painter.drawText(rect, Qt::AlignCenter, text);
        m_labels.append({LabelRole::Point, i, text, rect});
    }
}

void Chart::paintPie(QPainter &painter, const QRectF &plot)
{
    const int count = int(points.size());
    double total = 0;
    // Negative values count as zero, here and in the shares below, so the shares always add up to
    // one whole.
    for (const ChartPoint &point : points)
        total += std::max(0.0, point.value);

    QStringList texts;
    for (const ChartPoint &point : points)
        texts.append(point.label + QStringLiteral(": ") + valueText(point.value));
    // The labels on one side get at most 22 hundredths of the width while the font can still
    // shrink, which leaves the middle for the disc.
    const QFont font = fitted(chartFont(QStringLiteral("Verdana"), 9, true), texts, plot.width() * 0.22);
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));

    // The ellipse of the top face, its rim below it; the labels stand in a column on each side.
    const qreal labelRoom = widest + 3 * kGap;
    // Limited by the labels at the sides and by the height. At 0.8 of the height the disc takes
    // 0.8 and its rim almost 0.1, so both fit. The minimum of 10 keeps the disc visible when the
    // labels want all the room.
    const qreal radiusX = std::max<qreal>(10, std::min(plot.width() / 2 - labelRoom, plot.height() * 0.8));
    const qreal radiusY = radiusX * 0.5;
    const qreal rim = radiusX * 0.12;
    // Raised by half the rim, so that disc and rim together are centred in the plot.
    const QPointF centre(plot.center().x(), plot.center().y() - rim / 2);
    const QRectF ellipse(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY);

    // Each slice from 12 o'clock clockwise, in degrees counter-clockwise from 3 o'clock as Qt
    // counts them; an empty series shows an even, uncoloured disc.
    QList<std::pair<double, double>> spans; // start, length (negative: clockwise)
    double angle = 90;
    for (const ChartPoint &point : points) {
        const double share = total > 0 ? std::max(0.0, point.value) / total : 1.0 / std::max(count, 1);
        // Values 3 and 1 give a slice from 90 over -270 degrees and one from -180 over -90, which
        // ends at 12 o'clock again.
        spans.append({angle, -360 * share});
        angle -= 360 * share;
    }
    const auto onEllipse = [&](double degrees, qreal grow) {
        const double radians = degrees * std::numbers::pi / 180;
        // The sine is subtracted because the painter's y grows downwards. The vertical growth is
        // halved to match the flattened ellipse.
        return QPointF(centre.x() + (radiusX + grow) * std::cos(radians),
                       centre.y() - (radiusY + grow * 0.5) * std::sin(radians));
    };

    // The rim: the front half of each slice's edge, pulled down by the rim's height.
    for (int i = 0; i < count; ++i) {
        const QColor colour = total > 0 ? points.at(i).colour : QColor(Qt::lightGray);
        const auto [start, length] = spans.at(i);
        // One step for every 2 degrees, so a quarter slice has 45; at least 2 for narrow slices.
        const int steps = std::max(2, int(std::ceil(std::abs(length) / 2)));
        QList<QPointF> run;
        const auto flush = [&] {
            if (run.size() >= 2) {
                QPolygonF wall(run);
                // Going back along the same points, lowered by the rim, closes the outline of the
                // wall.
                for (auto it = run.crbegin(); it != run.crend(); ++it)
                    wall.append(*it + QPointF(0, rim));
                painter.setPen(edgeOf(colour));
                painter.setBrush(colour.darker(140));
                painter.drawPolygon(wall);
            }
            run.clear();
        };
        for (int s = 0; s <= steps; ++s) {
            const double degrees = start + length * s / steps;
            // A sine of zero or less is the half facing the viewer. The small tolerance keeps the
            // points at 3 and 9 o'clock, where rounding can give a tiny positive sine.
            if (std::sin(degrees * std::numbers::pi / 180) <= 1e-9)
                run.append(onEllipse(degrees, 0));
            else
                flush();
        }
        flush();
    }
    // The top faces come after the rim, so they cover its upper edge.
    for (int i = 0; i < count && total > 0; ++i) {
        const auto [start, length] = spans.at(i);
        if (length == 0) continue;
        painter.setPen(edgeOf(points.at(i).colour));
        painter.setBrush(points.at(i).colour);
        // Qt takes these angles in sixteenths of a degree, so 90 becomes 1440.
        painter.drawPie(ellipse, int(std::lround(start * 16)), int(std::lround(length * 16)));
    }
    if (total <= 0) {
        painter.setPen(QPen(palette::kChartWallEdge, 0.8));
        painter.setBrush(palette::kChartWall);
        painter.drawEllipse(ellipse);
    }

    // The labels: each side's column spread so that none covers another, a line to its slice.
    QList<QRectF> rects(count);
    QList<QPointF> anchors(count);
    // These point into rects, so moving a rectangle through them moves the label itself; rects
    // must not change size from here on.
    QList<QRectF *> leftSide, rightSide;
    for (int i = 0; i < count; ++i) {
        const double middle = spans.at(i).first + spans.at(i).second / 2;
        const bool front = std::sin(middle * std::numbers::pi / 180) < 0;
        // On the front half the line starts at mid-height of the rim, elsewhere on the edge of the
        // top face.
        anchors[i] = onEllipse(middle, 0) + QPointF(0, front ? rim / 2 : 0);
        // Only the height of this point is used, for the label's first position; x comes from the
        // column.
        const QPointF near = onEllipse(middle, 2 * kGap) + QPointF(0, front ? rim : 0);
        const qreal textWidth = metrics.horizontalAdvance(texts.at(i));
        const bool right = std::cos(middle * std::numbers::pi / 180) >= 0;
        const qreal x = right ? centre.x() + radiusX + 2 * kGap : centre.x() - radiusX - 2 * kGap - textWidth;
        rects[i] = QRectF(x, near.y() - metrics.height() / 2, textWidth, metrics.height());
        (right ? rightSide : leftSide).append(&rects[i]);
    }
    // Sorting comes first because spreadVertically expects the rectangles from top to bottom.
    // Labels at equal height keep the order of the points.
    for (QList<QRectF *> *side : {&leftSide, &rightSide}) {
        std::stable_sort(side->begin(), side->end(),
                         [](const QRectF *a, const QRectF *b) { return a->top() < b->top(); });
        spreadVertically(*side, plot.top(), plot.bottom());
    }
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QRectF &rect = rects.at(i);
        // Spreading moves labels only up or down, so the side can still be told from the
        // rectangle.
        const bool right = rect.left() > centre.x();
        const QPointF end(right ? rect.left() - 2 : rect.right() + 2, rect.center().y());
        painter.setPen(QPen(palette::kChartWallEdge, 0.8));
        painter.drawLine(anchors.at(i), end);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, texts.at(i));
        m_labels.append({LabelRole::Point, i, texts.at(i), rect});
    }
}

} // namespace velmora
