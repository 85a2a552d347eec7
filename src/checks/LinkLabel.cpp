/*
 * Makes a QLabel behave as a link by changing its colour on a left press and emitting clicked() on
 * a left release inside it.
 */
#include "checks/LinkLabel.h"

#include <QMouseEvent>

namespace velmora {

LinkLabel::LinkLabel(const QString &objectName, const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setColour(kDarkBlue);
}

void LinkLabel::setColour(const QColor &colour)
{
    m_colour = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, m_colour);
    setPalette(colours);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) setColour(kOrange);
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    setColour(kDarkBlue);
    // The colour is already restored when clicked() goes out, whatever the slot then does.
    // Dragging off the label before releasing cancels the click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace velmora
