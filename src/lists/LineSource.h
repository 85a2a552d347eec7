#pragma once

#include "lists/ListLine.h"
#include "lists/RecordRows.h"
#include "records/Progress.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

// The lines of a list, whatever keeps them: the list window shows them, finds in them, prints
// them and opens the card of one, and asks for each line's text only when it needs it.
class LineSource
{
public:
    virtual ~LineSource() = default;

    virtual qsizetype size() const = 0;
    // The text of a line; empty when it cannot be read.
    virtual QString line(qsizetype row) const = 0;
    // The first of the longest lines (-1 for none), which the view measures for its item width.
    virtual qsizetype longestRow() const = 0;
    // Hands the lines [first, first + count) to `each` in order, until it returns false; the view
    // is valid during the call. `progress` hears how many of `count` were handed over.
    using EachLine = std::function<bool(qsizetype row, QStringView line)>;
    virtual WorkEnd forEachLine(qsizetype first, qsizetype count, const EachLine &each,
                                const ProgressStep &progress = {}) const = 0;

    // Every line built, in order, for a print.
    WorkEnd collect(QStringList &lines, const ProgressStep &progress = {}) const;

    // The records the lines are built from, row for row, when each line is one record's; null for
    // lines built beforehand.
    virtual const RecordRows *records() const { return nullptr; }
};

// Lines built beforehand, for the lists that are not one line per record (the reminders by date,
// the override log).
class StoredLines final : public LineSource
{
public:
    explicit StoredLines(QStringList lines = {});

    qsizetype size() const override { return m_lines.size(); }
    QString line(qsizetype row) const override { return m_lines.value(row); }
    qsizetype longestRow() const override { return m_longest; }
    WorkEnd forEachLine(qsizetype first, qsizetype count, const EachLine &each,
                        const ProgressStep &progress = {}) const override;

private:
    QStringList m_lines;
    qsizetype m_longest = -1;
};

// One line per record of an archive, kept as the record's position: a line is built from its
// record, read again, when it is asked for.
class RecordLines final : public LineSource
{
public:
    RecordLines(RecordRows rows, const ListLayout &layout, qsizetype longestRow);

    qsizetype size() const override { return m_rows.size(); }
    QString line(qsizetype row) const override;
    qsizetype longestRow() const override { return m_longest; }
    WorkEnd forEachLine(qsizetype first, qsizetype count, const EachLine &each,
                        const ProgressStep &progress = {}) const override;
    const RecordRows *records() const override { return &m_rows; }

private:
    RecordRows m_rows;
    const ListLayout *m_layout;
    qsizetype m_longest;
};

} // namespace velmora
