/*
 * Describes the list of expired membership cards and opens it as a modal window, built afresh from
 * the shooter archive's parameters at each opening.
 */
#include "shooters/TessereScadute.h"

#include "kit/Look.h"
#include "lists/ListCatalogue.h"
#include "platform/Clock.h"
#include "records/Archive.h"

namespace velmora {

ListWindowParams expiredCardsList()
{
    // The filter is a function, so today's date is read when it is called and not when these
    // parameters are built; parameters kept past midnight would still judge by the current day.
    return cardList({
                        .objectName = QStringLiteral("TfrmTessereScadute"),
                        .caption = QStringLiteral(" Riepilogo tessere scadute"),
                        .bannerTitle = QStringLiteral("RIEPILOGO TESSERE SCADUTE"),
                        .bannerColour = look::kExpiredRed,
                        .bannerPictures = {QStringLiteral("tessere_scadute.svg"), QStringLiteral("avviso.svg")},
                        .layout = &shooterCardLayout(),
                        .filter = [] { return expiredCards(Clock::today()); },
                        .printTitle = [] { return QStringLiteral("Riepilogo tessere scadute"); },
                    },
                    programArchive(kShooterArchive));
}

void openTessereScadute(QWidget *owner)
{
    ListWindow(owner, expiredCardsList()).exec();
}

} // namespace velmora
