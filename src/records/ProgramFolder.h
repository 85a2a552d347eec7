#pragma once

#include <QString>

namespace velmora {

// Every file the program reads or writes lives in its own folder. Start-up sets it once (the
// executable's folder, or a temporary folder in tests and tools).
void setProgramFolder(const QString &folder);
QString programFolder();

// The program folder with its trailing separator, followed by the name.
QString ArchivePath(const QString &fileName);

} // namespace velmora
