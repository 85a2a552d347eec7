#pragma once

#include "render/ReportPage.h"

// The objects the fixed-page templates (the weapon card, the register sheet) place one by one.
namespace velmora::report {

// Arial, the face of the card and register prints.
QFont arial(qreal points = 8, bool bold = false);

// A box framed in `frame` (invalid: no frame), filled with `fill` (invalid: no fill).
ReportObject box(const QString &name, const QRectF &rect, const QColor &fill = QColor(),
                 const QColor &frame = Qt::black);

// A one-line text in its box, vertically centred unless told otherwise.
ReportObject text(const QString &name, const QRectF &rect, const QString &content, const QFont &font,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace velmora::report
