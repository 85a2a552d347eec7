#include "kit/MainScreen.h"

#include "kit/Routing.h"

#include <QCloseEvent>

namespace velmora {

void MainScreen::closeEvent(QCloseEvent *event)
{
    event->accept();
    Routing::handOver(this, QStringLiteral("TfrmAvvio"));
}

} // namespace velmora
