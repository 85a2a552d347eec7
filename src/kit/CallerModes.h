#pragma once

#include <QLatin1String>
#include <QString>

// The caller modes a secondary window reads from its hidden label lblMemory, and the keys that
// tell the date picker which field to fill: one table for the openers and the windows they open.
namespace velmora::callerMode {

// The register year menu's "Apri" leads to the register screen.
inline constexpr QLatin1String kRegister("registro");

// The register year menu: where its "Apri" and its closing lead.
inline constexpr QLatin1String kStartMenu("avvio");
inline constexpr QLatin1String kStatistics("statistiche_vis");

// The date picker: the key each date field hands over and the field that receives the date.
struct DateTarget
{
    QLatin1String key;
    QLatin1String field;
};
inline constexpr DateTarget kDateTargets[] = {
    {QLatin1String("tiratori_studio"), QLatin1String("txtStudio")},
    {QLatin1String("tiratori_iniziotes"), QLatin1String("txtInizioTes")},
    {QLatin1String("tiratori_finetes"), QLatin1String("txtFineTes")},
    {QLatin1String("tiratori_iniziopor"), QLatin1String("txtInizioPor")},
    {QLatin1String("tiratori_finepor"), QLatin1String("txtFinePor")},
    {QLatin1String("registro_dataent"), QLatin1String("txtDataEnt")},
    {QLatin1String("registro_datausc"), QLatin1String("txtDataUsc")},
};

} // namespace velmora::callerMode
