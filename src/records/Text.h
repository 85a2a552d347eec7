#pragma once

#include <QString>

namespace velmora {

// Records, lists and comparisons all trim the same way: every character with a code of 32 or
// less goes, at both ends (blanks, tabs, line breaks and other control characters).
QString trimControl(const QString &text);

// Case changes touch only the letters a-z / A-Z; accented letters keep their case, as the
// archives have always been compared.
QString upperAZ(QString text);
QString lowerAZ(QString text);

} // namespace velmora
