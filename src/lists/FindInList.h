#pragma once

#include "lists/LineSource.h"
#include "records/Progress.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The state of find-in-list within one opening of a list window.
struct FindState
{
    int selected = -1; // selected line, -1 for none
    QString LastFind;  // lower-cased text of the previous find
};

// One press of "Trova" on a list that has lines. A new text searches from line 0, testing line 0
// first; the same text again searches on after the selected line, wrapping round, and tests the
// selected line last. The typed text is lower-cased (A-Z only) and not trimmed; an empty text
// matches nothing. With no selection line 0 becomes selected; when nothing matches the selection
// stays as it is. A find cancelled through `progress` leaves the state as it was.
FindState findInList(const LineSource &lines, FindState state, const QString &typed, const ProgressStep &progress = {});
FindState findInList(const QStringList &lines, FindState state, const QString &typed);

} // namespace velmora
