#include "media/AttachmentFolder.h"

#include "records/FileAccess.h"
#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "records/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace velmora {
namespace {
constexpr qsizetype kStoredNameCapacity = 250; // File01 ... File03 of both record layouts

// Windows opens the device, not a file, for these names whatever extension follows them.
constexpr QLatin1String kDeviceNames[] = {
    QLatin1String("CON"),  QLatin1String("PRN"),  QLatin1String("AUX"),  QLatin1String("NUL"),  QLatin1String("COM1"),
    QLatin1String("COM2"), QLatin1String("COM3"), QLatin1String("COM4"), QLatin1String("COM5"), QLatin1String("COM6"),
    QLatin1String("COM7"), QLatin1String("COM8"), QLatin1String("COM9"), QLatin1String("LPT1"), QLatin1String("LPT2"),
    QLatin1String("LPT3"), QLatin1String("LPT4"), QLatin1String("LPT5"), QLatin1String("LPT6"), QLatin1String("LPT7"),
    QLatin1String("LPT8"), QLatin1String("LPT9"),
};

bool isDeviceName(const QString &name)
{
    // Windows also drops the blanks before the extension: "con .txt" is the console too.
    QStringView base = QStringView(name).left(name.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    return std::any_of(std::cbegin(kDeviceNames), std::cend(kDeviceNames),
                       [base](QLatin1String device) { return base.compare(device, Qt::CaseInsensitive) == 0; });
}

bool sameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}
} // namespace

QString attachmentFolderPath()
{
    return ArchivePath(QString::fromLatin1(kAttachmentFolder));
}

bool isSafeAttachmentName(const QString &name)
{
    // A dot at the end covers "." and "..", and Windows drops it, reaching the name without it.
    if (name.isEmpty() || name.endsWith(QLatin1Char('.')) || isDeviceName(name)) return false;
    return std::none_of(name.cbegin(), name.cend(),
                        [](QChar c) { return c.unicode() < 32 || QStringView(u"/\\:<>\"|?*").contains(c); });
}

bool isStorableAttachmentName(const QString &name)
{
    if (!isSafeAttachmentName(name) || trimControl(name) != name) return false;
    const QByteArray stored = encodeWin1252(name);
    return stored.size() <= kStoredNameCapacity && decodeWin1252(stored.constData(), stored.size()) == name;
}

QString attachmentPath(const QString &name)
{
    return isSafeAttachmentName(name) ? attachmentFolderPath() + QDir::separator() + name : QString();
}

AttachmentStep attachmentStep(const QString &source)
{
    const QString name = QFileInfo(source).fileName();
    if (!isStorableAttachmentName(name)) return AttachmentStep::BadName;
    const QString target = attachmentPath(name);
    if (sameFile(source, target)) return AttachmentStep::AlreadyInFolder;
    return QFileInfo::exists(target) ? AttachmentStep::AskOverwrite : AttachmentStep::Copy;
}

bool copyIntoAttachments(const QString &source, const ProgressStep &progress)
{
    const QFileInfo info(source);
    const QString target = attachmentPath(info.fileName());
    if (target.isEmpty() || !info.isFile() || !QDir().mkpath(attachmentFolderPath())) return false;
    if (sameFile(source, target)) return true;
    const OsFile in = OsFile::open(nativePath(source), OsFile::Access::ReadOnly);
    const std::optional<std::int64_t> size = in.size();
    QSaveFile out(target);
    if (!size || !out.open(QIODevice::WriteOnly)) return false;
    constexpr std::int64_t kChunk = 1 << 20;
    QByteArray chunk(qsizetype(qMin(kChunk, *size)), Qt::Uninitialized);
    for (std::int64_t done = 0; done < *size;) {
        const std::int64_t n = qMin(kChunk, *size - done);
        if (!in.readAt(done, chunk.data(), n) || out.write(chunk.constData(), n) != n) return false;
        done += n;
        if (progress && !progress(done, *size)) return false;
    }
    // A write that fails only when the buffer goes to disk shows at flush; commit alone would
    // still put the short file in place of the good one.
    return out.flush() && out.commit();
}

} // namespace velmora
