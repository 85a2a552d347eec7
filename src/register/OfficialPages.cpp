/*
 * Lays out an official register as numbered landscape pages, placing every text, box and line at
 * fixed millimetre positions. officialPages walks through the rows with a running height y and
 * starts a new page when the next row would reach the foot. addHeading draws the parts repeated on
 * each page, and addRow draws one row and returns its height. lineCount gives that height in
 * advance, so it must agree with the lines addRow really draws.
 */
#include "register/OfficialPages.h"

#include "platform/Palette.h"
#include "records/Dates.h"
#include "render/ReportBuilders.h"

namespace velmora {
namespace {
// A4 landscape inside 10 mm margins.
constexpr qreal kPageWidth = 277;
constexpr qreal kPageHeight = 190;
// The column heading box ends at 21 + 8 = 29, which leaves 2 mm before the first row.
constexpr qreal kBodyTop = 31;
// The foot is 14 mm high and ends at 188, inside the 190 mm of the page.
constexpr qreal kFootTop = 174;
constexpr qreal kLine = 4.2;
constexpr qreal kRowGap = 1.2;
constexpr qreal kPoints = 7.5;
constexpr qreal kRightWidth = 30; // the text at the right end of a line under a row
constexpr qreal kNoteLeft = 14;

using report::arial;
using report::box;
using report::text;

// A one-line text of a row, set smaller before it is cut.
ReportObject cell(const QString &name, const QRectF &rect, const QString &content, const QFont &font,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportObject object = text(name, rect, content, font, alignment);
    object.minPoints = 6;
    return object;
}

// The line of cells counts even when it is empty. Two lines under it and one note make 4 lines, so
// the row takes 4 * 4.2 + 1.2 = 18 mm. A new kind of line in addRow must be counted here too, or
// rows would overlap.
int lineCount(const OfficialRow &row)
{
    return 1 + int(row.under.size() + row.notes.size() + row.italicNotes.size());
}

void addHeading(ReportBand &page, const OfficialHeading &heading, const QList<OfficialColumn> &columns, int number)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    page.objects += text(QStringLiteral("lblPoligono"), QRectF(0, 0, 170, 6), heading.rangeName, arial(11, true));
    page.objects += text(QStringLiteral("lblIndirizzo"), QRectF(0, 6, 170, 5), heading.address, arial(8));
    page.objects += text(QStringLiteral("lblLicenza"), QRectF(0, 11, 170, 5),
                         QStringLiteral("Licenza / sezione: ") + heading.licence, arial(8));
    page.objects += text(QStringLiteral("lblTitolo"), QRectF(150, 0, kPageWidth - 150, 6),
                         QStringLiteral("%1 - Anno %2").arg(heading.title).arg(heading.year), arial(11, true), right);
    // An invalid start date leaves the interval out.
    if (heading.from.isValid())
        page.objects +=
            text(QStringLiteral("lblIntervallo"), QRectF(150, 6, kPageWidth - 150, 5),
                 QStringLiteral("Dal %1 al %2").arg(formatDate(heading.from), formatDate(heading.to)), arial(8), right);
    if (!heading.reprintOf.isEmpty())
        page.objects += text(QStringLiteral("lblRistampa"), QRectF(150, 11, kPageWidth - 150, 5),
                             QStringLiteral("Ristampa delle pagine ") + heading.reprintOf, arial(9, true), right);
    page.objects += box(QStringLiteral("boxIntestazione"), QRectF(0, 21, kPageWidth, 8), palette::kLightGrey);
    qreal x = 0;
    for (const OfficialColumn &column : columns) {
        // Texts keep 0.8 mm clear on both sides of their column; addRow uses the same inset, so
        // headings and cells line up.
        page.objects += cell(QStringLiteral("lblColonna"), QRectF(x + 0.8, 21, column.width - 1.6, 8), column.heading,
                             arial(kPoints, true));
        x += column.width;
    }
    page.objects += box(QStringLiteral("boxVisto"), QRectF(0, kFootTop, 200, 14));
    page.objects += text(QStringLiteral("lblVisto"), QRectF(3, kFootTop, 194, 14),
                         QStringLiteral("Visto: data ______________________   firma "
                                        "____________________________________________"),
                         arial(9));
    // Without a seal the page number has the full 14 mm of the foot. With one it shrinks to 9 and
    // the seal takes the 5 below.
    page.objects +=
        text(QStringLiteral("lblPagina"), QRectF(200, kFootTop, kPageWidth - 200, heading.seal.isEmpty() ? 14 : 9),
             QStringLiteral("Pagina %1").arg(number), arial(11, true), right);
    if (!heading.seal.isEmpty())
        page.objects += text(QStringLiteral("lblSigillo"), QRectF(200, kFootTop + 9, kPageWidth - 200, 5), heading.seal,
                             arial(7), right);
}

// Adds the row at `y` and returns the height it took.
qreal addRow(ReportBand &page, const OfficialRow &row, const QList<OfficialColumn> &columns, qreal underLeft, qreal y)
{
    const QFont plain = arial(kPoints);
    const QFont bold = arial(kPoints, true);
    qreal x = 0;
    // Stops at the shorter of the two lists: missing cells stay blank and surplus ones are not
    // printed.
    for (qsizetype i = 0; i < columns.size() && i < row.cells.size(); ++i) {
        page.objects += cell(QStringLiteral("txtCella"), QRectF(x + 0.8, y, columns.at(i).width - 1.6, kLine),
                             row.cells.at(i), columns.at(i).bold ? bold : plain);
        x += columns.at(i).width;
    }
    qreal top = y + kLine;
    for (const auto &[left, right] : row.under) {
        page.objects +=
            cell(QStringLiteral("txtSotto"),
                 QRectF(underLeft + 0.8, top, kPageWidth - underLeft - kRightWidth - 1.6, kLine), left, plain);
        page.objects +=
            cell(QStringLiteral("txtSottoDestra"), QRectF(kPageWidth - kRightWidth, top, kRightWidth - 0.8, kLine),
                 right, plain, Qt::AlignRight | Qt::AlignVCenter);
        top += kLine;
    }
    QFont italic = plain;
    italic.setItalic(true);
    // Going through pointers lets one loop draw both lists, the plain notes first; the address
    // tells which font to use.
    for (const QStringList *notes : {&row.notes, &row.italicNotes}) {
        for (const QString &note : *notes) {
            page.objects +=
                cell(QStringLiteral("txtNota"), QRectF(kNoteLeft + 0.8, top, kPageWidth - kNoteLeft - 1.6, kLine), note,
                     notes == &row.notes ? plain : italic);
            top += kLine;
        }
    }
    const qreal height = lineCount(row) * kLine + kRowGap;
    // The rule runs through the middle of the gap. A one-line row at 31 is 5.4 high, so its rule
    // lies at 35.8 and the next row starts at 36.4.
    ReportObject rule{QStringLiteral("linRiga"), ReportObject::Kind::Line,
                      QRectF(0, y + height - kRowGap / 2, kPageWidth, 0)};
    rule.color = palette::kSlateGrey;
    rule.penWidth = 0.1;
    page.objects += rule;
    return height;
}
} // namespace

// The rows have 142 mm, from 31 to 173, so 26 one-line rows of 5.4 mm fit. With firstPage 37,
// thirty such rows give 26 on page 37 and 4 on page 38, and pages is 2. No rows still give one
// page with heading and foot.
OfficialPages officialPages(const OfficialHeading &heading, const QList<OfficialColumn> &columns,
                            const QList<OfficialRow> &rows, qreal underLeft)
{
    OfficialPages result;
    result.page.documentName = heading.title;
    result.page.pageLayout.setOrientation(QPageLayout::Landscape);

    // Each page is one band as high as the page, so every band begins a page of its own.
    ReportBand page;
    int number = heading.firstPage;
    // Replaces the current band, so endPage must have stored the previous one. The number is
    // raised there as well, ready for this heading.
    const auto startPage = [&] {
        page = ReportBand{QStringLiteral("Pagina %1").arg(number), kPageHeight, false, {}};
        addHeading(page, heading, columns, number);
    };
    const auto endPage = [&] {
        result.page.bands.append(page);
        ++result.pages;
        ++number;
    };

    startPage();
    qreal y = kBodyTop;
    for (const OfficialRow &row : rows) {
        // The row is measured before it is drawn, and 1 mm stays free above the foot. The second
        // condition keeps a very high row from ending a page that has no rows yet.
        if (y + lineCount(row) * kLine + kRowGap > kFootTop - 1 && y > kBodyTop) {
            endPage();
            startPage();
            y = kBodyTop;
        }
        y += addRow(page, row, columns, underLeft, y);
    }
    // The last page is still open after the loop and would be missing without this.
    endPage();
    return result;
}

} // namespace velmora
