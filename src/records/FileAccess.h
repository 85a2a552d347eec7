#pragma once

// The file-level calls of the archives and of every file the program opens by a known name, one
// implementation per operating system (FileAccessPosix.cpp, FileAccessWin32.cpp). Nothing here
// uses Qt: the Win32 side is compiled by the mingw cross compiler on every CI run, so the Windows
// build cannot rot while the program is developed on Linux.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace velmora {

// How an open ended. A FIFO, a device or a folder where a file is expected is NotRegular, and is
// found out without waiting: opening a FIFO for reading would otherwise block until a writer
// comes, freezing the program.
enum class OpenStatus { Opened, Missing, NotRegular, Failed };

// Appends take their position under an exclusive lock on this one byte, far beyond any record:
// reads and writes of records never touch it, which matters on Windows, where a lock is mandatory
// and a locked record would make the other office PC's lists fail. No lock file is ever made.
inline constexpr std::int64_t kAppendLockOffset = std::int64_t(1) << 62;

// Every running copy of the program holds this byte of the shooter archive shared for its whole
// run, and a restore holds it exclusively: a restore starts only when no other copy works on the
// folder, and no copy starts while it runs. A byte of its own, because the append lock is taken
// and dropped around every write while this one stays for hours.
inline constexpr std::int64_t kPresenceLockOffset = kAppendLockOffset + 1;

class OsFile
{
public:
    enum class Access { ReadOnly, ReadCreate, ReadWriteCreate };

    OsFile() = default;
    ~OsFile();
    OsFile(OsFile &&other) noexcept;
    OsFile &operator=(OsFile &&other) noexcept;
    OsFile(const OsFile &) = delete;
    OsFile &operator=(const OsFile &) = delete;

    // ReadOnly opens an existing regular file. ReadCreate opens an existing regular file for
    // reading only, so that a file or folder the program may only read (a CD, a read-only share)
    // still opens, and creates a missing one exclusively. ReadWriteCreate opens an existing regular
    // file for reading and writing (other processes may read and write it meanwhile) and creates a
    // missing one exclusively. An existing file is never truncated, whatever happens between the
    // calls.
    static OsFile open(const std::filesystem::path &path, Access access, OpenStatus *status = nullptr);

    bool isOpen() const;
    std::optional<std::int64_t> size() const;
    // Whole ranges only: a read that meets the end of the file first is a failure.
    bool readAt(std::int64_t offset, void *data, std::int64_t size) const;
    bool writeAt(std::int64_t offset, const void *data, std::int64_t size);
    bool flush();
    // Cuts the file back to `length` bytes.
    bool truncate(std::int64_t length);
    // Waits for the exclusive append lock (see kAppendLockOffset); the close releases it too.
    // Appends and overwrites of records take it, and so does the journal entry before them.
    bool lockAppends();
    // Waits for the same byte shared: no write of another copy is under way while it is held, so
    // one record read under it is never half old and half new. Readers do not exclude each other.
    bool lockForReading();
    // Releases either lock.
    bool unlockAppends();
    // Takes the presence byte (see kPresenceLockOffset) shared or exclusively, never waiting: Busy
    // while another open file holds it in a way that excludes this one, Unsupported where the file
    // system takes no locks. Exclusive needs the file open for writing.
    enum class LockTry { Taken, Busy, Unsupported };
    LockTry tryLockPresence(bool exclusive);
    bool unlockPresence();
    bool close();
    // Drops this file's pages from the system cache, so the next read comes from the disk (for
    // benchmarks; false where the system offers no such call).
    bool dropCache();

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// Tests only: a write that would reach beyond `limit` bytes of its file writes up to the limit and
// then fails, as on a full disk. std::nullopt lifts the limit.
void setWriteLimitForTests(std::optional<std::int64_t> limit);

// Tests only: `delay` runs before every read with the bytes about to be read, where a slow disk or
// network share would keep the program waiting (a test moves the clock on in it). An empty function
// removes it.
void setReadDelayForTests(std::function<void(std::int64_t size)> delay);

namespace detail {
// The bytes of a write of `size` at `offset` that the test limit lets through (`size` without it).
std::int64_t allowedWrite(std::int64_t offset, std::int64_t size);
// The test's read delay, when one is set.
void delayRead(std::int64_t size);
} // namespace detail

} // namespace velmora
