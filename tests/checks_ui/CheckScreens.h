#pragma once

#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

namespace velmora::test {

// A screen reached as a user reaches it: the start menu itself (no tile), a work area by its tile,
// the register through the year menu's "Apri".
inline QWidget *openScreen(const QString &tile, const QString &screen)
{
    if (tile.isEmpty()) return ProgramFixture::startMenu();
    const bool throughYearMenu = screen == QLatin1String("TfrmRegistro");
    if (!ProgramFixture::openTile(tile, throughYearMenu ? QStringLiteral("TfrmMenuRegistro") : screen)) return nullptr;
    if (throughYearMenu) {
        QWidget *menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
        QTest::mouseClick(control<QAbstractButton>(menu, QStringLiteral("btnApriFatture")), Qt::LeftButton);
        if (!activate(ProgramFixture::screen(screen))) return nullptr;
    }
    return ProgramFixture::screen(screen);
}

} // namespace velmora::test
