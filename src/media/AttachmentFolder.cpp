#include "media/AttachmentFolder.h"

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
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
    });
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

bool copyIntoAttachments(const QString &source)
{
    const QFileInfo info(source);
    const QString target = attachmentPath(info.fileName());
    if (target.isEmpty() || !info.isFile() || !QDir().mkpath(attachmentFolderPath())) return false;
    if (sameFile(source, target)) return true;
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0) return false;
        if (got == 0) break;
        if (out.write(chunk.constData(), got) != got) return false;
    }
    // A write that fails only when the buffer goes to disk shows at flush; commit alone would
    // still put the short file in place of the good one.
    return out.flush() && out.commit();
}

} // namespace velmora
