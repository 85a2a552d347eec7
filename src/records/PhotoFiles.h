#pragma once

#include <QImage>
#include <QString>

namespace velmora {

// Where a card's photo lives: <program folder>/<folder>/<prefix><position>.jpg. The photo is
// tied to the card by its position, which never changes since records are never moved.
struct PhotoKind
{
    const char *folder; // "Anagrafica" or "Schedario"
    const char *prefix; // "Scheda_Tiratore_" or "Arma_"
};
inline constexpr PhotoKind kShooterPhotos{"Anagrafica", "Scheda_Tiratore_"};
inline constexpr PhotoKind kWeaponPhotos{"Schedario", "Arma_"};

QString PhotoPath(const PhotoKind &kind, const QString &position);

// The photo of the card, or the placeholder when it cannot be loaded for any reason (anything but a
// regular file of that name included). Creates the photo folder (with its parents) when missing.
// Never reports anything.
QImage LoadPhoto(const PhotoKind &kind, const QString &position, const QImage &placeholder);

// Writes the picture as JPEG at its own size, replacing any file of that name. False on any
// failure; the caller then shows its placeholder.
bool SavePhoto(const PhotoKind &kind, const QString &position, const QImage &picture);

// A picture file read through the file layer, its format told by its content: null when it cannot
// be read or decoded. Anything but a regular file reads as null at once; a FIFO would otherwise
// keep the program waiting for a writer.
QImage readPicture(const QString &path);

// Writes `picture` in `format` ("JPG", "BMP", "PNG") through a temporary file that replaces the
// file of that name only once written whole, so a full disk never leaves a cut picture behind it.
// A name held by anything but a regular file (a FIFO, a device, a folder) is refused before it is
// opened: writing into a FIFO would wait for a reader for ever.
bool writePicture(const QString &path, const QImage &picture, const char *format);

// JPEG has no transparency: a transparent picture (the pistol placeholder) is laid on white
// rather than on black before it is written.
QImage opaqueForJpeg(const QImage &picture);

} // namespace velmora
