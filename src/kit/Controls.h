#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

// Finds a control of a screen by objectName without looking into the windows the screen owns:
// a search window opened over a card screen has fields of the same names (txtCodFisc ...), and
// a copy into the screen must never land in the search window's own field.
template <class T = QWidget> T *screenControl(QWidget *screen, const QString &name)
{
    const auto children = screen->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow()) continue;
        if (widget->objectName() == name)
            if (auto *match = qobject_cast<T *>(widget)) return match;
        if (T *found = screenControl<T>(widget, name)) return found;
    }
    return nullptr;
}

} // namespace velmora
