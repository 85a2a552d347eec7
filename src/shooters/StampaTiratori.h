#pragma once

#include "kit/PrintWindow.h"

namespace velmora {

// Prints the shooter card on view, photo included, through the print dialog.
class TfrmStampaTiratori final : public PrintWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStampaTiratori)
public:
    explicit TfrmStampaTiratori(CardScreen *card);
};

} // namespace velmora
