#include "app/Routing.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace velmora {
namespace {
QHash<QString, QPointer<QWidget>> &screens()
{
    static QHash<QString, QPointer<QWidget>> map;
    return map;
}
} // namespace

void Routing::registerScreen(QWidget *screen)
{
    screens().insert(screen->objectName(), screen);
}

void Routing::clear()
{
    screens().clear();
}

QWidget *Routing::screen(const QString &objectName)
{
    return screens().value(objectName);
}

void Routing::handOver(QWidget *from, const QString &to)
{
    handOver(from, screen(to));
}

void Routing::handOver(QWidget *from, QWidget *to)
{
    if (to) {
        to->show();
        to->raise();
        to->activateWindow();
    }
    if (from && from != to)
        from->hide();
}

void Routing::EndProgram()
{
    QApplication::exit(0);
}

} // namespace velmora
