#include "search/TrovaVisite.h"

#include "kit/CallerModes.h"
#include "kit/Routing.h"
#include "search/ListCatalogue.h"

namespace velmora {
namespace {
OpenAction actionFor(QWidget *owner, const QString &mode)
{
    return mode == callerMode::kRegister ? loadCardOn(owner) : OpenAction();
}
} // namespace

TfrmTrovaVisite::TfrmTrovaVisite(QWidget *owner)
    : SearchWindow(owner, {
                              .list =
                                  {
                                      .objectName = QStringLiteral("TfrmTrovaVisite"),
                                      .caption = QStringLiteral(" Trova accessi tiratori in archivio"),
                                      .bannerTitle = QStringLiteral("TROVA ACCESSI TIRATORI"),
                                      .layout = &accessListLayout(),
                                      .source = registerFileOf,
                                      .printTitle = [] { return QStringLiteral("Riepilogo accessi tiratori"); },
                                      .openAction = actionFor,
                                  },
                              .fields = {{
                                  {"txtDataEnt", "Data ingresso:", "DataEnt", "DataEnt"},
                                  {"txtNumScheda", "Scheda n.", "NumScheda", "NumScheda"},
                                  {"txtTiratore", "Cognome e nome tiratore:", "Tiratore", "Tiratore"},
                                  {"txtCel", "Tel. cellulare:", "Cel", "Cel"},
                                  {"txtCodFisc", "Codice fiscale:", "CodFisc", "CodFisc"},
                                  {"txtPorto", "Porto d'armi:", "Porto", "Porto"},
                                  {"txtTessera", "Tessera n.", "Tessera", "Tessera"},
                                  {"txtArma01", "Arma 1:", "Arma01", "Arma01"},
                                  {"txtStand", "Stand di tiro:", "Stand", "Stand"},
                                  {"txtLinea", "Linea di tiro:", "Linea", "Linea"},
                              }},
                              .countEnd = QStringLiteral(" schede."),
                          })
{
}

void openTrovaVisite(QWidget *owner)
{
    OpenModalInMode<TfrmTrovaVisite>(owner, callerMode::kRegister);
}

} // namespace velmora
