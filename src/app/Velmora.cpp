#include "app/Velmora.h"

#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "kit/Messages.h"
#include "kit/Routing.h"
#include "records/Presence.h"
#include "records/ProgramFolder.h"
#include "register/MenuRegistro.h"
#include "register/Registro.h"
#include "shooters/Tiratori.h"
#include "statistics/MenuRiepilogo.h"
#include "statistics/Statistiche.h"
#include "weapons/Armi.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace velmora {

const QString kRestoreUnderWay = QStringLiteral("Ripristino in corso su un altro computer.");

namespace {
template <class Screen> QWidget *create()
{
    return new Screen;
}

// The main screens, in the order they are created; the first is the window the user sees first.
// A new main screen is one more line here.
using ScreenFactory = QWidget *(*)();
const ScreenFactory kMainScreens[] = {
    &create<TfrmPassword>, &create<TfrmAvvio>,       &create<TfrmCambiaPassword>,
    &create<TfrmTiratori>, &create<TfrmArmi>,        &create<TfrmMenuRegistro>,
    &create<TfrmRegistro>, &create<TfrmStatistiche>, &create<TfrmMenuRiepilogo>,
};

struct Running
{
    std::vector<std::unique_ptr<QWidget>> screens;
    std::unique_ptr<QTranslator> translator;
};

Running &running()
{
    static Running state;
    return state;
}

void fixFormatting()
{
    // Italian conventions whatever the machine says: dd/mm/yyyy dates, decimal comma, and the
    // Italian names of days and months wherever the toolkit writes them.
    QLocale italian(QLocale::Italian, QLocale::Italy);
    italian.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(italian);
}

std::unique_ptr<QTranslator> loadStandardButtonTexts()
{
    // The program folder's own copy first, so an installation carries what it needs.
    const QStringList folders{QDir(programFolder()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_it"), folder) &&
            QCoreApplication::installTranslator(translator.get()))
            return translator;
    }
    return nullptr;
}
} // namespace

bool startProgram(const QString &programFolder)
{
    stopProgram();
    setProgramFolder(programFolder);
    fixFormatting();
    running().translator = loadStandardButtonTexts();
    // Before the password: a restore is replacing the files the login reads.
    if (holdPresence(programFolder) == Presence::RestoreUnderWay) {
        Messages::error(nullptr, kRestoreUnderWay);
        return false;
    }
    // Screens are hidden and shown in turn; only EndProgram ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    for (ScreenFactory factory : kMainScreens) {
        running().screens.emplace_back(factory());
        Routing::registerScreen(running().screens.back().get());
    }
    Routing::setStartMenu(Routing::screen<TfrmAvvio>());
    running().screens.front()->show();
    return true;
}

int runProgramOn(const QString &programFolder)
{
    const bool started = startProgram(programFolder);
    const int status = started ? QApplication::exec() : kRestoreUnderWayStatus;
    // Windows left alive until static destruction would outlive the application object and
    // crash the exit.
    stopProgram();
    return status;
}

int runProgram(int argc, char *argv[])
{
    // No 3-D graphics hardware is needed: everything is drawn by the software rasteriser.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    return runProgramOn(QCoreApplication::applicationDirPath());
}

void stopProgram()
{
    Routing::clear();
    auto &screens = running().screens;
    while (!screens.empty())
        screens.pop_back();
    if (running().translator) {
        QCoreApplication::removeTranslator(running().translator.get());
        running().translator.reset();
    }
    releasePresence();
}

} // namespace velmora
