/*
 * Builds the printable pages of the membership cards, either ten to an A4 sheet with cut marks or
 * one per page for a card printer. membershipCards picks the paper, and both ways draw each card
 * with membershipCardObjects, which lays it out from its own top left corner and then shifts it to
 * its place. The barcode is left out when the number cannot be coded or would be too wide;
 * cardBarcode alone decides that, so anyWithoutBarcode agrees with what is printed. Photos are
 * loaded and reduced only when a page is painted.
 */
#include "shooters/MembershipCardPrint.h"

#include "platform/Palette.h"
#include "records/RecordLayout.h"
#include "render/ReportBuilders.h"

#include <cmath>

namespace velmora {
namespace {
// The card, in millimetres from its top left corner: the range's name on a blue band with an
// orange stripe, the photo at the left, the name large beside it with the number and dates under
// it, and the barcode across the foot.
constexpr qreal kBandHeight = 12;
constexpr qreal kStripeHeight = 0.9;
constexpr QRectF kPhotoBox(3.5, 15.5, 21, 27);
constexpr qreal kTextLeft = 28;
// Leaves 3 mm free at the right edge of the card. The two date columns take half of this width
// each, so they follow when it changes.
constexpr qreal kTextWidth = kCardSize.width() - kTextLeft - 3;
constexpr qreal kBarsTop = 44.5;
constexpr qreal kBarsHeight = 7.5;
// A short number gets wider modules, easier to scan, up to this width.
constexpr qreal kWidestModule = 0.4;
constexpr qreal kPhotoDpi = 300;

// Ten cards to an A4 sheet: two columns of five, a little apart, the cut marks in the margins in
// line with every edge.
constexpr int kColumns = 2;
constexpr int kRows = 5;
constexpr qreal kSheetMargin = 5;
constexpr qreal kGutter = 2;
// The marks stop this far from the cards, so that a slightly inexact cut leaves no trace of a mark
// on a card.
constexpr qreal kMarkGap = 1.5;
constexpr qreal kMarkAcross = 5; // above and below the cards, where the margin is narrow
constexpr qreal kMarkBeside = 8; // left and right of them
constexpr qreal kMarkPen = 0.15;

const QString kCardTitle = QStringLiteral("TESSERA DEL TIRATORE");

QFont arialPoints(qreal points, bool bold = true)
{
    return report::arial(points, bold);
}

ReportObject caption(const QString &name, const QRectF &rect, const QString &text)
{
    ReportObject o = report::text(name, rect, text, arialPoints(5.5));
    o.color = palette::kPictureBlue;
    return o;
}

// Card data can be of any length, so a value that is too long for its box shrinks to as little as
// 6 points before it is cut. Captions are fixed texts and do without this.
ReportObject value(const QString &name, const QRectF &rect, const QString &text, qreal points)
{
    ReportObject o = report::text(name, rect, text, arialPoints(points));
    o.color = palette::kDarkBlue;
    o.minPoints = 6;
    return o;
}

void addBand(QList<ReportObject> &objects, const QString &rangeName)
{
    objects.append(report::box(QStringLiteral("shpIntestazione"), QRectF(0, 0, kCardSize.width(), kBandHeight),
                               palette::kPictureBlue, QColor()));
    objects.append(report::box(QStringLiteral("shpStriscia"), QRectF(0, kBandHeight, kCardSize.width(), kStripeHeight),
                               palette::kAccentOrange, QColor()));
    const qreal width = kCardSize.width() - 8;
    // With no range name the card's title takes its place, under the same object name txtPoligono,
    // larger and centred over nearly the whole band.
    if (rangeName.isEmpty()) {
        ReportObject title = report::text(QStringLiteral("txtPoligono"), QRectF(4, 1, width, kBandHeight - 2),
                                          kCardTitle, arialPoints(10), Qt::AlignCenter);
        title.color = Qt::white;
        objects.append(title);
        return;
    }
    // The two lines share the band without overlapping: the name runs from 1.2 to 7.4 mm, the
    // title from 7.4 to 10.8, and the band ends at 12.
    ReportObject range = report::text(QStringLiteral("txtPoligono"), QRectF(4, 1.2, width, 6.2), rangeName,
                                      arialPoints(11), Qt::AlignCenter);
    range.color = Qt::white;
    range.minPoints = 6.5;
    objects.append(range);
    ReportObject title = report::text(QStringLiteral("titIntestazione"), QRectF(4, 7.4, width, 3.4), kCardTitle,
                                      arialPoints(5.5), Qt::AlignCenter);
    title.color = palette::kLightBlue;
    objects.append(title);
}

void addBarcode(QList<ReportObject> &objects, const Code128 &code)
{
    // As wide as the room allows, between the narrowest and the widest module, centred.
    const qreal module = qBound(kNarrowestModule, kWidestBarcode / code.modules, kWidestModule);
    // The module width can be raised to the narrowest one without running past the room only
    // because cardBarcode has already turned away longer codes. At the widest module, a code of
    // 100 modules would measure 40 mm.
    const qreal left = (kCardSize.width() - code.modules * module) / 2;
    // A bar's x and width count in modules, while its y and height are fractions of kBarsHeight,
    // hence the different factors.
    for (const QRectF &bar : code.bars)
        objects.append(report::box(QStringLiteral("barCodice"),
                                   QRectF(left + bar.x() * module, kBarsTop + bar.y() * kBarsHeight,
                                          bar.width() * module, bar.height() * kBarsHeight),
                                   Qt::black, QColor()));
}

// The cut marks of a sheet: short lines in the margins, in line with each edge of every card
// place, so that a sheet with fewer cards is cut the same way.
QList<ReportObject> cutMarks(const QPointF &grid)
{
    QList<ReportObject> marks;
    const auto mark = [&](const QPointF &from, const QPointF &to) {
        marks.append({.name = QStringLiteral("linTaglio"),
                      .kind = ReportObject::Kind::Line,
                      .rect = QRectF(from, to),
                      .penWidth = kMarkPen});
    };
    // The size of the whole block of cards. There is one gutter fewer than there are columns or
    // rows: 1 across and 4 down.
    const qreal width = kColumns * kCardSize.width() + (kColumns - 1) * kGutter;
    const qreal height = kRows * kCardSize.height() + (kRows - 1) * kGutter;
    for (int column = 0; column < kColumns; ++column)
        for (qreal x : {0.0, kCardSize.width()}) {
            // Both edges of a card get a mark, so each gutter has one on either side and the strip
            // between two cards is cut away. Two columns and five rows make 8 upright and 20 level
            // marks, 28 a sheet.
            const qreal at = grid.x() + column * (kCardSize.width() + kGutter) + x;
            mark({at, grid.y() - kMarkGap - kMarkAcross}, {at, grid.y() - kMarkGap});
            mark({at, grid.y() + height + kMarkGap}, {at, grid.y() + height + kMarkGap + kMarkAcross});
        }
    for (int row = 0; row < kRows; ++row)
        for (qreal y : {0.0, kCardSize.height()}) {
            const qreal at = grid.y() + row * (kCardSize.height() + kGutter) + y;
            mark({grid.x() - kMarkGap - kMarkBeside, at}, {grid.x() - kMarkGap, at});
            mark({grid.x() + width + kMarkGap, at}, {grid.x() + width + kMarkGap + kMarkBeside, at});
        }
    return marks;
}

ReportPage sheetPages(const QList<MembershipCard> &cards, const QString &rangeName)
{
    ReportPage page;
    page.documentName = QStringLiteral("Tessere");
    page.pageLayout =
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin), QPageLayout::Millimeter);
    const QSizeF paint = page.pageLayout.paintRect(QPageLayout::Millimeter).size();
    // The top left corner of the block of cards, which centres it in the printable area. Cards and
    // cut marks both start from this point, and that keeps them in line.
    const QPointF grid((paint.width() - kColumns * kCardSize.width() - (kColumns - 1) * kGutter) / 2,
                       (paint.height() - kRows * kCardSize.height() - (kRows - 1) * kGutter) / 2);
    constexpr int perSheet = kColumns * kRows;
    // Each round fills one sheet: 23 cards give sheets of 10, 10 and 3. An empty list gives a page
    // without bands.
    for (qsizetype first = 0; first < cards.size(); first += perSheet) {
        // The band is as high as the printable area and may not split, so the next sheet has to
        // start a new page.
        ReportBand sheet{QStringLiteral("Foglio"), paint.height(), false, cutMarks(grid)};
        for (qsizetype i = first; i < qMin(first + perSheet, cards.size()); ++i) {
            const int place = int(i - first);
            // Places fill row by row. Card 13, counted from 0, is place 3 on the second sheet: 3 %
            // 2 puts it in the right column and 3 / 2 in the second row.
            const QPointF origin = grid + QPointF((place % kColumns) * (kCardSize.width() + kGutter),
                                                  (place / kColumns) * (kCardSize.height() + kGutter));
            sheet.objects.append(membershipCardObjects(cards.at(i), rangeName, origin));
        }
        page.bands.append(sheet);
    }
    return page;
}

ReportPage cardPrinterPages(const QList<MembershipCard> &cards, const QString &rangeName)
{
    // Card printers print to the edge of the card, and their drivers offer the card upright.
    ReportPage page;
    page.documentName = QStringLiteral("Tessere");
    // The size is given upright, height before width, and the landscape orientation turns it, so
    // the area painted on is as wide as the card. ExactMatch keeps Qt from replacing the size with
    // a standard one that is merely close.
    page.pageLayout = QPageLayout(QPageSize(QSizeF(kCardSize.height(), kCardSize.width()), QPageSize::Millimeter,
                                            QStringLiteral("CR80"), QPageSize::ExactMatch),
                                  QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
    // A band as high as the page means one card per page.
    for (const MembershipCard &card : cards)
        page.bands.append(
            {QStringLiteral("Tessera"), kCardSize.height(), false, membershipCardObjects(card, rangeName, QPointF())});
    return page;
}
} // namespace

std::optional<Code128> cardBarcode(const QString &number)
{
    std::optional<Code128> code = code128(number);
    // The small allowance accepts a code that fills the room exactly, which rounding in the
    // product could otherwise push just over the limit.
    if (code && code->modules * kNarrowestModule > kWidestBarcode + 1e-9) return std::nullopt;
    return code;
}

// The photo's loader is only stored here, not called, so collecting many cards reads no pictures.
MembershipCard membershipCardOf(const RecordView &record, std::function<QImage()> photo)
{
    return {record.text(u"Tiratore"), record.text(u"Tessera"), record.text(u"InizioTes"), record.text(u"FineTes"),
            std::move(photo)};
}

QList<ReportObject> membershipCardObjects(const MembershipCard &card, const QString &rangeName, const QPointF &origin)
{
    QList<ReportObject> objects;
    // The name is trimmed first, so one made of blanks counts as empty and addBand prints the
    // title alone.
    addBand(objects, rangeName.trimmed());

    ReportObject photo{.name = QStringLiteral("imgFoto"),
                       .kind = ReportObject::Kind::Picture,
                       .rect = kPhotoBox,
                       .frame = palette::kBoxBorder};
    // The loader is copied into the lambda, which therefore does not depend on the card staying
    // alive until painting. Without a loader the picture object keeps just its frame.
    if (card.photo) photo.loadImage = [load = card.photo] { return cardPhoto(load()); };
    objects.append(photo);

    objects.append(value(QStringLiteral("txtTiratore"), QRectF(kTextLeft, 15.2, kTextWidth, 6.6), card.name, 12));
    objects.append({.name = QStringLiteral("linNome"),
                    .kind = ReportObject::Kind::Line,
                    .rect = QRectF(kTextLeft, 22.6, kTextWidth, 0),
                    .color = palette::kAccentOrange,
                    .penWidth = 0.3});
    objects.append(
        caption(QStringLiteral("titTessera"), QRectF(kTextLeft, 24, kTextWidth, 2.8), QStringLiteral("TESSERA N.")));
    objects.append(value(QStringLiteral("txtTessera"), QRectF(kTextLeft, 26.6, kTextWidth, 4.8), card.number, 10.5));
    const qreal half = kTextWidth / 2;
    objects.append(
        caption(QStringLiteral("titInizioTes"), QRectF(kTextLeft, 32.8, half, 2.8), QStringLiteral("DATA RILASCIO")));
    objects.append(value(QStringLiteral("txtInizioTes"), QRectF(kTextLeft, 35.4, half, 4.6), card.issued, 9.5));
    objects.append(caption(QStringLiteral("titFineTes"), QRectF(kTextLeft + half, 32.8, half, 2.8),
                           QStringLiteral("DATA SCADENZA")));
    objects.append(value(QStringLiteral("txtFineTes"), QRectF(kTextLeft + half, 35.4, half, 4.6), card.expires, 9.5));

    // A number without a barcode is no error here: it still stands on the card as text.
    if (const std::optional<Code128> code = cardBarcode(card.number)) addBarcode(objects, *code);

    // This has to come after the last append: an object added later would stay at the page's
    // corner instead of moving with its card.
    for (ReportObject &o : objects)
        o.rect.translate(origin);
    return objects;
}

ReportPage membershipCards(const QList<MembershipCard> &cards, const QString &rangeName, CardPaper paper)
{
    return paper == CardPaper::A4Sheet ? sheetPages(cards, rangeName) : cardPrinterPages(cards, rangeName);
}

// False for an empty list. An empty number is judged by cardBarcode like any other.
bool anyWithoutBarcode(const QList<MembershipCard> &cards)
{
    return std::any_of(cards.cbegin(), cards.cend(),
                       [](const MembershipCard &card) { return !cardBarcode(card.number); });
}

QImage cardPhoto(const QImage &photo)
{
    // The photo box in pixels: 21 by 27 mm at 300 dpi is 248 by 319.
    const QSize box(qRound(kPhotoBox.width() * kPhotoDpi / 25.4), qRound(kPhotoBox.height() * kPhotoDpi / 25.4));
    // Only a photo larger than the box in some direction is reduced, so small ones are never blown
    // up and a null image comes back as it is. A photo of 1000 by 1000 becomes 248 by 248.
    if (photo.isNull() || (photo.width() <= box.width() && photo.height() <= box.height())) return photo;
    return photo.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace velmora
