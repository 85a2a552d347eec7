/*
 * Reads the records behind a list's rows on demand, given their positions in the archive. Both
 * ways in go through load(), which fills a block of neighbouring rows: record() keeps its block
 * for the next call, while forEach() walks with a block of its own and leaves the kept one alone.
 * The archive is opened and closed within each call that reads.
 */
#include "lists/RecordRows.h"

#include "records/Archive.h"

namespace velmora {
namespace {
// Rows read together for the view: a screenful and the ones the next scroll will show.
constexpr qsizetype kShownRows = 256;
// Rows read together for a walk over many: as much as one read of ReadAll takes.
constexpr qsizetype kWalkBytes = 4 << 20;
} // namespace

RecordRows::RecordRows(QString path, const RecordLayout &layout, std::vector<qint64> positions)
    : m_path(std::move(path)), m_layout(&layout), m_positions(std::move(positions))
{
}

// Joins consecutive positions into one read: 4, 5, 6, 9 take a read of three records at 4 and one
// of a single record at 9.
bool RecordRows::load(Archive &archive, qsizetype first, qsizetype count, Block &block) const
{
    const int size = m_layout->recordSize();
    if (!block.bytes || block.count < count) block.bytes = std::make_unique_for_overwrite<char[]>(size_t(count * size));
    block.first = first;
    // Stays zero until every run is read, so a failure halfway doesn't pass off the block as
    // filled.
    block.count = 0;
    for (qsizetype row = first; row < first + count;) {
        qsizetype run = 1;
        while (row + run < first + count && position(row + run) == position(row) + run)
            ++run;
        if (!archive.readRecords(position(row), run, block.bytes.get() + (row - first) * size)) return false;
        row += run;
    }
    block.count = count;
    return true;
}

std::optional<RecordView> RecordRows::record(qsizetype row) const
{
    if (row < 0 || row >= size()) return std::nullopt;
    if (row < m_shown.first || row >= m_shown.first + m_shown.count) {
        // Blocks start at multiples of 256: row 300 loads from row 256, up to row 511 or the end
        // of the list.
        const qsizetype first = row - row % kShownRows;
        Archive archive(m_path, *m_layout);
        const bool loaded = archive.OpenArchive() && load(archive, first, qMin(kShownRows, size() - first), m_shown);
        if (!archive.CloseArchive() || !loaded) {
            m_shown.count = 0;
            return std::nullopt;
        }
    }
    return RecordView(*m_layout, m_shown.bytes.get() + (row - m_shown.first) * m_layout->recordSize());
}

WorkEnd RecordRows::forEach(qsizetype first, qsizetype count, const EachRecord &each,
                            const ProgressStep &progress) const
{
    // Asking for 50 rows from row 90 of 100 gives 10.
    first = qBound<qsizetype>(0, first, size());
    count = qBound<qsizetype>(0, count, size() - first);
    if (count == 0) return WorkEnd::Done;
    ProgressWatch watch(progress);
    const qsizetype perBlock = qMax<qsizetype>(1, kWalkBytes / m_layout->recordSize());
    Archive archive(m_path, *m_layout);
    bool ok = archive.OpenArchive();
    Block block;
    for (qsizetype done = 0; ok && done < count;) {
        const qsizetype rows = qMin(perBlock, count - done);
        ok = load(archive, first + done, rows, block);
        // Progress is asked before the block is handed over, so a cancel here withholds all of its
        // rows.
        if (!ok || !watch(done + rows, count)) break;
        bool goOn = true;
        for (qsizetype i = 0; goOn && i < rows; ++i)
            goOn = each(first + done + i, RecordView(*m_layout, block.bytes.get() + i * m_layout->recordSize()));
        if (!goOn) break;
        done += rows;
    }
    // CloseArchive stands first so that it runs even when `ok` is already false.
    return watch.end(archive.CloseArchive() && ok);
}

} // namespace velmora
