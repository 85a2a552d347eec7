#pragma once

#include "render/ReportPage.h"

namespace velmora {

// The weapon's technical sheet "Scheda tecnica arma": make and model in the title band, the photo,
// the value, every descriptive field in a framed box, the notes and the moment of printing.
// A4 portrait.
ReportPage weaponCardTemplate();

// The sheet filled with the weapon card's texts as the screen shows them, the photo on view and
// the clock; nullopt when the texts lack a field the sheet prints.
std::optional<ReportPage> weaponCardPrint(const FieldTexts &texts, const QImage &photo);

} // namespace velmora
