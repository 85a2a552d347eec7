#include "records/PhotoFiles.h"

#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QBuffer>
#include <QDir>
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
    // Read through the file layer: a FIFO or a device named like the photo is no photo, and does
    // not freeze the card's display waiting for a writer.
    KnownFile file = readKnownFile(PhotoPath(kind, position));
    if (file.status != OpenStatus::Opened) return placeholder;
    QBuffer buffer(&file.bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? placeholder : image;
}

bool SavePhoto(const PhotoKind &kind, const QString &position, const QImage &picture)
{
    if (picture.isNull() || !QDir().mkpath(folderPath(kind))) return false;
    const QImage opaque = opaqueForJpeg(picture);
    QSaveFile file(PhotoPath(kind, position));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failed buffered write shows only at flush; commit() alone would still replace the file.
    if (!opaque.save(&file, "JPG") || !file.flush()) return false;
    return file.commit();
}

} // namespace velmora
