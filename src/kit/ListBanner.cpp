#include "kit/ListBanner.h"

#include "kit/Look.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

// Draws each badge picture in a white disc at the right end of a banner of `size`, the last one
// outermost; returns where the badges begin.
int drawBadges(QPainter &painter, const QSize &size, const QStringList &badges, qreal ratio)
{
    const int diameter = size.height() - 8;
    int right = size.width() - 12;
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = badges.size() - 1; i >= 0; --i) {
        const QRect disc(right - diameter, (size.height() - diameter) / 2, diameter, diameter);
        painter.setPen(QPen(look::kDarkBlue, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc);
        const int inset = diameter / 7;
        const QRect icon = disc.adjusted(inset, inset, -inset, -inset);
        const QPixmap picture = look::pixmap(badges.at(i), icon.size(), ratio);
        const QSizeF drawn = picture.deviceIndependentSize();
        painter.drawPixmap(
            QPointF(icon.x() + (icon.width() - drawn.width()) / 2, icon.y() + (icon.height() - drawn.height()) / 2),
            picture);
        right = disc.left() - 6;
    }
    return right;
}

} // namespace

// A label showing `picture` drawn to the label's size with `text` written over it, from `textLeft`
// to the right edge or to the badges (only the text when the program lacks the picture). An edged
// text is one line with a white edge round its letters.
QLabel *textOnPicture(QWidget *parent, const QString &objectName, const QString &picture, const QRect &geometry,
                      const QString &text, int textLeft, const QFont &font, const QColor &colour, bool edged,
                      const QStringList &badges)
{
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap canvas(geometry.size() * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, look::pixmap(picture, geometry.size(), ratio));
    const int textRight = badges.isEmpty() ? geometry.width() - 8 : drawBadges(painter, geometry.size(), badges, ratio);
    const QRect textArea(textLeft, 0, textRight - textLeft, geometry.height());
    if (edged) {
        // A white edge keeps a coloured one-line title readable on the blue of the banner.
        const QFontMetrics metrics(font);
        QPainterPath path;
        path.addText(textArea.center().x() - metrics.horizontalAdvance(text) / 2.0,
                     textArea.center().y() + (metrics.ascent() - metrics.descent()) / 2.0, font, text);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, colour);
    } else {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    painter.end();

    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setPixmap(canvas);
    label->setToolTip(text);
    return label;
}

QLabel *instructionBanner(QWidget *parent, const QString &objectName, const QString &text)
{
    // The banner's light bulb takes its first 48 of 640 units.
    return textOnPicture(parent, objectName, QStringLiteral("banner_istruzioni.svg"), QRect(31, 0, 800, 60), text, 62,
                         look::verdana(9, true), look::kDarkBlue, false);
}

} // namespace velmora
