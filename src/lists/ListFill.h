#pragma once

#include "lists/LineSource.h"
#include "lists/ListLine.h"
#include "lists/RecordFilter.h"
#include "records/Progress.h"
#include "records/Record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmora {

// A list as its window keeps it: its lines, built when they are asked for, and how the fill ended.
// A failed fill holds the lines gathered before the failure; a cancelled one holds none.
struct LineFill
{
    std::shared_ptr<const LineSource> lines;
    WorkEnd end = WorkEnd::Done;
};

// Reads the archive at `path` (created empty when missing) in file order and keeps the record of
// every line the filter lets through (every record when `filter` is empty); sorted on request,
// in the order of the lines, with the memory a sort key takes (LineKeys) while it sorts.
LineFill readList(const QString &path, const ListLayout &layout, const RecordFilter &filter, bool sorted,
                  const ProgressStep &progress = {});

struct ListFill
{
    QStringList lines;
    // False when the archive could not be opened, read or closed; `lines` then holds what was
    // gathered before the failure.
    bool ok = true;
};

// The same list with every line built, in the list's order.
ListFill fillList(const QString &path, const ListLayout &layout, const RecordFilter &filter, bool sorted);

// Finds a line again by content: every record of the archive (no filter) whose line, trimmed,
// equals `line` trimmed, is handed to `action` with its 1-based position, in file order.
// False on an archive failure (the records handed over before it stay handed over), and when
// `progress` cancels the scan: none is handed over then.
bool openMatchingRecords(const QString &path, const ListLayout &layout, const QString &line,
                         const std::function<void(qint64 position, const Record &record)> &action,
                         const ProgressStep &progress = {});

} // namespace velmora
