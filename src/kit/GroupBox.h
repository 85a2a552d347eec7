#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QWidget;

namespace velmora::look {

// A titled white box with a rounded border, its title in dark blue on the border: the groups of
// choices of the request windows.
QGroupBox *groupBox(QWidget *parent, const QString &objectName, const QString &title, const QRect &geometry);

} // namespace velmora::look
