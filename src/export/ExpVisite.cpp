#include "export/ExpVisite.h"

#include "kit/OpenActions.h"

namespace velmora {

TfrmExpVisite::TfrmExpVisite(QWidget *owner)
    : ExportWindow(owner, {.objectName = QStringLiteral("TfrmExpVisite"),
                           .caption = QStringLiteral(" Esporta registro accessi tiratori in Microsoft Excel"),
                           .sheet = &accessSheet(),
                           .source = registerFileOf,
                           .helpTopic = help::HelpTopic::ExpVisite})
{
}

} // namespace velmora
