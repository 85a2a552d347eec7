#pragma once

#include "records/Progress.h"
#include "records/Record.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class Archive;

// The rows of a list or a grid over an archive, kept as the positions of their records and nothing
// more: a row's record is read from the archive when someone asks for it, so a list of millions of
// records costs eight bytes a row, and the view, which shows a few dozen rows at a time, reads
// those. Nothing is kept between two user actions but the positions; what a row shows is what its
// record holds when the row is read.
class RecordRows
{
public:
    RecordRows() = default;
    RecordRows(QString path, const RecordLayout &layout, std::vector<qint64> positions);

    const QString &path() const { return m_path; }
    qsizetype size() const { return qsizetype(m_positions.size()); }
    qint64 position(qsizetype row) const { return m_positions[size_t(row)]; }

    // The record of `row`, read together with the rows around it; nothing when the archive cannot
    // be read there. The view lasts until the next call.
    std::optional<RecordView> record(qsizetype row) const;

    // Hands the rows [first, first + count) to `each` in row order, their records read a few
    // megabytes at a time with one read for every run of consecutive records; `each` may return
    // false to stop (not a failure). `progress` hears of every block, in rows of `count`.
    using EachRecord = std::function<bool(qsizetype row, const RecordView &record)>;
    WorkEnd forEach(qsizetype first, qsizetype count, const EachRecord &each, const ProgressStep &progress = {}) const;

private:
    struct Block
    {
        qsizetype first = 0;
        qsizetype count = 0;
        std::unique_ptr<char[]> bytes;
    };
    bool load(Archive &archive, qsizetype first, qsizetype count, Block &block) const;

    QString m_path;
    const RecordLayout *m_layout = nullptr;
    std::vector<qint64> m_positions;
    mutable Block m_shown; // the rows the view asked for last, and their neighbours
};

} // namespace velmora
