#pragma once

#include "kit/PrintWindow.h"

namespace velmora {

// Shows the shooter card on view as it will print, in the preview window.
class TfrmAnteprimaTiratori final : public PrintWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAnteprimaTiratori)
public:
    explicit TfrmAnteprimaTiratori(CardScreen *card);
};

} // namespace velmora
