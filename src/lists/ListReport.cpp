/*
 * Lays out a list as a printable page of three bands: a title banner, one text block holding all
 * the lines, and a banner with the printing date. The block's height is computed from the number
 * of lines before the bands are put together, because its band takes its own height from it.
 */
#include "lists/ListReport.h"

#include "platform/Clock.h"
#include "platform/Palette.h"
#include "records/Dates.h"

namespace velmora {
namespace {
constexpr qreal kLineHeight = 3.39; // mm per list line
constexpr qreal kBandMargin = 2.65; // mm under the lines

ReportObject banner(const QString &name, const QRectF &rect, const QString &text, qreal points)
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.font = reportFont(QStringLiteral("Verdana"), points, true);
    o.color = Qt::white;
    o.fill = palette::kSlateGrey;
    o.alignment = Qt::AlignCenter;
    return o;
}
} // namespace

ReportPage listReport(const QString &title, const QStringList &lines)
{
    ReportPage report;
    report.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter);

    ReportObject txtRiepilogo;
    txtRiepilogo.name = QStringLiteral("txtRiepilogo");
    // 100 lines make a block 339 mm high and a band of 341.65 mm, more than a landscape A4 page
    // holds. The text's lineHeight must stay the same constant as here, or the lines would no
    // longer fill the block exactly.
    txtRiepilogo.rect = QRectF(3, 0, 273, lines.size() * kLineHeight);
    txtRiepilogo.text = lines.join(QLatin1Char('\n'));
    txtRiepilogo.font = reportFont(QStringLiteral("Courier New"), 8);
    txtRiepilogo.lineHeight = kLineHeight;

    report.bands = {
        {QStringLiteral("ReportTitle"),
         8,
         false,
         {banner(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), title, 9)}},
        {QStringLiteral("MasterData"), txtRiepilogo.rect.height() + kBandMargin, true, {txtRiepilogo}},
        {QStringLiteral("Footer"),
         8,
         false,
         {banner(QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5),
                 QStringLiteral("Stampa eseguita in data ") + formatDate(Clock::today()), 8)}},
    };
    return report;
}

} // namespace velmora
