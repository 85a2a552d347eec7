#pragma once

#include "export/ExportSheet.h"
#include "lists/RecordRows.h"
#include "records/Progress.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

namespace velmora {

// The rows of an export: one per record of the archive, in file order, kept as record positions
// (RecordRows) and read again when a cell is asked for, so a register of millions of cards costs
// the grid a few rows' worth of memory. The spreadsheet is written from the same rows, so the file
// holds the rows the preview showed, with what their cards hold when the export runs.
class ExportTable
{
public:
    explicit ExportTable(const ExportSheet &sheet);

    // Takes every record of the archive at `path` (a missing archive is created empty, as every
    // archive is). False when the archive cannot be opened.
    bool read(const QString &path);

    const ExportSheet &sheet() const { return *m_sheet; }
    qsizetype rowCount() const { return m_rows.size(); }
    int columnCount() const { return int(m_fields.size()); }
    // The cell's text; empty when its record cannot be read.
    QString text(qsizetype row, int column) const;

    // Hands every row's record to `each` in row order; see RecordRows::forEach.
    using EachRow = std::function<bool(const RecordView &record)>;
    WorkEnd forEachRow(const EachRow &each, const ProgressStep &progress = {}) const;
    // A cell of a row's record as its stored Windows-1252 bytes, trimmed.
    QByteArrayView cellBytes(const RecordView &record, int column) const;

private:
    const ExportSheet *m_sheet;
    QList<int> m_fields; // record field of each column
    RecordRows m_rows;
};

} // namespace velmora
