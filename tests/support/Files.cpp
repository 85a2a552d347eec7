#include "support/Files.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <csignal>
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

NoFileWrites::NoFileWrites()
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit none = m_saved;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

NoFileWrites::~NoFileWrites()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
}

} // namespace velmora::test
