#pragma once

#include "records/Record.h"
#include "render/Barcode.h"
#include "render/ReportPage.h"

#include <functional>

namespace velmora {

// What the membership card of one shooter prints.
struct MembershipCard
{
    QString name;    // "Tiratore"
    QString number;  // "Tessera" as stored, trimmed: what the barcode carries and a scan looks up
    QString issued;  // "InizioTes"
    QString expires; // "FineTes"
    // The photo, asked for when the card is painted: a sheet of many cards holds one at a time.
    std::function<QImage()> photo;
};

// How the cards go on paper: ten to an A4 sheet with cut marks, or one a page on a card printer
// fed with blank cards.
enum class CardPaper { A4Sheet, CardPrinter };

// The ID-1 size of bank and identity cards, which card printers and holders take.
inline constexpr QSizeF kCardSize(85.6, 54);
// The barcode's narrowest module and the widest symbol the card has room for at that module.
inline constexpr qreal kNarrowestModule = 0.25;
inline constexpr qreal kWidestBarcode = 75;

// The card number's barcode; nullopt when Code 128 cannot carry the number or its symbol would be
// wider than the card has room for even at the narrowest module. Such a card prints without one.
std::optional<Code128> cardBarcode(const QString &number);

// The card of a stored shooter record, its texts as stored.
MembershipCard membershipCardOf(const RecordView &record, std::function<QImage()> photo);

// The objects of one card, its top left corner at `origin` (millimetres from the page margins).
// `rangeName` is the office's name for the header band; empty, the band says what the card is.
QList<ReportObject> membershipCardObjects(const MembershipCard &card, const QString &rangeName, const QPointF &origin);

// Every card on `paper`, in the order given.
ReportPage membershipCards(const QList<MembershipCard> &cards, const QString &rangeName, CardPaper paper);

// Whether any of the cards prints without its barcode.
bool anyWithoutBarcode(const QList<MembershipCard> &cards);

// The photo scaled down to what the card's photo box shows at 300 dpi, so that a print of many
// cards carries no full-size pictures; a smaller photo is left as it is.
QImage cardPhoto(const QImage &photo);

} // namespace velmora
