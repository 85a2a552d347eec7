#pragma once

#include "platform/ReportPage.h"

namespace velmora {

// The weapon's technical sheet "Scheda tecnica arma": make and model in the title band, the photo,
// the value, every descriptive field in a framed box, the notes and the moment of printing.
// A4 portrait.
ReportPage weaponCardTemplate();

// The sheet filled from the weapon card screen's edits of the same names, the photo on view and
// the clock; nullopt when the screen lacks one of the edits.
std::optional<ReportPage> weaponCardPrint(const ControlText &controls, const QImage &photo);

} // namespace velmora
