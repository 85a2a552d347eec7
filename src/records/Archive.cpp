#include "records/Archive.h"

#include "records/KnownFile.h"
#include "records/Text.h"

#include <memory>

namespace velmora {

namespace {
std::optional<QString> yearFileName(const QString &year, QLatin1StringView suffix)
{
    if (year.size() != 4 || !isAsciiDigits(year)) return std::nullopt;
    return year + suffix;
}
} // namespace

std::optional<QString> registerFileName(const QString &year)
{
    return yearFileName(year, QLatin1StringView(".vis"));
}

std::optional<QString> movementFileName(const QString &year)
{
    return yearFileName(year, QLatin1StringView(".mun"));
}

Archive::Archive(QString path, const RecordLayout &layout)
    : m_path(std::move(path)), m_layout(&layout), m_journal(m_path)
{
}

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
    if (!m_file.isOpen() || position < 1 || &buffer.layout() != m_layout) return false;
    // A file system that takes no locks takes none from the writers either: the record is read
    // all the same.
    const bool locking = !m_locked && m_file.lockForReading();
    const auto count = RecordCount();
    const int size = m_layout->recordSize();
    QByteArray bytes(size, Qt::Uninitialized);
    const bool read = count && position <= *count && m_file.readAt((position - 1) * size, bytes.data(), size);
    if (locking) m_file.unlockAppends();
    if (read) buffer = Record(*m_layout, std::move(bytes));
    return read;
}

bool Archive::fail(Failure failure)
{
    m_failure = failure;
    return false;
}

bool Archive::writeAt(qint64 position, const Record &buffer)
{
    const int size = m_layout->recordSize();
    return m_file.writeAt((position - 1) * size, buffer.bytes().constData(), size) && m_file.flush();
}

bool Archive::writeLocked(qint64 position, const Record &buffer, qint64 count)
{
    const int size = m_layout->recordSize();
    QByteArray before;
    if (position <= count) {
        before.resize(size);
        if (!m_file.readAt((position - 1) * size, before.data(), size)) return fail(Failure::Archive);
    }
    const std::optional<quint64> entry = m_journal.append(position, before, buffer.bytes());
    if (!entry) return fail(Failure::Journal);
    // From here a failure leaves an entry whose record is not on disk: the journal's readers
    // take it for a write that was not made, and for an overwrite it holds the record as it was.
    if (!writeAt(position, buffer)) {
        if (position > count && m_file.truncate(count * size))
            m_file.flush(); // the append failed anyway: a failing flush here changes nothing
        return fail(Failure::Archive);
    }
    m_lastEntry = entry;
    return true;
}

bool Archive::WriteRecord(qint64 position, const Record &buffer, const StillAsRead &stillAsRead)
{
    m_failure = Failure::None;
    m_lastEntry.reset();
    const auto count = RecordCount();
    if (!m_writable || !count || position < 1 || position > *count + 1 || &buffer.layout() != m_layout)
        return fail(Failure::Archive);
    if (position > *count) {
        Record appended = buffer;
        if (AppendRecord(appended, [position](qint64 at, Record &) { return at == position; })) return true;
        return fail(m_failure == Failure::None ? Failure::Archive : m_failure); // another copy took the position
    }
    if (!m_file.lockAppends()) return fail(Failure::Archive);
    m_locked = true;
    bool written = false;
    Record stored(*m_layout);
    if (stillAsRead && !ReadRecord(position, stored))
        fail(Failure::Archive);
    else if (stillAsRead && !stillAsRead(stored))
        fail(Failure::Conflict);
    else
        written = writeLocked(position, buffer, *count);
    m_locked = false;
    // Closing the file releases the lock as well, so a failed unlock cannot keep it held.
    m_file.unlockAppends();
    return written;
}

std::optional<qint64> Archive::AppendRecord(Record &buffer, const PrepareAppend &prepare)
{
    m_failure = Failure::None;
    m_lastEntry.reset();
    if (!m_writable || &buffer.layout() != m_layout || !m_file.lockAppends()) {
        fail(Failure::Archive);
        return std::nullopt;
    }
    m_locked = true;
    std::optional<qint64> written;
    const auto count = RecordCount();
    if (!count)
        fail(Failure::Archive);
    else if (!prepare || prepare(*count + 1, buffer)) {
        if (writeLocked(*count + 1, buffer, *count)) written = *count + 1;
    }
    m_locked = false;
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
    const bool journalClosed = m_journal.close();
    return m_file.close() && journalClosed;
}

} // namespace velmora
