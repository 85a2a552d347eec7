#include "export/ExpTiratori.h"

#include "records/Archive.h"
#include "search/ListWindow.h"

namespace velmora {

TfrmExpTiratori::TfrmExpTiratori(QWidget *owner)
    : ExportWindow(owner, {.objectName = QStringLiteral("TfrmExpTiratori"),
                           .caption = QStringLiteral(" Esportazione archivio tiratori in Microsoft Excel"),
                           .sheet = &shooterSheet(),
                           .source = programArchive(kShooterArchive)})
{
}

} // namespace velmora
