/*
 * Paints its chart over a white fill of the whole widget, which the opaque-paint attribute makes
 * necessary.
 */
#include "kit/ChartView.h"

#include <QPainter>

namespace velmora {

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    m_chart.paint(painter, QRectF(rect()));
}

} // namespace velmora
