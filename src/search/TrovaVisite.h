#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

// Search in the register open on the register screen. Caller mode "registro" shows the card on
// the register screen.
class TfrmTrovaVisite : public SearchWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaVisite(QWidget *owner = nullptr);
};

// A fresh search over the register screen `owner`, on the register file open there.
void openTrovaVisite(QWidget *owner);

} // namespace velmora
