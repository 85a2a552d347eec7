#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

// Search in the shooter archive. Caller modes: "tiratori" shows the card on the shooter screen;
// "armi" copies the owner's data into a weapon card; "registro" copies the shooter's identity,
// licence and membership card into a register card.
class TfrmTrovaTiratori final : public SearchWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaTiratori)
public:
    explicit TfrmTrovaTiratori(QWidget *owner = nullptr);
};

// A fresh search over `owner`, in caller mode "tiratori", "armi" or "registro" (kit/CallerModes.h).
void openTrovaTiratori(QWidget *owner, const QString &mode);

} // namespace velmora
