#pragma once

#include "records/Record.h"

#include <QString>

#include <optional>

namespace velmora::desk {

// What a membership card number, scanned or typed at the desk, finds in the shooter archive.
struct CardScan
{
    enum class Outcome { Unreadable, None, One, Several };
    Outcome outcome = Outcome::None;
    qint64 position = 0;        // of the one card found
    std::optional<Record> card; // the one card found, whole
};

// Looks `number` up among the shooter cards' "Tessera", both sides trimmed, letters without
// regard to case: one read of the archive. A missing archive finds none and is not created.
CardScan scanCardNumber(const QString &number);

} // namespace velmora::desk
