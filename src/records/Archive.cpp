#include "records/Archive.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

QString archiveFailureMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

QString registerFileName(const QString &year)
{
    return year + QStringLiteral(".vis");
}

Archive::Archive(QString path, const RecordLayout &layout) : m_path(std::move(path)), m_layout(&layout) {}

Archive::~Archive()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Archive::OpenArchive()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (m_fd >= 0)
            break;
        if (errno != ENOENT)
            return false;
        // Only a file that is not there is created, and exclusively: an existing archive is
        // never opened with truncation, whatever happens between the two calls.
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST)
            return false;
    }
    if (m_fd < 0)
        return false;
    struct stat st;
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

std::optional<qint64> Archive::RecordCount() const
{
    if (m_fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return std::nullopt;
    return qint64(st.st_size) / m_layout->recordSize();
}

bool Archive::ReadRecord(qint64 position, Record &buffer)
{
    const auto count = RecordCount();
    if (!count || position < 1 || position > *count || &buffer.layout() != m_layout)
        return false;
    const int size = m_layout->recordSize();
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(size - done), off_t((position - 1) * size + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    buffer = Record(*m_layout, std::move(bytes));
    return true;
}

bool Archive::WriteRecord(qint64 position, const Record &buffer)
{
    const auto count = RecordCount();
    if (!count || position < 1 || position > *count + 1 || &buffer.layout() != m_layout)
        return false;
    const int size = m_layout->recordSize();
    const QByteArray &bytes = buffer.bytes();
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(m_fd, bytes.constData() + done, size_t(size - done), off_t((position - 1) * size + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(m_fd) == 0;
}

bool Archive::ReadAll(const std::function<bool(qint64, const RecordView &)> &each)
{
    const auto count = RecordCount();
    if (!count)
        return false;
    const int size = m_layout->recordSize();
    // Big sequential chunks: a list over a large register reads at the speed of the disk.
    // The buffer is as large as the file needs, up to the chunk, and is not cleared first: a
    // small archive read for every list should not cost a 4 MB memset.
    const qint64 perChunk = qMin(*count, qMax<qint64>(1, (4 << 20) / size));
    const auto chunk = std::make_unique_for_overwrite<char[]>(size_t(perChunk * size));
    qint64 position = 0;
    while (position < *count) {
        const qint64 records = qMin(perChunk, *count - position);
        const qint64 wanted = records * size;
        qint64 done = 0;
        while (done < wanted) {
            const ssize_t n = ::pread(m_fd, chunk.get() + done, size_t(wanted - done), off_t(position * size + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        for (qint64 i = 0; i < records; ++i) {
            if (!each(position + i + 1, RecordView(*m_layout, chunk.get() + i * size)))
                return true;
        }
        position += records;
    }
    return true;
}

bool Archive::CloseArchive()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

} // namespace velmora
