#pragma once

#include "platform/ReportPage.h"

namespace velmora {

// The shooter card page "Scheda Tiratore": the name in a royal blue title bar, the photo, and
// every field of the card in a labelled box. A4 portrait.
ReportPage shooterCardTemplate();

// The page filled from the shooter card screen's controls (the value objects bear the names of
// the screen's edits) and the photo on view; nullopt when the screen lacks one of them.
std::optional<ReportPage> shooterCardPrint(const ControlText &controls, const QImage &photo);

} // namespace velmora
