#pragma once

#include <QString>

namespace velmora {

// The whole run of the program, as `main` makes it: the application object, the program started
// on the executable's folder, the event loop, and the main screens deleted before the
// application object goes. Returns the exit status.
int runProgram(int argc, char *argv[]);

// Starts the program on a folder: takes this copy's presence on it, fixes the formatting (dates
// dd/mm/yyyy, decimal comma) whatever the machine's locale, loads the Italian translations of the
// standard buttons, creates the main screens and shows the login window. Call it once the
// QApplication exists. False, after saying so, when a restore holds the folder: the copy must close.
bool startProgram(const QString &programFolder);

// Starts the program on a folder and runs it to its end; the exit status.
int runProgramOn(const QString &programFolder);

// The message of a copy started while another copy restores a backup, and its exit status.
extern const QString kRestoreUnderWay;
inline constexpr int kRestoreUnderWayStatus = 3;

// Deletes the main screens (tests start the program more than once in one process).
void stopProgram();

} // namespace velmora
