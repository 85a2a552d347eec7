#pragma once

#include <QString>

namespace velmora {

// The one text every archive failure is reported with (the two lines are separated by LF CR LF CR).
QString archiveFailureMessage();
// What a year window says when its year names no register.
QString yearDigitsMessage();

} // namespace velmora
