#pragma once

#include <QString>

namespace velmora {

// Starts the program on a folder: fixes the formatting (dates dd/mm/yyyy, decimal comma)
// whatever the machine's locale, loads the Italian translations of the standard buttons, creates
// the main screens and shows the login window. Call it once the QApplication exists.
void startProgram(const QString &programFolder);

// Deletes the main screens (tests start the program more than once in one process).
void stopProgram();

} // namespace velmora
