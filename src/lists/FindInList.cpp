#include "lists/FindInList.h"

#include "records/Text.h"

#include <optional>

namespace velmora {

FindState findInList(const LineSource &lines, FindState state, const QString &typed, const ProgressStep &progress)
{
    const qsizetype count = lines.size();
    if (count == 0) return state;
    const FindState before = state;
    if (state.selected < 0 || state.selected >= count) state.selected = 0;
    const QString s = lowerAZ(typed);
    const bool newSearch = s != state.LastFind;
    state.LastFind = s;
    // LastFind is already empty here, so the next text typed counts as a new search.
    if (s.isEmpty()) return state;

    // The lines from the one the find starts at to the end, then from the first round to it.
    const qsizetype from = newSearch ? 0 : state.selected + 1;
    std::optional<qsizetype> found;
    QString lowered;
    // Folds A-Z exactly as lowerAZ does for the typed text, reusing one buffer for all lines.
    const LineSource::EachLine test = [&](qsizetype row, QStringView line) {
        lowered.resize(line.size());
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = line.at(i).unicode();
            lowered[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        }
        if (QStringView(lowered).contains(s)) found = row;
        return !found;
    };
    ProgressWatch watch(progress);
    // Makes both passes report as one. With 10 lines and a start at 5, step 2 of the second pass
    // reads 5 + 2 = 7 of 10.
    const auto stepFrom = [&watch, count](qsizetype before) {
        return [&watch, count, before](qint64 done, qint64) { return watch(before + done, count); };
    };
    lines.forEachLine(from, count - from, test, stepFrom(0));
    if (!found && !watch.cancelled()) lines.forEachLine(0, from, test, stepFrom(count - from));
    if (watch.cancelled()) return before;
    if (found) state.selected = int(*found);
    return state;
}

FindState findInList(const QStringList &lines, FindState state, const QString &typed)
{
    return findInList(StoredLines(lines), std::move(state), typed);
}

} // namespace velmora
