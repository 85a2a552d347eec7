/*
 * Implements the same file calls on a Win32 handle that each object owns alone, with nullptr for
 * none. Reads, writes and locks take their position from an OVERLAPPED structure, yet the handle
 * is opened without FILE_FLAG_OVERLAPPED, so each call finishes before it returns. The file
 * pointer matters only to truncate. Errors stay readable through GetLastError until another call
 * replaces them.
 */
#include "records/FileAccess.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {
// CreateFileW reports failure as INVALID_HANDLE_VALUE, while the class marks a closed file with
// nullptr; this translates the second into the first.
HANDLE handleOf(void *handle)
{
    return handle ? static_cast<HANDLE>(handle) : INVALID_HANDLE_VALUE;
}

OVERLAPPED at(std::int64_t offset)
{
    // The 64-bit offset travels in two halves. For kPresenceLockOffset, which is 2^62 + 1, the low
    // half is 1 and the high half 0x40000000.
    OVERLAPPED overlapped = {};
    overlapped.Offset = DWORD(std::uint64_t(offset) & 0xFFFFFFFFu);
    overlapped.OffsetHigh = DWORD(std::uint64_t(offset) >> 32);
    return overlapped;
}

// ReadFile and WriteFile move at most a DWORD's worth at a time.
constexpr std::int64_t kMaxChunk = 1 << 30;
} // namespace

OsFile::~OsFile()
{
    close();
}

OsFile::OsFile(OsFile &&other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

OsFile &OsFile::operator=(OsFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

// The share mode leaves out FILE_SHARE_DELETE, so nobody can delete or rename the file while it is
// open here.
OsFile OsFile::open(const std::filesystem::path &path, Access access, OpenStatus *status)
{
    OpenStatus ignored;
    OpenStatus &result = status ? *status : ignored;
    const DWORD rights = access == Access::ReadWriteCreate ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // Other processes (the other office PC on a shared folder) keep reading and writing meanwhile.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // A file that another process creates between the two calls makes CREATE_NEW fail with
    // ERROR_FILE_EXISTS, and the next round opens it. After three rounds without a handle the
    // result is Failed.
    for (int attempt = 0; attempt < 3 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        handle = CreateFileW(path.c_str(), rights, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) break;
        const DWORD error = GetLastError();
        // Only a missing file leads on to creation. A missing folder gives ERROR_PATH_NOT_FOUND
        // and ends here as Missing in every access mode, since CREATE_NEW makes no folders.
        const bool missing = error == ERROR_FILE_NOT_FOUND;
        if (!missing || access == Access::ReadOnly) {
            result = missing || error == ERROR_PATH_NOT_FOUND ? OpenStatus::Missing : OpenStatus::Failed;
            return {};
        }
        // CREATE_NEW, never CREATE_ALWAYS or TRUNCATE_EXISTING: only a missing file is made.
        handle = CreateFileW(path.c_str(), rights, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            result = OpenStatus::Failed;
            return {};
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        result = OpenStatus::Failed;
        return {};
    }
    // Once the object holds the handle, an early return closes it through the destructor.
    OsFile file;
    file.m_handle = handle;
    // A named pipe or a device opened by name is no file of ours.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        result = OpenStatus::NotRegular;
        return {};
    }
    result = OpenStatus::Opened;
    return file;
}

bool OsFile::isOpen() const
{
    return m_handle != nullptr;
}

std::optional<std::int64_t> OsFile::size() const
{
    LARGE_INTEGER size;
    if (!m_handle || !GetFileSizeEx(handleOf(m_handle), &size)) return std::nullopt;
    return std::int64_t(size.QuadPart);
}

bool OsFile::readAt(std::int64_t offset, void *data, std::int64_t size) const
{
    if (!m_handle || offset < 0 || size < 0) return false;
    detail::delayRead(size);
    auto *bytes = static_cast<char *>(data);
    std::int64_t done = 0;
    while (done < size) {
        // The structure is built anew in each round because the position moves on with done.
        OVERLAPPED overlapped = at(offset + done);
        DWORD n = 0;
        // A read of 3 GiB takes at least three rounds of 1 GiB. The end of the file shows either
        // as a failed call or as 0 bytes, and both fail the whole read.
        if (!ReadFile(handleOf(m_handle), bytes + done, DWORD(std::min(size - done, kMaxChunk)), &n, &overlapped) ||
            n == 0)
            return false;
        done += n;
    }
    return true;
}

bool OsFile::writeAt(std::int64_t offset, const void *data, std::int64_t size)
{
    if (!m_handle || offset < 0 || size < 0) return false;
    const std::int64_t allowed = detail::allowedWrite(offset, size);
    const auto *bytes = static_cast<const char *>(data);
    std::int64_t done = 0;
    while (done < allowed) {
        OVERLAPPED overlapped = at(offset + done);
        DWORD n = 0;
        if (!WriteFile(handleOf(m_handle), bytes + done, DWORD(std::min(allowed - done, kMaxChunk)), &n, &overlapped) ||
            n == 0)
            return false;
        done += n;
    }
    if (allowed < size) {
        // Sets the error that a full disk would leave, after the permitted bytes have been
        // written.
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return true;
}

bool OsFile::flush()
{
    // FlushFileBuffers needs write access, so a file opened for reading only returns false here.
    return m_handle && FlushFileBuffers(handleOf(m_handle));
}

bool OsFile::truncate(std::int64_t length)
{
    if (!m_handle || length < 0) return false;
    LARGE_INTEGER to;
    to.QuadPart = length;
    // SetEndOfFile cuts at the file pointer, which therefore has to be moved first. Moving it
    // disturbs no read or write, as those carry their own offsets.
    return SetFilePointerEx(handleOf(m_handle), to, nullptr, FILE_BEGIN) && SetEndOfFile(handleOf(m_handle));
}

bool OsFile::lockAppends()
{
    // Windows does not turn a shared lock into an exclusive one in place. A handle that holds this
    // byte through lockForReading must release it first, or the call would wait for its own lock.
    if (!m_handle) return false;
    OVERLAPPED overlapped = at(kAppendLockOffset);
    // No LOCKFILE_FAIL_IMMEDIATELY: the call waits while the other copy appends.
    return LockFileEx(handleOf(m_handle), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &overlapped);
}

bool OsFile::lockForReading()
{
    if (!m_handle) return false;
    OVERLAPPED overlapped = at(kAppendLockOffset);
    // Without flags the lock is shared and the call waits for it.
    return LockFileEx(handleOf(m_handle), 0, 0, 1, 0, &overlapped);
}

bool OsFile::unlockAppends()
{
    if (!m_handle) return false;
    OVERLAPPED overlapped = at(kAppendLockOffset);
    // The range must be exactly the one that was locked; the same call releases a shared or an
    // exclusive lock.
    return UnlockFileEx(handleOf(m_handle), 0, 1, 0, &overlapped);
}

OsFile::LockTry OsFile::tryLockPresence(bool exclusive)
{
    if (!m_handle) return LockTry::Unsupported;
    OVERLAPPED overlapped = at(kPresenceLockOffset);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(handleOf(m_handle), flags, 0, 1, 0, &overlapped)) return LockTry::Taken;
    const DWORD error = GetLastError();
    // Both codes can stand for a byte held through another handle; anything else is taken as a
    // file system without locks.
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? LockTry::Busy : LockTry::Unsupported;
}

bool OsFile::unlockPresence()
{
    if (!m_handle) return false;
    OVERLAPPED overlapped = at(kPresenceLockOffset);
    return UnlockFileEx(handleOf(m_handle), 0, 1, 0, &overlapped);
}

bool OsFile::close()
{
    if (!m_handle) return true;
    // The member is cleared before the handle is closed, so a later close or the destructor finds
    // nothing left to do.
    return CloseHandle(handleOf(std::exchange(m_handle, nullptr)));
}

bool OsFile::dropCache()
{
    // The answer tells a benchmark that its next read may still come from the cache.
    return false;
}

} // namespace velmora
