/*
 * Sets up the preview window for one shooter card: PrintWindow gets shooterCardPrint as the source
 * of the page and the preview flag that selects showing over printing.
 */
#include "shooters/AnteprimaTiratori.h"

#include "shooters/ShooterCardPrint.h"

namespace velmora {

TfrmAnteprimaTiratori::TfrmAnteprimaTiratori(CardScreen *card)
    : PrintWindow(card, {.objectName = QStringLiteral("TfrmAnteprimaTiratori"),
                         .instructions = QStringLiteral("istruzioni_anteprima.svg"),
                         .actionText = QStringLiteral("Mostra anteprima"),
                         .failure = kCardPreviewFailure,
                         .preview = true,
                         .page = shooterCardPrint})
{
}

} // namespace velmora
