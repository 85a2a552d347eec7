#include "records/Archive.h"

#include "records/KnownFile.h"
#include "records/Text.h"

#include <memory>

namespace velmora {

std::optional<QString> registerFileName(const QString &year)
{
    if (year.size() != 4 || !isAsciiDigits(year)) return std::nullopt;
    return year + QStringLiteral(".vis");
}

Archive::Archive(QString path, const RecordLayout &layout) : m_path(std::move(path)), m_layout(&layout) {}

Archive::~Archive() = default;

bool Archive::OpenArchive(Purpose purpose)
{
    const bool writing = purpose == ForWriting;
    if (m_file.isOpen() && (m_writable || !writing)) return true;
    m_file = OsFile::open(nativePath(m_path), writing ? OsFile::Access::ReadWriteCreate : OsFile::Access::ReadCreate);
    m_writable = writing && m_file.isOpen();
    return m_file.isOpen();
}

std::optional<qint64> Archive::RecordCount() const
{
    const auto size = m_file.size();
    if (!size) return std::nullopt;
    return *size / m_layout->recordSize();
}

bool Archive::ReadRecord(qint64 position, Record &buffer)
{
    const auto count = RecordCount();
    if (!count || position < 1 || position > *count || &buffer.layout() != m_layout) return false;
    const int size = m_layout->recordSize();
    QByteArray bytes(size, Qt::Uninitialized);
    if (!m_file.readAt((position - 1) * size, bytes.data(), size)) return false;
    buffer = Record(*m_layout, std::move(bytes));
    return true;
}

bool Archive::writeAt(qint64 position, const Record &buffer)
{
    const int size = m_layout->recordSize();
    return m_file.writeAt((position - 1) * size, buffer.bytes().constData(), size) && m_file.flush();
}

bool Archive::WriteRecord(qint64 position, const Record &buffer)
{
    const auto count = RecordCount();
    if (!m_writable || !count || position < 1 || position > *count + 1 || &buffer.layout() != m_layout) return false;
    if (position <= *count) return writeAt(position, buffer);
    Record appended = buffer;
    return AppendRecord(appended, [position](qint64 at, Record &) { return at == position; }).has_value();
}

std::optional<qint64> Archive::AppendRecord(Record &buffer, const PrepareAppend &prepare)
{
    if (!m_writable || &buffer.layout() != m_layout || !m_file.lockAppends()) return std::nullopt;
    std::optional<qint64> written;
    if (const auto count = RecordCount(); count && (!prepare || prepare(*count + 1, buffer))) {
        if (writeAt(*count + 1, buffer))
            written = *count + 1;
        else if (m_file.truncate(*count * m_layout->recordSize()))
            m_file.flush(); // the append failed anyway: a failing flush here changes nothing
    }
    // Closing the file releases the lock as well, so a failed unlock cannot keep it held.
    m_file.unlockAppends();
    return written;
}

bool Archive::readRecords(qint64 position, qint64 count, char *into)
{
    const auto records = RecordCount();
    if (!records || position < 1 || count < 0 || position - 1 + count > *records) return false;
    const int size = m_layout->recordSize();
    return m_file.readAt((position - 1) * size, into, count * size);
}

bool Archive::ReadAll(const std::function<bool(qint64, const RecordView &)> &each, const ProgressStep &progress)
{
    const auto count = RecordCount();
    if (!count) return false;
    const int size = m_layout->recordSize();
    // Big sequential chunks: a list over a large register reads at the speed of the disk.
    // The buffer is as large as the file needs, up to the chunk, and is not cleared first: a
    // small archive read for every list should not cost a 4 MB memset.
    const qint64 perChunk = qMin(*count, qMax<qint64>(1, (4 << 20) / size));
    const auto chunk = std::make_unique_for_overwrite<char[]>(size_t(perChunk * size));
    qint64 position = 0;
    while (position < *count) {
        const qint64 records = qMin(perChunk, *count - position);
        if (!readRecords(position + 1, records, chunk.get())) return false;
        if (progress && !progress(position + records, *count)) return true;
        for (qint64 i = 0; i < records; ++i) {
            if (!each(position + i + 1, RecordView(*m_layout, chunk.get() + i * size))) return true;
        }
        position += records;
    }
    return true;
}

bool Archive::CloseArchive()
{
    m_writable = false;
    return m_file.close();
}

} // namespace velmora
