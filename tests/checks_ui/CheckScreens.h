#pragma once

#include "register/WorkArea.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace velmora::test {

// Runs `look` on the modal window the next click opens, from inside that window's own event
// loop, then closes whatever the look left open. `look` gets nullptr when nothing opened.
inline void whenModalOpens(std::function<void(QWidget *)> look)
{
    QTimer::singleShot(0, qApp, [look] {
        QWidget *window = QApplication::activeModalWidget();
        look(window);
        if (window && window->isVisible()) window->close();
    });
}

// A screen reached as a user reaches it: the start menu itself (no tile), a work area by its tile,
// the register through the year menu's "Apri".
inline QWidget *openScreen(const QString &tile, const QString &screen)
{
    if (tile.isEmpty()) return WorkArea::startMenu();
    const bool throughYearMenu = screen == QLatin1String("TfrmRegistro");
    if (!WorkArea::openTile(tile, throughYearMenu ? QStringLiteral("TfrmMenuRegistro") : screen)) return nullptr;
    if (throughYearMenu) {
        QWidget *menu = WorkArea::screen(QStringLiteral("TfrmMenuRegistro"));
        QTest::mouseClick(WorkArea::control<QAbstractButton>(menu, QStringLiteral("btnApriFatture")), Qt::LeftButton);
        if (!WorkArea::activate(WorkArea::screen(screen))) return nullptr;
    }
    return WorkArea::screen(screen);
}

} // namespace velmora::test
