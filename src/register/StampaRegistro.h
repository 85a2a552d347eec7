#pragma once

#include "kit/PrintWindow.h"

namespace velmora {

class TfrmRegistro;

// Prints the register card on view on the sheet the director and the shooter sign.
class TfrmStampaRegistro final : public PrintWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStampaRegistro)
public:
    explicit TfrmStampaRegistro(TfrmRegistro *card);
};

} // namespace velmora
