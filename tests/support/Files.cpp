#include "support/Files.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace velmora::test {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QMap<QString, QByteArray> folderSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, it.fileInfo().isFile() ? fileBytes(path) : QByteArray("<dir>"));
    }
    return files;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool setImmutable(const QStringList &paths, bool on)
{
    const QStringList arguments{on ? QStringLiteral("+i") : QStringLiteral("-i")};
    return QProcess::execute(QStringLiteral("chattr"), arguments + paths) == 0;
}

FullDisk::FullDisk(qint64 room)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
    m_previousLimit = limit.rlim_cur;
    // The kernel signals a write past the limit; ignored, the write just fails as on a full disk.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(room);
    m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FullDisk::~FullDisk()
{
    rlimit limit{};
    if (m_active && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(m_previousLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (m_previousHandler != SIG_ERR) std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace velmora::test
