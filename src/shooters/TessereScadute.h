#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// TfrmTessereScadute: the shooters whose membership card has expired (FineTes before today), by
// name.
ListWindowParams expiredCardsList();

// A fresh list over `owner`, shown modally.
void openTessereScadute(QWidget *owner);

} // namespace velmora
