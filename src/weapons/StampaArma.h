#pragma once

#include "kit/PrintWindow.h"

namespace velmora {

// Prints the weapon card on view as its technical sheet, through the print dialog.
class TfrmStampaArma final : public PrintWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStampaArma)
public:
    explicit TfrmStampaArma(CardScreen *card);
};

} // namespace velmora
