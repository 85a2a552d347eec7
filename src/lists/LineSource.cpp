/*
 * Two ways of supplying list lines: StoredLines holds finished texts, RecordLines builds each from
 * its record on request. collect works for both, since it relies only on size and forEachLine.
 */
#include "lists/LineSource.h"

namespace velmora {

WorkEnd LineSource::collect(QStringList &lines, const ProgressStep &progress) const
{
    lines.clear();
    lines.reserve(size());
    return forEachLine(
        0, size(),
        [&lines](qsizetype, QStringView line) {
            lines.append(line.toString());
            return true;
        },
        progress);
}

StoredLines::StoredLines(QStringList lines) : m_lines(std::move(lines))
{
    // The strict comparison keeps the first of equal lengths: 3, 7, 7 gives row 1.
    for (qsizetype row = 0; row < m_lines.size(); ++row)
        if (m_longest < 0 || m_lines.at(row).size() > m_lines.at(m_longest).size()) m_longest = row;
}

WorkEnd StoredLines::forEachLine(qsizetype first, qsizetype count, const EachLine &each,
                                 const ProgressStep &progress) const
{
    // Cuts the range to the lines there are: of 10 lines, first 8 and count 5 hand over 2.
    first = qBound<qsizetype>(0, first, size());
    count = qBound<qsizetype>(0, count, size() - first);
    constexpr qsizetype kStepEvery = 4096;
    ProgressWatch watch(progress);
    for (qsizetype i = 0; i < count; ++i) {
        if (i % kStepEvery == 0 && !watch(i, count)) break;
        if (!each(first + i, m_lines.at(first + i))) break;
    }
    return watch.end(true);
}

// The layout is kept by pointer and must outlive this object.
RecordLines::RecordLines(RecordRows rows, const ListLayout &layout, qsizetype longestRow)
    : m_rows(std::move(rows)), m_layout(&layout), m_longest(longestRow)
{
}

QString RecordLines::line(qsizetype row) const
{
    const std::optional<RecordView> record = m_rows.record(row);
    return record ? BuildLine(*m_layout, *record) : QString();
}

WorkEnd RecordLines::forEachLine(qsizetype first, qsizetype count, const EachLine &each,
                                 const ProgressStep &progress) const
{
    // One buffer serves the whole pass, so a caller that keeps a line copies it, as collect does.
    LineBuffer buffer;
    return m_rows.forEach(
        first, count,
        [&](qsizetype row, const RecordView &record) { return each(row, buffer.build(*m_layout, record)); }, progress);
}

} // namespace velmora
