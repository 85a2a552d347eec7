#pragma once

#include "render/ReportPage.h"

namespace velmora {

// The shooter card page "Scheda Tiratore": the name in a royal blue title bar, the photo, and
// every field of the card in a labelled box. A4 portrait.
ReportPage shooterCardTemplate();

// The page filled with the shooter card's texts as the screen shows them and the photo on view;
// nullopt when the texts lack a field the page prints.
std::optional<ReportPage> shooterCardPrint(const FieldTexts &texts, const QImage &photo);

} // namespace velmora
