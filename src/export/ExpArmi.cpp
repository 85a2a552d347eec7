/*
 * Sets up the common export window for the weapon card file; the constructor only passes its
 * caption, sheet, archive and help topic to ExportWindow.
 */
#include "export/ExpArmi.h"

#include "kit/OpenActions.h"
#include "records/Archive.h"

namespace velmora {

TfrmExpArmi::TfrmExpArmi(QWidget *owner)
    : ExportWindow(owner, {.objectName = QStringLiteral("TfrmExpArmi"),
                           .caption = QStringLiteral(" Esporta schedario armi in Microsoft Excel"),
                           .sheet = &weaponSheet(),
                           .source = programArchive(kWeaponArchive),
                           .helpTopic = help::HelpTopic::ExpArmi})
{
}

} // namespace velmora
