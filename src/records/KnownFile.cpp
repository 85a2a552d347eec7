#include "records/KnownFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace velmora {

std::filesystem::path nativePath(const QString &path)
{
#ifdef _WIN32
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

KnownFile readKnownFile(const QString &path)
{
    KnownFile known;
    OsFile file = OsFile::open(nativePath(path), OsFile::Access::ReadOnly, &known.status);
    if (known.status != OpenStatus::Opened) return known;
    const auto size = file.size();
    // No photo or password store comes near a gigabyte: such a file is not read into memory.
    if (!size || *size > (std::int64_t(1) << 30)) {
        known.status = OpenStatus::Failed;
        return known;
    }
    known.bytes.resize(qsizetype(*size));
    if (!file.readAt(0, known.bytes.data(), *size)) {
        known.status = OpenStatus::Failed;
        known.bytes.clear();
    }
    return known;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // QSaveFile buffers: a failure to write shows only when the buffer is flushed, and commit()
    // alone would then replace the file with an empty one and report success.
    if (file.write(bytes) != bytes.size() || !file.flush()) return false;
    return file.commit();
}

bool appendLogLine(const QString &path, const QByteArray &line)
{
    OpenStatus status = OpenStatus::Failed;
    OsFile file = OsFile::open(nativePath(path), OsFile::Access::ReadWriteCreate, &status);
    if (status != OpenStatus::Opened || !file.lockAppends()) return false;
    bool written = false;
    if (const std::optional<std::int64_t> size = file.size()) {
        written = file.writeAt(*size, line.constData(), line.size()) && file.flush();
        if (!written && file.truncate(*size)) file.flush();
    }
    // Closing the file releases the lock as well, so a failed unlock cannot keep it held.
    file.unlockAppends();
    return file.close() && written;
}

} // namespace velmora
