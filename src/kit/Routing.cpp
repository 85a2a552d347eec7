/*
 * Keeps the list of main screens and the start menu in one shared state, and switches between
 * them. The pointers are QPointers, which turn null when a widget is destroyed, so the state owns
 * no screen and screens() can skip the dead ones. A second state holds the test mode, which
 * EndProgram() consults first.
 */
#include "kit/Routing.h"

#include <QApplication>
#include <QPointer>

namespace velmora {
namespace {
struct Registered
{
    QList<QPointer<QWidget>> screens;
    QPointer<QWidget> startMenu;
};

Registered &registered()
{
    static Registered state;
    return state;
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
    registered().screens.append(screen);
}

void Routing::setStartMenu(QWidget *startMenu)
{
    registered().startMenu = startMenu;
}

void Routing::clear()
{
    registered() = Registered{};
}

QList<QWidget *> Routing::screens()
{
    QList<QWidget *> alive;
    for (const QPointer<QWidget> &screen : std::as_const(registered().screens))
        if (screen) alive.append(screen);
    return alive;
}

QWidget *Routing::startMenu()
{
    return registered().startMenu;
}

void Routing::handOver(QWidget *from, QWidget *to)
{
    if (to) {
        to->show();
        to->raise();
        to->activateWindow();
    }
    // A screen handed over to itself stays visible.
    if (from && from != to) from->hide();
}

void Routing::backToStartMenu(QWidget *from)
{
    handOver(from, startMenu());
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
    // Switching the mode either way also drops the requests counted so far.
    testState() = TestState{};
    testState().enabled = enabled;
}

int Routing::takeEndRequests()
{
    // Reading the count resets it, so each request is reported once.
    return std::exchange(testState().endRequests, 0);
}

} // namespace velmora
