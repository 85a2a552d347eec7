#pragma once

#include "render/ReportPage.h"

namespace velmora {

// The register sheet "Registro Frequenze Tiratori": one access card on A4 portrait, with the
// declarations and the two signature blocks, signed and kept as the range's paper register.
ReportPage registerSheetTemplate();

// The sheet filled with the access card's texts as the register screen shows them, the heading
// with the year of the open register; nullopt when the texts lack a field the sheet prints.
std::optional<ReportPage> registerSheetPrint(const FieldTexts &texts, const QString &year);

// What a weapon row prints before its rounds, in the rounds' own slot after the weapon; also on
// rows without a weapon.
inline const QString kRoundsSeparator = QStringLiteral("  -  N. colpi: ");

} // namespace velmora
