#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The number of copies typed in the copies box. An empty answer, or one with anything but the
// digits 0-9 in it (a blank included), asks for one copy; digits ask for their number, which must
// lie between 1 and 99: zero, or more (however many digits), gives no number at all.
std::optional<int> copiesFromAnswer(const QString &answer);

inline const QString kCopiesOutOfRange = QStringLiteral("Attenzione: indicare un numero di copie compreso tra 1 e 99.");

} // namespace velmora
