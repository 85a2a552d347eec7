#include "lists/ListFill.h"

#include "records/Archive.h"
#include "records/Text.h"

namespace velmora {

ListFill fillList(const QString &path, const ListLayout &layout, const RecordFilter &filter, bool sorted)
{
    ListFill fill;
    Archive archive(path, layout.record());
    fill.ok = archive.OpenArchive();
    if (fill.ok) {
        if (const auto count = archive.RecordCount()) fill.lines.reserve(*count);
        fill.ok = archive.ReadAll([&](qint64, const RecordView &record) {
            if (!filter || filter(record)) fill.lines.append(BuildLine(layout, record));
            return true;
        });
        fill.ok = archive.CloseArchive() && fill.ok;
    }
    if (sorted) sortLines(fill.lines);
    return fill;
}

bool openMatchingRecords(const QString &path, const ListLayout &layout, const QString &line,
                         const std::function<void(qint64, const Record &)> &action)
{
    const QString wanted = trimControl(line);
    Archive archive(path, layout.record());
    if (!archive.OpenArchive()) return false;
    QList<qint64> positions;
    bool ok = archive.ReadAll([&](qint64 position, const RecordView &record) {
        if (trimControl(BuildLine(layout, record)) == wanted) positions.append(position);
        return true;
    });
    // The records found before a read failure are still acted on, as a scan that acts while it
    // reads would have done before stopping there.
    Record record(layout.record());
    for (qint64 position : std::as_const(positions)) {
        if (!archive.ReadRecord(position, record)) {
            ok = false;
            break;
        }
        action(position, record);
    }
    return archive.CloseArchive() && ok;
}

} // namespace velmora
