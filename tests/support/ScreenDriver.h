#pragma once

#include "platform/Controls.h"

#include <QString>

class QWidget;

// Driving a window as a user does, by the objectNames of its controls.
namespace velmora::test {

// A control of the window itself, never one of a window it owns (see screenControl).
template <class T = QWidget> T *control(QWidget *window, const QString &name)
{
    return window ? screenControl<T>(window, name) : nullptr;
}

// What an edit or label shows; "<missing NAME>" when the window has neither by that name.
QString textOf(QWidget *window, const QString &name);

// A mouse click on a button, which must be there and enabled (a test failure otherwise).
void click(QWidget *window, const QString &button);

// Shows the window in front and waits until it is the active one.
bool activate(QWidget *window);

QString focusName(QWidget *window);

// What the status line panInfo says with the mouse over `control`. The window is first made
// large enough for the mouse to reach every control of the panel.
QString hintOver(QWidget *window, const QString &control);

} // namespace velmora::test
