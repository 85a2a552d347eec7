#include "export/ExpArmi.h"

#include "records/Archive.h"
#include "search/ListWindow.h"

namespace velmora {

TfrmExpArmi::TfrmExpArmi(QWidget *owner)
    : ExportWindow(owner, {.objectName = QStringLiteral("TfrmExpArmi"),
                           .caption = QStringLiteral(" Esporta schedario armi in Microsoft Excel"),
                           .sheet = &weaponSheet(),
                           .source = programArchive(kWeaponArchive)})
{
}

} // namespace velmora
