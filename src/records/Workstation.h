#pragma once

#include <QString>

namespace velmora {

// Who made a change, as the logs and the change journal write it down: the name of this computer
// and the user logged in to the system. Line breaks and tabs become blanks, so each is one column
// of a log line; "sconosciuto" when the system does not say.
QString computerName();
QString systemUserName();

} // namespace velmora
