#include "kit/MainScreen.h"

#include "kit/Routing.h"

#include <QCloseEvent>

namespace velmora {

void MainScreen::closeEvent(QCloseEvent *event)
{
    event->accept();
    Routing::backToStartMenu(this);
}

} // namespace velmora
