/*
 * Sets up the common export window for one access register; the source lambda holds its own copy
 * of the path, so the caller's string need not last.
 */
#include "export/ExpVisite.h"

namespace velmora {

TfrmExpVisite::TfrmExpVisite(QWidget *owner, const QString &registerPath)
    : ExportWindow(owner, {.objectName = QStringLiteral("TfrmExpVisite"),
                           .caption = QStringLiteral(" Esporta registro accessi tiratori in Microsoft Excel"),
                           .sheet = &accessSheet(),
                           .source = [registerPath](QWidget *) { return registerPath; },
                           .helpTopic = help::HelpTopic::ExpVisite})
{
}

} // namespace velmora
