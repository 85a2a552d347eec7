#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

// Search in the shooter archive. Its opener says what the chosen card becomes: the card on the
// shooter screen, the owner of a weapon card, or the shooter's identity, licence and membership
// card on a register card.
class TfrmTrovaTiratori final : public SearchWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaTiratori)
public:
    explicit TfrmTrovaTiratori(QWidget *owner = nullptr, OpenAction onChosen = {});
};

// A fresh search over `owner`, handing the chosen card to `onChosen`.
void openTrovaTiratori(QWidget *owner, OpenAction onChosen);

} // namespace velmora
