/*
 * Turns an archive into the lines of a list, and a line back into its records. readList scans
 * once, keeping only the positions of the records that pass the filter, and returns lines that are
 * built from those records later. fillList builds them all at once. openMatchingRecords scans
 * again, rebuilds each line and acts on the records whose line equals the given text.
 */
#include "lists/ListFill.h"

#include "records/Archive.h"
#include "records/Text.h"

namespace velmora {

LineFill readList(const QString &path, const ListLayout &layout, const RecordFilter &filter, bool sorted,
                  const ProgressStep &progress)
{
    ProgressWatch watch(progress);
    std::vector<qint64> positions;
    std::optional<LineKeys> keys;
    // Each kept record adds one position and one key, so an index from keys->order() is also an
    // index into positions.
    if (sorted) keys.emplace(layout);
    // The first of the longest lines in file order; a sorted list looks for it again in its order.
    qsizetype longest = -1;
    qsizetype longestLength = -1;
    const int lastField = layout.fieldIndexes().constLast();
    Archive archive(path, layout.record());
    bool ok = archive.OpenArchive();
    if (ok) {
        ok = archive.ReadAll(
            [&](qint64 position, const RecordView &record) {
                if (filter && !filter(record)) return true;
                // Lines differ in length only by their last field, so measuring that field finds
                // the longest without building a line.
                const qsizetype length = trimControlBytes(record.rawBytes(lastField)).size();
                if (length > longestLength) {
                    longestLength = length;
                    longest = qsizetype(positions.size());
                }
                positions.push_back(position);
                if (keys) keys->append(record);
                return true;
            },
            watch.step());
        // CloseArchive stands first so that it runs even after a failed read.
        ok = archive.CloseArchive() && ok;
    }
    // A cancelled scan gives an empty list, while a failed one keeps the rows read so far and ends
    // as Failed.
    if (watch.cancelled()) return {std::make_shared<StoredLines>(), WorkEnd::Cancelled};
    if (keys) {
        const std::vector<qsizetype> order = keys->order();
        std::vector<qint64> sortedPositions(positions.size());
        longest = -1;
        for (size_t row = 0; row < order.size(); ++row) {
            // Positions 1, 4, 6 with order 2, 0, 1 become 6, 1, 4.
            sortedPositions[row] = positions[size_t(order[row])];
            // With a fixed length of 100 and a longest last field of 8, this takes the first
            // sorted row whose line is 108 long.
            if (longest < 0 && keys->lineLength(order[row]) == layout.fixedLength() + longestLength)
                longest = qsizetype(row);
        }
        positions = std::move(sortedPositions);
    }
    return {std::make_shared<RecordLines>(RecordRows(path, layout.record(), std::move(positions)), layout, longest),
            ok ? WorkEnd::Done : WorkEnd::Failed};
}

ListFill fillList(const QString &path, const ListLayout &layout, const RecordFilter &filter, bool sorted)
{
    const LineFill read = readList(path, layout, filter, sorted);
    ListFill fill;
    const WorkEnd built = read.lines->collect(fill.lines);
    // Building reads the records a second time, so either pass can fail.
    fill.ok = read.end == WorkEnd::Done && built == WorkEnd::Done;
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

// Different records can give the same line, and the action runs for each of them. It starts only
// after the scan has ended, so a cancelled search acts on nothing.
bool openMatchingRecords(const QString &path, const ListLayout &layout, const QString &line,
                         const std::function<void(qint64, const Record &)> &action, const ProgressStep &progress)
{
    // Both sides are trimmed alike, so control characters at the ends do not prevent a match.
    const QString wanted = trimControl(line);
    ProgressWatch watch(progress);
    Archive archive(path, layout.record());
    if (!archive.OpenArchive()) return false;
    QList<qint64> positions;
    LineBuffer buffer;
    const bool ok = archive.ReadAll(
        [&](qint64 position, const RecordView &record) {
            if (trimControl(buffer.build(layout, record)) == wanted) positions.append(position);
            return true;
        },
        watch.step());
    if (watch.cancelled()) {
        archive.CloseArchive();
        return false;
    }
    return actOnPositions(archive, layout.record(), ok, positions, action);
}

} // namespace velmora
