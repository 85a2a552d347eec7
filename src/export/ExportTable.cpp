#include "export/ExportTable.h"

#include "records/Archive.h"
#include "records/Text.h"
#include "records/Win1252.h"

namespace velmora {

ExportTable::ExportTable(const ExportSheet &sheet) : m_sheet(&sheet), m_columns(int(sheet.columns.size()))
{
    for (const ExportColumn &column : sheet.columns) {
        const int field = sheet.layout->indexOf(QString::fromLatin1(column.field));
        Q_ASSERT_X(field >= 0, "ExportTable", column.field);
        m_fields.append(field);
    }
}

bool ExportTable::read(const QString &path)
{
    m_bytes.clear();
    m_ends.clear();
    Archive archive(path, *m_sheet->layout);
    if (!archive.OpenArchive()) return false;
    if (const auto count = archive.RecordCount()) m_ends.reserve(size_t(*count * m_columns));
    const bool complete = archive.ReadAll([this](qint64, const RecordView &record) {
        for (const int field : std::as_const(m_fields)) {
            m_bytes.append(trimControlBytes(record.rawBytes(field)));
            m_ends.push_back(m_bytes.size());
        }
        return true;
    });
    return archive.CloseArchive() && complete;
}

QByteArrayView ExportTable::cellBytes(qsizetype row, int column) const
{
    const size_t cell = size_t(row * m_columns + column);
    const qsizetype begin = cell == 0 ? 0 : m_ends[cell - 1];
    return QByteArrayView(m_bytes.constData() + begin, m_ends[cell] - begin);
}

QString ExportTable::text(qsizetype row, int column) const
{
    const QByteArrayView bytes = cellBytes(row, column);
    return decodeWin1252(bytes.data(), bytes.size());
}

} // namespace velmora
