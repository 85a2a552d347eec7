#pragma once

#include "records/RecordLayout.h"

#include <QString>

namespace velmora {

// The record layout of an archive of the program folder by its name relative to the folder: the
// shooters, the weapons, "<year>.vis" and "<year>.mun" for a year of four digits; nullptr for every
// other file.
const RecordLayout *archiveLayout(const QString &relativeName);

} // namespace velmora
