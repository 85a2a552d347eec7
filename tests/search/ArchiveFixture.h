#pragma once

#include "records/Archive.h"
#include "records/Record.h"

#include <QList>
#include <QMap>
#include <QString>

// Archives written field by field for the list and search tests.
namespace velmora::testing {

using Fields = QMap<QString, QString>;

inline Record recordOf(const RecordLayout &layout, const Fields &fields)
{
    Record record(layout);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        record.setText(it.key(), it.value());
    return record;
}

// Appends the records to the archive (created when missing); false on any failure.
inline bool appendRecords(const QString &path, const RecordLayout &layout, const QList<Fields> &records)
{
    Archive archive(path, layout);
    if (!archive.OpenArchive()) return false;
    auto count = archive.RecordCount();
    if (!count) return false;
    for (const Fields &fields : records)
        if (!archive.WriteRecord(++*count, recordOf(layout, fields))) return false;
    return archive.CloseArchive();
}

} // namespace velmora::testing
