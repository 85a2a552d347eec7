#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// Shooters whose membership card has expired (FineTes before today), by name.
class TfrmTessereScadute : public ListWindow
{
    Q_OBJECT
public:
    explicit TfrmTessereScadute(QWidget *owner = nullptr);
};

// A fresh list over `owner`, shown modally.
void openTessereScadute(QWidget *owner);

} // namespace velmora
