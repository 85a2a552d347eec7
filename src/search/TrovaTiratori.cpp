#include "search/TrovaTiratori.h"

#include "kit/CallerModes.h"
#include "kit/Routing.h"
#include "records/Archive.h"
#include "search/ListCatalogue.h"

namespace velmora {
namespace {
OpenAction actionFor(QWidget *owner, const QString &mode)
{
    if (mode == callerMode::kShooters) return loadCardOn(owner);
    if (mode == callerMode::kWeapons)
        return copyInto(owner, {{QStringLiteral("txtProprietario"), QStringLiteral("Tiratore")},
                                {QStringLiteral("txtCodFisc"), QStringLiteral("CodFisc")},
                                {QStringLiteral("txtRecapito"), QStringLiteral("Cel")}});
    if (mode == callerMode::kRegister)
        return copyInto(owner, {{QStringLiteral("txtTiratore"), QStringLiteral("Tiratore")},
                                {QStringLiteral("txtCel"), QStringLiteral("Cel")},
                                {QStringLiteral("txtCodFisc"), QStringLiteral("CodFisc")},
                                {QStringLiteral("txtPorto"), QStringLiteral("Porto")},
                                {QStringLiteral("txtFinePor"), QStringLiteral("FinePor")},
                                {QStringLiteral("txtTessera"), QStringLiteral("Tessera")},
                                {QStringLiteral("txtFineTes"), QStringLiteral("FineTes")}});
    return {};
}
} // namespace

TfrmTrovaTiratori::TfrmTrovaTiratori(QWidget *owner)
    : SearchWindow(owner,
                   {
                       .list =
                           {
                               .objectName = QStringLiteral("TfrmTrovaTiratori"),
                               .caption = QStringLiteral(" Trova schede tiratori in archivio"),
                               .bannerTitle = QStringLiteral("TROVA SCHEDE TIRATORI"),
                               .layout = &shooterCardLayout(),
                               .source = programArchive(kShooterArchive),
                               .printTitle = [] { return QStringLiteral("Riepilogo schede tiratori in archivio"); },
                               .openAction = actionFor,
                           },
                       .fields = {{
                           {"txtTiratore", "Cognome e nome:", "Tiratore", "Campo01"},
                           {"txtDataNasc", "Data di nascita (gg/mm/aaaa):", "DataNasc", "Campo02"},
                           {"txtCittadinanza", "Cittadinanza:", "Cittadinanza", "Campo09"},
                           {"txtLuogoNasc", "Luogo di nascita:", "LuogoNasc", "Campo10"},
                           {"txtCodFisc", "Codice fiscale:", "CodFisc", "Campo05"},
                           {"txtGruppo", "Gruppo sanguigno:", "Gruppo", "Campo06"},
                           {"txtTessera", "Tessera n.", "Tessera", "Campo07"},
                           {"txtPorto", "Porto d'armi:", "Porto", "Campo08"},
                           {"txtEnte", "Ente sportivo di affiliazione:", "Ente", "Campo03"},
                           {"txtNote", "Note:", "Note", "Campo04"},
                       }},
                       .countEnd = QStringLiteral(" schede"),
                   })
{
}

void openTrovaTiratori(QWidget *owner, const QString &mode)
{
    OpenModalInMode<TfrmTrovaTiratori>(owner, mode);
}

} // namespace velmora
