#include "kit/Look.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace velmora::look {

void applyGradient(QWidget *widget, const QColor &top, const QColor &bottom)
{
    // Object mode stretches the gradient over the whole widget whatever part of it is repainted.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(gradient));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont verdana(int points, bool bold)
{
    QFont font(QStringLiteral("Verdana"), points, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString picturePath(const QString &picture)
{
    if (picture.startsWith(QLatin1Char(':')) || picture.contains(QLatin1Char('/'))) return picture;
    return QStringLiteral(":/pictures/") + picture;
}

QPixmap pixmap(const QString &picture, const QSize &size, qreal devicePixelRatio)
{
    // QIcon renders SVG at the size asked for, so pictures stay sharp at any size.
    return QIcon(picturePath(picture)).pixmap(size, devicePixelRatio);
}

QLabel *pictureLabel(QWidget *parent, const QString &objectName, const QString &picture, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pixmap(picture, geometry.size(), parent->devicePixelRatioF()));
    return label;
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry, int points)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFont(verdana(points, true));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *textLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                  const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel *hiddenLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

RoundedBox::RoundedBox(QWidget *parent, const QColor &fill, const QColor &border, int radius, int borderWidth)
    : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius), m_borderWidth(borderWidth)
{
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_border, m_borderWidth));
    painter.setBrush(isEnabled() ? m_fill : m_fill.darker(104));
    const qreal inset = m_borderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius, m_radius);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreOnOwner(QWidget *window)
{
    const QWidget *owner = window->parentWidget();
    if (!owner) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(owner->window()->frameGeometry().center());
    window->move(frame.topLeft());
}

} // namespace velmora::look
