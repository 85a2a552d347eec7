#include "kit/PictureButton.h"

#include "kit/Look.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>

namespace velmora {
namespace {
constexpr int kCaptionGap = 2;
} // namespace

PictureButton::PictureButton(const QString &objectName, const QString &picture, QWidget *parent)
    : QAbstractButton(parent), m_captionFont(look::verdana(8, true)), m_captionColor(look::kDarkBlue)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setPicture(picture);
    updateCursor();
}

PictureButton::PictureButton(const QString &objectName, const QString &picture, QWidget *parent, const QRect &geometry)
    : PictureButton(objectName, picture, parent)
{
    setGeometry(geometry);
}

void PictureButton::setPicture(const QString &picture)
{
    m_picture = picture;
    setIcon(QIcon(look::picturePath(picture)));
    updateGeometry();
    update();
}

void PictureButton::setCaption(const QString &caption, CaptionPlace place)
{
    m_place = place;
    setText(caption);
    updateGeometry();
    update();
}

void PictureButton::setCaptionStyle(const QFont &font, const QColor &color)
{
    m_captionFont = font;
    m_captionColor = color;
    updateGeometry();
    update();
}

void PictureButton::setHoverHighlight(bool on)
{
    m_hoverHighlight = on;
    update();
}

QSize PictureButton::naturalPictureSize() const
{
    const QList<QSize> sizes = icon().availableSizes();
    if (!sizes.isEmpty()) return sizes.first();
    return QSize(32, 32); // SVG icons report no sizes of their own
}

QSize PictureButton::sizeHint() const
{
    QSize size = naturalPictureSize();
    if (text().isEmpty() || m_place == CaptionPlace::Over) return size;
    const QFontMetrics metrics(m_captionFont);
    if (m_place == CaptionPlace::Below)
        return QSize(qMax(size.width(), metrics.horizontalAdvance(text())),
                     size.height() + kCaptionGap + metrics.height());
    return QSize(size.width() + 2 * kCaptionGap + metrics.horizontalAdvance(text()),
                 qMax(size.height(), metrics.height()));
}

QRect PictureButton::pictureRect() const
{
    if (text().isEmpty() || m_place == CaptionPlace::Over) return rect();
    const QFontMetrics metrics(m_captionFont);
    if (m_place == CaptionPlace::Below) return QRect(0, 0, width(), qMax(1, height() - kCaptionGap - metrics.height()));
    // Right: a square picture at the left, the caption beside it.
    return QRect(0, 0, height(), height());
}

QRect PictureButton::captionRect() const
{
    if (m_place == CaptionPlace::Over) return rect();
    const QRect picture = pictureRect();
    if (m_place == CaptionPlace::Below)
        return QRect(0, picture.bottom() + 1 + kCaptionGap, width(), height() - picture.height() - kCaptionGap);
    return QRect(picture.right() + 1 + 2 * kCaptionGap, 0, width() - picture.width() - 2 * kCaptionGap, height());
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_hoverHighlight && isEnabled() && underMouse()) {
        painter.setPen(QPen(look::translucent(look::kPictureBlue, 140), 1));
        painter.setBrush(look::translucent(Qt::white, isDown() ? 150 : 90));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

    QRect target = pictureRect();
    if (isDown()) target.translate(1, 1);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap picture = icon().pixmap(target.size(), devicePixelRatioF(), mode);
    if (!picture.isNull()) {
        const QSize shown = picture.deviceIndependentSize().toSize();
        QRect placed(QPoint(), shown);
        placed.moveCenter(target.center());
        if (!isEnabled()) painter.setOpacity(0.55);
        painter.drawPixmap(placed, picture);
        painter.setOpacity(1.0);
    }

    if (text().isEmpty()) return;
    QRect caption = captionRect();
    if (isDown()) caption.translate(1, 1);
    painter.setFont(m_captionFont);
    painter.setPen(isEnabled() ? m_captionColor : palette().color(QPalette::Disabled, QPalette::WindowText));
    const Qt::Alignment alignment = m_place == CaptionPlace::Right ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    painter.drawText(caption, int(alignment) | Qt::TextWordWrap, text());
}

void PictureButton::updateCursor()
{
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PictureButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) updateCursor();
    QAbstractButton::changeEvent(event);
}

bool PictureButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
}

} // namespace velmora
