// A test-only program: the real run of Velmora (runProgram, as `main` makes it), driven from
// timers as an operator would use it: it logs in with the password given as its argument (or
// leaves the login window by "Esci" when there is none), opens every enabled work area of the
// start menu once, goes back by each screen's exit button and leaves by "Esci", answering the message
// leaving may show. It prints the screens it visited and that message; any step that cannot be made
// ends the run with status 2.

#include "app/Velmora.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>

namespace {
using Step = std::function<bool()>;
std::deque<Step> g_steps;

QWidget *visibleScreen(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String(name)) return window;
    return nullptr;
}

// The one main screen on view, the start menu and login excepted.
QWidget *workScreen()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() != QLatin1String("TfrmAvvio")) return window;
    return nullptr;
}

bool click(QWidget *screen, const char *button)
{
    auto *b = screen ? screen->findChild<QAbstractButton *>(QLatin1String(button)) : nullptr;
    if (!b || !b->isEnabled()) return false;
    b->click();
    return true;
}

bool report(QWidget *screen)
{
    if (!screen) return false;
    std::printf("%s\n", qPrintable(screen->objectName()));
    std::fflush(stdout);
    return true;
}

// Leaves the work screen on view by its own exit button, back to the start menu.
bool leaveWorkScreen()
{
    QWidget *screen = workScreen();
    if (!screen) // the tile was greyed: nothing was opened
        return visibleScreen("TfrmAvvio") != nullptr;
    if (!report(screen)) return false;
    if (!click(screen, "cmdEsci") && !click(screen, "imgEsci") && !click(screen, "btnEsci")) return false;
    return visibleScreen("TfrmAvvio") != nullptr;
}

// Prints the text of a message box on view and answers it; looks again a little later while the
// program runs on.
void answerMessage()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box || !box->isVisible()) continue;
        std::printf("%s\n", qPrintable(box->text()));
        std::fflush(stdout);
        box->accept();
        return;
    }
    QTimer::singleShot(50, qApp, answerMessage);
}

void planVisit()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        g_steps.push_back(
            [] { return report(visibleScreen("TfrmPassword")) && click(visibleScreen("TfrmPassword"), "cmdEsci"); });
        return;
    }
    const QString password = arguments.at(1);
    g_steps.push_back([] {
        // The password change window and back, before logging in.
        return click(visibleScreen("TfrmPassword"), "btnCambiaPassword") &&
               report(visibleScreen("TfrmCambiaPassword")) && click(visibleScreen("TfrmCambiaPassword"), "cmdEsci");
    });
    g_steps.push_back([password] {
        QWidget *login = visibleScreen("TfrmPassword");
        auto *field = login ? login->findChild<QLineEdit *>(QStringLiteral("txtPassword")) : nullptr;
        if (!field) return false;
        field->setText(password);
        return click(login, "cmdOK") && report(visibleScreen("TfrmAvvio"));
    });
    for (const char *tile : {"btnApp01", "btnApp02", "btnApp03", "btnApp04"}) {
        g_steps.push_back([tile] {
            QWidget *menu = visibleScreen("TfrmAvvio");
            auto *b = menu ? menu->findChild<QAbstractButton *>(QLatin1String(tile)) : nullptr;
            if (!b) return false;
            if (!b->isEnabled()) return true; // a work area not part of the program yet
            b->click();
            // The year menu leads on to the register.
            if (QWidget *years = visibleScreen("TfrmMenuRegistro")) {
                report(years);
                return click(years, "btnApriFatture") && visibleScreen("TfrmRegistro") != nullptr;
            }
            return workScreen() != nullptr;
        });
        g_steps.push_back([] { return leaveWorkScreen(); });
    }
    // The statistics, reached through the year menu's second "Apri".
    g_steps.push_back([] {
        if (!click(visibleScreen("TfrmAvvio"), "btnApp03")) return false;
        QWidget *years = visibleScreen("TfrmMenuRegistro");
        return report(years) && click(years, "btnApriRiepStats") && visibleScreen("TfrmStatistiche") != nullptr;
    });
    g_steps.push_back([] { return leaveWorkScreen(); });
    g_steps.push_back([] {
        // Leaving may show a message (the backup's) from inside the click: it is answered from a
        // timer, which runs in that message's own event loop.
        QTimer::singleShot(50, qApp, answerMessage);
        return click(visibleScreen("TfrmAvvio"), "imgEsci");
    });
}

void runNextStep()
{
    if (g_steps.empty()) return;
    const Step step = g_steps.front();
    g_steps.pop_front();
    if (!step()) {
        std::fprintf(stderr, "a step of the visit could not be made\n");
        QCoreApplication::exit(2);
        return;
    }
    if (!g_steps.empty()) QTimer::singleShot(20, qApp, runNextStep);
}

void scheduleVisit()
{
    planVisit();
    QTimer::singleShot(100, qApp, runNextStep);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleVisit)

int main(int argc, char *argv[])
{
    return velmora::runProgram(argc, argv);
}
