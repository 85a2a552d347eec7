#include "platform/Look.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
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

QFrame *box(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setGeometry(geometry);
    frame->setStyleSheet(
        QStringLiteral("QFrame { background-color: white; border: 1px solid #9DB9D3; border-radius: 6px; }"));
    frame->lower();
    return frame;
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
