#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

class CardScreen;

// Search in the register open on the register screen; its opener says what the chosen card
// becomes (the register screen: the card on view there).
class TfrmTrovaVisite final : public SearchWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaVisite)
public:
    explicit TfrmTrovaVisite(QWidget *owner = nullptr, OpenAction onChosen = {});
};

// A fresh search over the register screen `owner`, on the register file open there; the chosen
// card is shown there.
void openTrovaVisite(CardScreen *owner);

} // namespace velmora
