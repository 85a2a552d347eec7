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

} // namespace velmora
