/*
 * Short factories that turn a name, a rectangle and a few style values into report objects; a text
 * sets no kind here and so keeps the one ReportObject starts with.
 */
#include "render/ReportBuilders.h"

namespace velmora::report {

QFont arial(qreal points, bool bold)
{
    return reportFont(QStringLiteral("Arial"), points, bold);
}

ReportObject box(const QString &name, const QRectF &rect, const QColor &fill, const QColor &frame)
{
    return {.name = name, .kind = ReportObject::Kind::Box, .rect = rect, .fill = fill, .frame = frame};
}

ReportObject text(const QString &name, const QRectF &rect, const QString &content, const QFont &font,
                  Qt::Alignment alignment)
{
    return {.name = name, .rect = rect, .text = content, .font = font, .alignment = alignment};
}

} // namespace velmora::report
