/*
 * Writes and reads archives for the tests by field name. appendRecords() builds its bytes with
 * recordOf() and puts them into the file directly, while storedTexts() goes through Archive, the
 * program's own reader.
 */
#include "support/Records.h"

#include "records/Archive.h"
#include "records/KnownFile.h"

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
    // Straight into the file, as an earlier installation writes: no change journal. Like the
    // engine, the first record goes over an incomplete tail.
    OsFile file = OsFile::open(nativePath(path), OsFile::Access::ReadWriteCreate);
    const auto size = file.size();
    if (!size) return false;
    QByteArray bytes;
    for (const Fields &fields : records)
        bytes += recordOf(layout, fields).bytes();
    // The integer division drops a partial record at the end: with records of 3385 bytes and a
    // file of 7000, 7000 / 3385 is 2, so writing starts at 6770 and covers the 230 stray bytes.
    const qint64 end = *size / layout.recordSize() * layout.recordSize();
    return file.writeAt(end, bytes.constData(), bytes.size()) && file.flush() && file.close();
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

// An unknown or misspelt name gives the shooter layout without any error.
const RecordLayout &layoutNamed(const QString &recordName)
{
    if (recordName == QLatin1String("TSchedaArma")) return weaponLayout();
    if (recordName == QLatin1String("TSchedaAccesso")) return accessLayout();
    if (recordName == QLatin1String("TMovimentoMunizioni")) return movementLayout();
    return shooterLayout();
}

} // namespace velmora::test
