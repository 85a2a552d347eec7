#include "kit/PhotoFrame.h"

#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "records/PhotoFiles.h"

#include <QPainter>

namespace velmora {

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
    // The photo on view is the card's and stays; only the operator needs to know.
    if (!writePicture(file, opaqueForJpeg(m_picture), "JPG"))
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
