#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velmora::test {

// A whole file as it lies on disk; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Replaces the file with `bytes`; false when any of them could not be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// Every entry under a folder with its bytes ("<dir>" for a folder), to prove that a failed
// action changed nothing.
QMap<QString, QByteArray> folderSnapshot(const QString &folder);
// A FIFO at `path`: a known file name that is no regular file, and whose read-only open blocks.
bool makeFifo(const QString &path);
// chattr +i / -i: a file or folder that not even root may change; false where the file system
// or the machine does not allow it.
bool setImmutable(const QStringList &paths, bool on);

// While it lives, a disk that fills up for this process: a write that would take a file past
// `room` bytes fails (EFBIG, root included), so the file keeps what fitted and the writer gets an
// error, as on a full disk. Lives only around the action under test: it covers every file the
// process writes.
class FullDisk
{
public:
    explicit FullDisk(qint64 room);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // False when the machine refused the limit: the test then proves nothing.
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    quint64 m_previousLimit = 0;
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace velmora::test
