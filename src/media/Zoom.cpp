#include "media/Zoom.h"

#include "kit/PhotoFrame.h"
#include "kit/Routing.h"

#include <QEvent>
#include <QFrame>
#include <QScreen>

namespace velmora {

TfrmZoom::TfrmZoom(QWidget *owner) : QDialog(owner), m_panContainer(new QFrame(this))
{
    setObjectName(QStringLiteral("TfrmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    setWindowState(Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("TfrmZoom { background-color: black; }"));
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_imgFoto = new PhotoFrame(QImage(), m_panContainer);
    m_imgFoto->setCursor(Qt::PointingHandCursor);
    m_panContainer->installEventFilter(this);
    m_imgFoto->installEventFilter(this);
}

void TfrmZoom::setPicture(const QImage &picture)
{
    m_imgFoto->setPicture(picture);
}

void TfrmZoom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The screen's size less a margin, whatever size the maximised window itself was given.
    const QSize screen = this->screen()->size();
    const QSize size(screen.width() - 60, screen.height() - 90);
    m_panContainer->resize(size);
    m_imgFoto->setGeometry(QRect(QPoint(0, 0), size));
    placeContainer();
}

void TfrmZoom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeContainer();
}

void TfrmZoom::placeContainer()
{
    QRect centred = m_panContainer->geometry();
    centred.moveCenter(rect().center());
    m_panContainer->move(centred.topLeft());
}

bool TfrmZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void openZoom(QWidget *owner, const QImage &picture)
{
    OpenModal<TfrmZoom>(owner, [&picture](TfrmZoom &window) { window.setPicture(picture); });
}

} // namespace velmora
