#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <memory>

namespace velmora {

// The hand-over between the main screens (one visible at a time) and the opening of secondary
// windows. Main screens register themselves by objectName at start-up.
class Routing
{
public:
    static void registerScreen(QWidget *screen);
    static void clear();
    static QWidget *screen(const QString &objectName);
    template <class T> static T *screen(const QString &objectName) { return qobject_cast<T *>(screen(objectName)); }

    // Show the target, then hide the source.
    static void handOver(QWidget *from, const QString &to);
    static void handOver(QWidget *from, QWidget *to);
    // Stops the event loop and ends the program at once, without any question.
    static void EndProgram();

    // Test seam: while enabled EndProgram only counts the requests and the event loop goes on
    // (stopping it would also end every nested loop the test still needs).
    static void setTestMode(bool enabled);
    static int takeEndRequests();
};

// A fresh secondary window each time: created with the opener as owner, set up by the caller
// (caller mode in lblMemory, prefilled fields), shown modally, destroyed when it closes.
template <class Window, class Setup> void OpenModal(QWidget *owner, Setup &&setup)
{
    std::unique_ptr<Window> window(new Window(owner));
    setup(*window);
    window->exec();
}

template <class Window> void OpenModal(QWidget *owner)
{
    OpenModal<Window>(owner, [](Window &) {});
}

} // namespace velmora
