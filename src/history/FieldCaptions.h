#pragma once

#include "records/RecordLayout.h"

#include <QString>

namespace velmora::history {

// A field's name as the office reads it in a list of changed fields, whole without the card
// around it ("Scadenza tessera", where the card screen's label only says "Data scadenza:").
QString fieldCaption(const RecordLayout &layout, int field);

} // namespace velmora::history
