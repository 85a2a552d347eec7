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
                  const QFont &font, const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void statusLook(QLabel *label, int points, const QColor &bar, int radius)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(points);
    label->setFont(tahoma);
    Style style;
    style.text(Qt::white).background(bar);
    if (radius > 0) style.add(QStringLiteral("border-radius: %1px;").arg(radius));
    label->setStyleSheet(style.add(QStringLiteral("padding-left: 6px;")).sheet());
}

QLabel *hiddenLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

QColor translucent(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

Style &Style::text(const QColor &colour)
{
    m_declarations.append(QStringLiteral("color: %1;").arg(Style::colour(colour)));
    return *this;
}

Style &Style::background(const QColor &colour)
{
    m_declarations.append(QStringLiteral("background-color: %1;").arg(Style::colour(colour)));
    return *this;
}

Style &Style::border(const QColor &colour, int width)
{
    m_declarations.append(QStringLiteral("border: %1px solid %2;").arg(width).arg(Style::colour(colour)));
    return *this;
}

Style &Style::add(const QString &declarations)
{
    m_declarations.append(declarations);
    return *this;
}

QString Style::sheet(const QString &selector) const
{
    const QString declarations = m_declarations.join(QLatin1Char(' '));
    return selector.isEmpty() ? declarations : selector + QStringLiteral(" { ") + declarations + QStringLiteral(" }");
}

QString Style::colour(const QColor &colour)
{
    if (colour.alpha() == 255) return colour.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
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
