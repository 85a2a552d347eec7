#include "kit/PhotoFrame.h"

#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "records/PhotoFiles.h"

#include <QFileInfo>
#include <QPainter>

namespace velmora {
namespace {
// "Salva foto" writes the format the chosen name's extension says. Any other name gets ".jpg"
// added, so that the file is what its name claims and opens with the program meant for it.
struct PictureFile
{
    QString path;
    const char *format;
};

PictureFile pictureFileFor(const QString &chosen)
{
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return {chosen, "JPG"};
    if (suffix == QLatin1String("bmp")) return {chosen, "BMP"};
    if (suffix == QLatin1String("png")) return {chosen, "PNG"};
    return {chosen + QStringLiteral(".jpg"), "JPG"};
}
} // namespace

PhotoFrame::PhotoFrame(const QImage &placeholder, QWidget *parent)
    : QWidget(parent), m_placeholder(placeholder), m_picture(placeholder)
{
    setObjectName(QStringLiteral("imgFoto"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PhotoFrame::setPicture(const QImage &picture)
{
    display(picture);
    m_changed = false;
}

void PhotoFrame::changePicture(const QImage &picture)
{
    display(picture);
    m_changed = true;
}

void PhotoFrame::display(const QImage &picture)
{
    m_picture = picture.isNull() ? m_placeholder : picture;
    update();
}

void PhotoFrame::btnCaricaFotoClick()
{
    const QString file =
        Dialogs::openFileName(this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
                              QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    if (file.isEmpty()) return;
    const QImage image = readPicture(file);
    if (!image.isNull()) {
        changePicture(image);
        return;
    }
    // What the next save writes stays as it was: after a delete, the card's photo file must still
    // give way to the placeholder.
    display(m_placeholder);
}

void PhotoFrame::btnSalvaFotoClick()
{
    const QString file =
        Dialogs::saveFileName(this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
                              QStringLiteral("Foto.jpg"), QStringLiteral("File Jpeg (*.jpg)"));
    if (file.isEmpty()) return;
    const PictureFile target = pictureFileFor(file);
    // Neither JPEG nor BMP as written here keeps transparency: a transparent picture (the pistol
    // placeholder) goes on white, as in the photo files.
    const QImage picture = qstrcmp(target.format, "PNG") == 0 ? m_picture : opaqueForJpeg(m_picture);
    // The photo on view is the card's and stays; only the operator needs to know.
    if (!writePicture(target.path, picture, target.format))
        Messages::warning(this, QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file indicato."));
}

void PhotoFrame::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, m_picture);
}

} // namespace velmora
