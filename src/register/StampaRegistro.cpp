#include "register/StampaRegistro.h"

#include "register/RegisterSheetPrint.h"

namespace velmora {

TfrmStampaRegistro::TfrmStampaRegistro(QWidget *owner)
    : PrintWindow(owner,
                  {.objectName = QStringLiteral("TfrmStampaRegistro"),
                   .instructions = QStringLiteral("istruzioni_stampa.svg"),
                   .actionText = QStringLiteral("Stampa"),
                   .failure = kCardPrintFailure,
                   .withPhoto = false,
                   .page = [](const ControlText &controls, const QImage &) { return registerSheetPrint(controls); }})
{
}

} // namespace velmora
