/*
 * Sets up the print window of a register card by handing PrintWindow its texts and a callback that
 * builds the page.
 */
#include "register/StampaRegistro.h"

#include "register/RegisterSheetPrint.h"
#include "register/Registro.h"

namespace velmora {

TfrmStampaRegistro::TfrmStampaRegistro(TfrmRegistro *card)
    : PrintWindow(card, {.objectName = QStringLiteral("TfrmStampaRegistro"),
                         .instructions = QStringLiteral("istruzioni_stampa.svg"),
                         .actionText = QStringLiteral("Stampa"),
                         .failure = kCardPrintFailure,
                         .withPhoto = false,
                         .page = [card](const FieldTexts &texts, const QImage &) {
                             // The year is read whenever the callback runs, so the card must
                             // outlive it.
                             return registerSheetPrint(texts, card->year());
                         }})
{
}

} // namespace velmora
