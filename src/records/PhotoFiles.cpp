#include "records/PhotoFiles.h"

#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace velmora {
namespace {
QString folderPath(const PhotoKind &kind)
{
    return ArchivePath(QString::fromLatin1(kind.folder));
}
} // namespace

QImage opaqueForJpeg(const QImage &picture)
{
    if (!picture.hasAlphaChannel()) return picture;
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

QString PhotoPath(const PhotoKind &kind, const QString &position)
{
    return folderPath(kind) + QDir::separator() + QString::fromLatin1(kind.prefix) + trimControl(position) +
           QStringLiteral(".jpg");
}

QImage LoadPhoto(const PhotoKind &kind, const QString &position, const QImage &placeholder)
{
    if (!QDir().mkpath(folderPath(kind))) return placeholder;
    const QImage image = readPicture(PhotoPath(kind, position));
    return image.isNull() ? placeholder : image;
}

bool SavePhoto(const PhotoKind &kind, const QString &position, const QImage &picture)
{
    if (picture.isNull() || !QDir().mkpath(folderPath(kind))) return false;
    return writePicture(PhotoPath(kind, position), opaqueForJpeg(picture), "JPG");
}

QImage readPicture(const QString &path)
{
    KnownFile file = readKnownFile(path);
    if (file.status != OpenStatus::Opened) return {};
    QBuffer buffer(&file.bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool writePicture(const QString &path, const QImage &picture, const char *format)
{
    const QFileInfo target(path);
    if (picture.isNull() || (target.exists() && !target.isFile())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failed buffered write shows only at flush; commit() alone would still replace the file.
    if (!picture.save(&file, format) || !file.flush()) return false;
    return file.commit();
}

} // namespace velmora
