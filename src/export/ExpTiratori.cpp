/*
 * Sets up the common export window for the shooter archive; the constructor passes no help topic,
 * so that option keeps its default.
 */
#include "export/ExpTiratori.h"

#include "kit/OpenActions.h"
#include "records/Archive.h"

namespace velmora {

TfrmExpTiratori::TfrmExpTiratori(QWidget *owner)
    : ExportWindow(owner, {.objectName = QStringLiteral("TfrmExpTiratori"),
                           .caption = QStringLiteral(" Esportazione archivio tiratori in Microsoft Excel"),
                           .sheet = &shooterSheet(),
                           .source = programArchive(kShooterArchive)})
{
}

} // namespace velmora
