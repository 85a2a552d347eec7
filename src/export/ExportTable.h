#pragma once

#include "export/ExportSheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace velmora {

// The cells of an export, read from the archive once: the stored bytes of each exported field,
// trimmed, packed one after another with the end of every cell. A register of 100,000 cards
// costs its text and one offset per cell, not a string per cell, and a cell is decoded only when
// someone asks for its text. The spreadsheet is written from here, so what the preview showed is
// what the file holds, and the archive is not read a second time.
class ExportTable
{
public:
    explicit ExportTable(const ExportSheet &sheet);

    // Reads every record of the archive at `path` in file order (a missing archive is created
    // empty, as every archive is). False on a failure; the rows read until then stay.
    bool read(const QString &path);

    const ExportSheet &sheet() const { return *m_sheet; }
    qsizetype rowCount() const { return m_columns ? qsizetype(m_ends.size()) / m_columns : 0; }
    int columnCount() const { return m_columns; }
    // The cell's stored Windows-1252 bytes, trimmed.
    QByteArrayView cellBytes(qsizetype row, int column) const;
    QString text(qsizetype row, int column) const;

private:
    const ExportSheet *m_sheet;
    int m_columns;
    QList<int> m_fields; // record field of each column
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends; // row by row, column by column
};

} // namespace velmora
