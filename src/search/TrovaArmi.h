#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

// Search in the weapons file. Its opener says what the chosen card becomes: the card on the
// weapon screen, or the weapon's one-line description in a weapon field of the register card.
class TfrmTrovaArmi final : public SearchWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaArmi)
public:
    explicit TfrmTrovaArmi(QWidget *owner = nullptr, OpenAction onChosen = {});
};

// A fresh search over `owner`, handing the chosen card to `onChosen`.
void openTrovaArmi(QWidget *owner, OpenAction onChosen);

} // namespace velmora
