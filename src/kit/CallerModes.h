#pragma once

#include <QLatin1String>
#include <QString>

// The caller modes a secondary window reads from its hidden label lblMemory: one table for the
// openers and the windows they open.
namespace velmora::callerMode {

// Searches and lists: which screen asked, and so what a double-click does there.
inline constexpr QLatin1String kShooters("tiratori");
inline constexpr QLatin1String kWeapons("armi");
inline constexpr QLatin1String kRegister("registro");
// "registro_arma01" .. "registro_arma06": the register weapon row that receives a weapon's line.
inline constexpr QLatin1String kRegisterWeaponPrefix("registro_arma");
inline QString registerWeapon(const QString &twoDigits)
{
    return kRegisterWeaponPrefix + twoDigits;
}

// The webcam window: its capture goes to the shooter card screen.
inline constexpr QLatin1String kShooterPhoto("euro_01");

} // namespace velmora::callerMode
