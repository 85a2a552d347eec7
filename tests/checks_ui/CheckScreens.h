#pragma once

#include "support/CardScreens.h"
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
    if (screen == QLatin1String("TfrmRegistro")) return openRegister();
    return ProgramFixture::openTile(tile, screen) ? ProgramFixture::screen(screen) : nullptr;
}

} // namespace velmora::test
