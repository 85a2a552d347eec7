/*
 * Resolves the columns of an export to record fields and serves the archive's records as its rows.
 * The constructor looks the fields up by name, and read() must succeed before there are rows to
 * hand out. Single cells through text() and whole exports through forEachRow() then share m_rows
 * and the trimming of cellBytes().
 */
#include "export/ExportTable.h"

#include "records/Archive.h"
#include "records/Text.h"
#include "records/Win1252.h"

#include <numeric>

namespace velmora {

ExportTable::ExportTable(const ExportSheet &sheet) : m_sheet(&sheet)
{
    for (const ExportColumn &column : sheet.columns) {
        const int field = sheet.layout->indexOf(QString::fromLatin1(column.field));
        Q_ASSERT_X(field >= 0, "ExportTable", column.field);
        m_fields.append(field);
    }
}

bool ExportTable::read(const QString &path)
{
    // Emptied first, so that a failed read leaves no rows of an earlier one.
    m_rows = RecordRows();
    Archive archive(path, *m_sheet->layout);
    const bool opened = archive.OpenArchive();
    const std::optional<qint64> count = opened ? archive.RecordCount() : std::nullopt;
    // CloseArchive() stands first in the condition so that it runs even when the count failed.
    if (!archive.CloseArchive() || !count) return false;
    // Record positions start at 1: three records give 1, 2, 3.
    std::vector<qint64> positions(static_cast<size_t>(*count));
    std::iota(positions.begin(), positions.end(), qint64(1));
    m_rows = RecordRows(path, *m_sheet->layout, std::move(positions));
    return true;
}

QByteArrayView ExportTable::cellBytes(const RecordView &record, int column) const
{
    return trimControlBytes(record.rawBytes(m_fields.at(column)));
}

QString ExportTable::text(qsizetype row, int column) const
{
    const std::optional<RecordView> record = m_rows.record(row);
    if (!record) return {};
    const QByteArrayView bytes = cellBytes(*record, column);
    return decodeWin1252(bytes.data(), bytes.size());
}

WorkEnd ExportTable::forEachRow(const EachRow &each, const ProgressStep &progress) const
{
    return m_rows.forEach(
        0, m_rows.size(), [&each](qsizetype, const RecordView &record) { return each(record); }, progress);
}

} // namespace velmora
