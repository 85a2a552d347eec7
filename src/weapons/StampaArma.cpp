#include "weapons/StampaArma.h"

#include "weapons/WeaponCardPrint.h"

namespace velmora {

// A failed print gets the shooter print's warning: the program has no general error report.
TfrmStampaArma::TfrmStampaArma(CardScreen *card)
    : PrintWindow(card, {.objectName = QStringLiteral("TfrmStampaArma"),
                         .instructions = QStringLiteral("istruzioni_stampa.svg"),
                         .actionText = QStringLiteral("Stampa"),
                         .failure = kCardPrintFailure,
                         .page = weaponCardPrint})
{
}

} // namespace velmora
