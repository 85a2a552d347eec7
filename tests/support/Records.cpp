#include "support/Records.h"

#include "records/Archive.h"

namespace velmora::test {

Record recordOf(const RecordLayout &layout, const Fields &fields)
{
    Record record(layout);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        record.setText(it.key(), it.value());
    return record;
}

bool appendRecords(const QString &path, const RecordLayout &layout, const QList<Fields> &records)
{
    Archive archive(path, layout);
    if (!archive.OpenArchive(Archive::ForWriting)) return false;
    auto count = archive.RecordCount();
    if (!count) return false;
    for (const Fields &fields : records)
        if (!archive.WriteRecord(++*count, recordOf(layout, fields))) return false;
    return archive.CloseArchive();
}

QStringList storedTexts(const QString &path, const RecordLayout &layout, qint64 position)
{
    Archive archive(path, layout);
    Record record(layout);
    QStringList texts;
    if (archive.OpenArchive() && archive.ReadRecord(position, record))
        for (int i = 0; i < layout.fieldCount(); ++i)
            texts << record.text(i);
    archive.CloseArchive();
    return texts;
}

const RecordLayout &layoutNamed(const QString &recordName)
{
    if (recordName == QLatin1String("TSchedaArma")) return weaponLayout();
    if (recordName == QLatin1String("TSchedaAccesso")) return accessLayout();
    return shooterLayout();
}

} // namespace velmora::test
