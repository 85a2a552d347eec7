/*
 * Builds a titled group box, owned by its parent, whose colours, border and title position come
 * from one style sheet.
 */
#include "kit/GroupBox.h"

#include "kit/Look.h"

#include <QGroupBox>

namespace velmora::look {

QGroupBox *groupBox(QWidget *parent, const QString &objectName, const QString &title, const QRect &geometry)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(objectName);
    group->setGeometry(geometry);
    group->setFont(verdana(10, true));
    // The 12px top margin keeps a strip free for the title, which is positioned from that margin.
    group->setStyleSheet(
        Style()
            .background(Qt::white)
            .border(kBoxBorder)
            .add(QStringLiteral("border-radius: 6px; margin-top: 12px;"))
            .text(kDarkBlue)
            .sheet(QStringLiteral("QGroupBox")) +
        QStringLiteral(" QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"));
    return group;
}

} // namespace velmora::look
