#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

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

// While it lives, files cannot grow: what exists stays readable, but every write fails, also
// for root (the process's file-size limit is 0 and the signal it would raise is ignored).
class NoFileWrites
{
public:
    NoFileWrites();
    ~NoFileWrites();
    NoFileWrites(const NoFileWrites &) = delete;
    NoFileWrites &operator=(const NoFileWrites &) = delete;

private:
    rlimit m_saved{};
};

} // namespace velmora::test
