#pragma once

#include <QString>

namespace velmora {

// The whole run of the program, as `main` makes it: the application object, the program started
// on the executable's folder, the event loop, and the main screens deleted before the
// application object goes. Returns the exit status.
int runProgram(int argc, char *argv[]);

// Starts the program on a folder: fixes the formatting (dates dd/mm/yyyy, decimal comma)
// whatever the machine's locale, loads the Italian translations of the standard buttons, creates
// the main screens and shows the login window. Call it once the QApplication exists.
void startProgram(const QString &programFolder);

// Deletes the main screens (tests start the program more than once in one process).
void stopProgram();

} // namespace velmora
