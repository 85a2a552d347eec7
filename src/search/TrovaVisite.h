#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

// Search in the register open on the register screen. Caller mode "registro" shows the card on
// the register screen.
class TfrmTrovaVisite final : public SearchWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaVisite)
public:
    explicit TfrmTrovaVisite(QWidget *owner = nullptr);
};

// A fresh search over the register screen `owner`, on the register file open there.
void openTrovaVisite(QWidget *owner);

} // namespace velmora
