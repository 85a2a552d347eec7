#include "kit/Routing.h"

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

struct TestState
{
    bool enabled = false;
    int endRequests = 0;
};

TestState &testState()
{
    static TestState state;
    return state;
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
    if (from && from != to) from->hide();
}

void Routing::EndProgram()
{
    if (testState().enabled) {
        ++testState().endRequests;
        return;
    }
    QApplication::exit(0);
}

void Routing::setTestMode(bool enabled)
{
    testState() = TestState{};
    testState().enabled = enabled;
}

int Routing::takeEndRequests()
{
    return std::exchange(testState().endRequests, 0);
}

} // namespace velmora
