#include "app/Velmora.h"

#include "records/ProgramFolder.h"

namespace velmora {

void startProgram(const QString &programFolder)
{
    setProgramFolder(programFolder);
}

void stopProgram() {}

} // namespace velmora
