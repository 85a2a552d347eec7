#pragma once

#include "platform/ReportPage.h"

namespace velmora {

// The register sheet "Registro Frequenze Tiratori": one access card on A4 portrait, with the
// declarations and the two signature blocks, signed and kept as the range's paper register.
ReportPage registerSheetTemplate();

// The sheet filled from the register screen's controls of the same names, the heading with the
// open register's year (lblAnno); nullopt when the screen lacks one of them.
std::optional<ReportPage> registerSheetPrint(const ControlText &controls);

// What a weapon row prints before its rounds, in the rounds' own slot after the weapon; also on
// rows without a weapon.
inline const QString kRoundsSeparator = QStringLiteral("  -  N. colpi: ");

} // namespace velmora
