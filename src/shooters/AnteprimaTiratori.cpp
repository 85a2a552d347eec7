#include "shooters/AnteprimaTiratori.h"

#include "shooters/ShooterCardPrint.h"

namespace velmora {

TfrmAnteprimaTiratori::TfrmAnteprimaTiratori(CardScreen *card)
    : PrintWindow(card, {.objectName = QStringLiteral("TfrmAnteprimaTiratori"),
                         .instructions = QStringLiteral("istruzioni_anteprima.svg"),
                         .actionText = QStringLiteral("Mostra anteprima"),
                         .failure = QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non "
                                                   "è andata a buon fine.\n\r\n\rSi consiglia di ridurre le "
                                                   "dimensioni della foto."),
                         .preview = true,
                         .page = shooterCardPrint})
{
}

} // namespace velmora
