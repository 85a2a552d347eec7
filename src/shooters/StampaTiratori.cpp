/*
 * Sets up the shared print window for the shooter card, handing it shooterCardPrint as the
 * function that makes the page, with its texts and failure message.
 */
#include "shooters/StampaTiratori.h"

#include "shooters/ShooterCardPrint.h"

namespace velmora {

TfrmStampaTiratori::TfrmStampaTiratori(CardScreen *card)
    : PrintWindow(card, {.objectName = QStringLiteral("TfrmStampaTiratori"),
                         .instructions = QStringLiteral("istruzioni_stampa.svg"),
                         .actionText = QStringLiteral("Stampa"),
                         .failure = kCardPrintFailure,
                         .page = shooterCardPrint})
{
}

} // namespace velmora
