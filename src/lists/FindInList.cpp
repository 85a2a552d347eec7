#include "lists/FindInList.h"

#include "records/Text.h"

namespace velmora {

FindState findInList(const QStringList &lines, FindState state, const QString &typed)
{
    const int count = int(lines.size());
    if (count == 0) return state;
    if (state.selected < 0 || state.selected >= count) state.selected = 0;
    const QString s = lowerAZ(typed);
    const bool newSearch = s != state.LastFind;
    const int start = newSearch ? 0 : state.selected;
    const auto matches = [&](int i) { return !s.isEmpty() && lowerAZ(lines.at(i)).contains(s); };

    int i = start;
    bool found = newSearch && matches(start);
    while (!found) {
        i = (i + 1) % count;
        found = matches(i);
        if (i == start) break;
    }
    if (found) state.selected = i;
    state.LastFind = s;
    return state;
}

} // namespace velmora
