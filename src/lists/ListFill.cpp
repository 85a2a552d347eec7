#include "lists/ListFill.h"

#include "records/Archive.h"
#include "records/Text.h"

#include <QHash>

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

namespace {
// Reads the records at `positions` and hands each to `action`; the records found before a read
// failure are still acted on, as a scan that acts while it reads would have done before stopping
// there. Closes the archive.
bool actOnPositions(Archive &archive, const RecordLayout &layout, bool ok, const QList<qint64> &positions,
                    const std::function<void(qint64, const Record &)> &action)
{
    Record record(layout);
    for (qint64 position : positions) {
        if (!archive.ReadRecord(position, record)) {
            ok = false;
            break;
        }
        action(position, record);
    }
    return archive.CloseArchive() && ok;
}
} // namespace

bool openMatchingRecords(const QString &path, const ListLayout &layout, const QString &line,
                         const std::function<void(qint64, const Record &)> &action)
{
    const QString wanted = trimControl(line);
    Archive archive(path, layout.record());
    if (!archive.OpenArchive()) return false;
    QList<qint64> positions;
    const bool ok = archive.ReadAll([&](qint64 position, const RecordView &record) {
        if (trimControl(BuildLine(layout, record)) == wanted) positions.append(position);
        return true;
    });
    return actOnPositions(archive, layout.record(), ok, positions, action);
}

bool recordsOfLines(const QString &path, const ListLayout &layout, const QStringList &lines,
                    const std::function<void(qint64, const Record &)> &action)
{
    // How many records each line still wants, and the records found for it.
    QHash<QString, qsizetype> wanted;
    for (const QString &line : lines)
        ++wanted[trimControl(line)];
    Archive archive(path, layout.record());
    if (!archive.OpenArchive()) return false;
    QHash<QString, QList<qint64>> found;
    const bool ok = archive.ReadAll([&](qint64 position, const RecordView &record) {
        const QString line = trimControl(BuildLine(layout, record));
        const auto want = wanted.find(line);
        if (want != wanted.end() && *want > 0) {
            --*want;
            found[line].append(position);
        }
        return true;
    });
    QList<qint64> positions;
    positions.reserve(lines.size());
    QHash<QString, qsizetype> taken;
    for (const QString &line : lines) {
        const QString key = trimControl(line);
        const QList<qint64> &mine = found[key];
        qsizetype &next = taken[key];
        if (next < mine.size()) positions.append(mine.at(next++));
    }
    return actOnPositions(archive, layout.record(), ok, positions, action);
}

} // namespace velmora
