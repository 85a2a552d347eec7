/*
 * Implements the file calls on a POSIX descriptor that each object owns alone, with -1 for none.
 * Reads and writes name their offset, so no file position has to be kept between calls. The locks
 * are single bytes far beyond the data and are advisory: they hold back only those who ask for
 * them. Failures come back as false, an empty value or a status, and opens, reads, writes and
 * locks are repeated when a signal interrupts them.
 */
#include "records/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velmora {
namespace {
int retryOpen(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Open file description locks belong to the open file, not to the process: two archives opened
// by one process exclude each other too, and closing another descriptor of the same file does
// not drop the lock. Older systems fall back to the classic record locks.
bool setByteLock(int fd, std::int64_t offset, short type, bool wait)
{
    // The zeroed structure matters: open file description locks require l_pid to be 0.
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = 1;
    const int classic = wait ? F_SETLKW : F_SETLK;
    int command = classic;
#if defined(F_OFD_SETLKW) && defined(F_OFD_SETLK)
    command = wait ? F_OFD_SETLKW : F_OFD_SETLK;
#endif
    for (;;) {
        if (::fcntl(fd, command, &lock) == 0) return true;
        if (errno == EINTR) continue;
        // EINVAL here means that the kernel does not know the newer command, so the classic one is
        // tried. After the switch both are equal, and a second EINVAL ends the loop with false.
        if (command != classic && errno == EINVAL) {
            command = classic;
            continue;
        }
        return false;
    }
}

bool setAppendLock(int fd, short type)
{
    return setByteLock(fd, kAppendLockOffset, type, true);
}
} // namespace

OsFile::~OsFile()
{
    close();
}

OsFile::OsFile(OsFile &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

OsFile &OsFile::operator=(OsFile &&other) noexcept
{
    if (this != &other) {
        // The old descriptor is closed before the new one is taken over, which also gives up the
        // locks held through it.
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

OsFile OsFile::open(const std::filesystem::path &path, Access access, OpenStatus *status)
{
    OpenStatus ignored;
    OpenStatus &result = status ? *status : ignored;
    // O_NONBLOCK: a FIFO in place of the file must not make the open wait for a writer. It is
    // cleared again once the file is known to be a regular one.
    const int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int mode = access == Access::ReadWriteCreate ? O_RDWR : O_RDONLY;
    OsFile file;
    // Another process may create or remove the file between the two opens. If it appears in
    // between, O_EXCL fails with EEXIST and the next round opens it; after three rounds without a
    // descriptor the result is Failed.
    for (int attempt = 0; attempt < 3 && file.m_fd < 0; ++attempt) {
        file.m_fd = retryOpen(path.c_str(), mode | common);
        if (file.m_fd >= 0) break;
        if (errno != ENOENT || access == Access::ReadOnly) {
            // A folder gives EISDIR only when opened for writing. Opened for reading it succeeds,
            // and the S_ISREG check below catches it.
            result = errno == ENOENT   ? OpenStatus::Missing
                     : errno == EISDIR ? OpenStatus::NotRegular
                                       : OpenStatus::Failed;
            return {};
        }
        file.m_fd = retryOpen(path.c_str(), mode | common | O_CREAT | O_EXCL, 0666);
        if (file.m_fd < 0 && errno != EEXIST) {
            result = OpenStatus::Failed;
            return {};
        }
    }
    struct stat st;
    // From here on an early return destroys file, whose destructor closes the descriptor.
    if (file.m_fd < 0 || ::fstat(file.m_fd, &st) != 0) {
        result = OpenStatus::Failed;
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        result = OpenStatus::NotRegular;
        return {};
    }
    const int flags = ::fcntl(file.m_fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        result = OpenStatus::Failed;
        return {};
    }
    result = OpenStatus::Opened;
    return file;
}

bool OsFile::isOpen() const
{
    return m_fd >= 0;
}

std::optional<std::int64_t> OsFile::size() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return std::nullopt;
    return std::int64_t(st.st_size);
}

bool OsFile::readAt(std::int64_t offset, void *data, std::int64_t size) const
{
    if (m_fd < 0 || offset < 0 || size < 0) return false;
    detail::delayRead(size);
    auto *bytes = static_cast<char *>(data);
    std::int64_t done = 0;
    // pread may deliver less than asked, so the loop goes on from what has arrived. A result of 0
    // is the end of the file and fails the whole read, with the buffer possibly filled in part.
    while (done < size) {
        const ssize_t n = ::pread(m_fd, bytes + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

bool OsFile::writeAt(std::int64_t offset, const void *data, std::int64_t size)
{
    if (m_fd < 0 || offset < 0 || size < 0) return false;
    const std::int64_t allowed = detail::allowedWrite(offset, size);
    const auto *bytes = static_cast<const char *>(data);
    std::int64_t done = 0;
    while (done < allowed) {
        const ssize_t n = ::pwrite(m_fd, bytes + done, size_t(allowed - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    // The permitted part is already in the file by now, so the caller meets a write cut short,
    // with the errno of a full disk.
    if (allowed < size) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool OsFile::flush()
{
    return m_fd >= 0 && ::fsync(m_fd) == 0;
}

bool OsFile::truncate(std::int64_t length)
{
    // ftruncate also lengthens a file with zero bytes, so the caller must keep length within the
    // current size.
    if (m_fd < 0 || length < 0) return false;
    int rc;
    do
        rc = ::ftruncate(m_fd, off_t(length));
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool OsFile::lockAppends()
{
    // A write lock needs a descriptor open for writing, so this succeeds only on a file opened
    // with ReadWriteCreate.
    return m_fd >= 0 && setAppendLock(m_fd, F_WRLCK);
}

bool OsFile::lockForReading()
{
    return m_fd >= 0 && setAppendLock(m_fd, F_RDLCK);
}

bool OsFile::unlockAppends()
{
    return m_fd >= 0 && setAppendLock(m_fd, F_UNLCK);
}

OsFile::LockTry OsFile::tryLockPresence(bool exclusive)
{
    if (m_fd < 0) return LockTry::Unsupported;
    if (setByteLock(m_fd, kPresenceLockOffset, exclusive ? F_WRLCK : F_RDLCK, false)) return LockTry::Taken;
    // POSIX allows either code for a lock held elsewhere. Other errors, such as an exclusive
    // request on a file opened for reading only, count as Unsupported.
    return errno == EAGAIN || errno == EACCES ? LockTry::Busy : LockTry::Unsupported;
}

bool OsFile::unlockPresence()
{
    return m_fd >= 0 && setByteLock(m_fd, kPresenceLockOffset, F_UNLCK, false);
}

bool OsFile::close()
{
    // Closing twice is harmless and counts as success, which lets the destructor call this
    // unconditionally.
    if (m_fd < 0) return true;
    // The descriptor is gone after close() whatever it returns, EINTR included: never retried.
    return ::close(std::exchange(m_fd, -1)) == 0;
}

bool OsFile::dropCache()
{
#if defined(POSIX_FADV_DONTNEED)
    // The advice does not drop pages that are still unwritten, so they are synced first. Offset 0
    // with length 0 means the whole file.
    return m_fd >= 0 && ::fdatasync(m_fd) == 0 && ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
#else
    return false;
#endif
}

} // namespace velmora
