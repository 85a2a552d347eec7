#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace velmora {

// The hand-over between the main screens (one visible at a time) and the opening of secondary
// windows. The program registers its main screens at start-up, and among them the start menu,
// where every work area leads back; a screen reaches another by its class, never by a name.
class Routing
{
public:
    static void registerScreen(QWidget *screen);
    static void setStartMenu(QWidget *startMenu);
    static void clear();

    // The main screens still alive, in the order they were registered.
    static QList<QWidget *> screens();
    // The main screen of class Screen; nullptr when the program has none.
    template <class Screen> static Screen *screen()
    {
        for (QWidget *registered : screens())
            if (auto *typed = qobject_cast<Screen *>(registered)) return typed;
        return nullptr;
    }
    static QWidget *startMenu();

    // Show the target, then hide the source.
    static void handOver(QWidget *from, QWidget *to);
    static void backToStartMenu(QWidget *from);
    // Stops the event loop and ends the program at once, without any question.
    static void EndProgram();

    // Test seam: while enabled EndProgram only counts the requests and the event loop goes on
    // (stopping it would also end every nested loop the test still needs).
    static void setTestMode(bool enabled);
    static int takeEndRequests();
};

// A fresh secondary window each time: created with the opener as owner, set up by the caller
// (prefilled fields, connections), shown modally, destroyed when it closes.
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
