#pragma once

#include <QString>

#include <functional>

class QWidget;

// Secondary windows are shown with exec: the call that opens one returns only once it is closed.
// These run the test's part inside that window's own event loop.
namespace velmora::test {

// Runs `answer` on the modal window the next event-loop turn finds (nullptr when none opened).
// Whatever `answer` does, the window is closed afterwards, so a failing check cannot leave the
// test waiting on an open window.
void whenModalOpens(std::function<void(QWidget *)> answer);

// The same for the window named `name`; a test failure when another window, or none, opened.
void whenOpen(const QString &name, std::function<void(QWidget *)> drive);

} // namespace velmora::test
