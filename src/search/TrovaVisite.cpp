/*
 * Describes the search window for the entries of a register and opens it over the register screen.
 * The constructor passes the list layout, ten search fields and the source to SearchWindow. Unlike
 * a search bound to one program archive, the source here is the function registerFileOf.
 */
#include "search/TrovaVisite.h"

#include "kit/CardScreen.h"
#include "lists/ListCatalogue.h"

namespace velmora {
// In these rows the third and fourth names are the same, because the fields go by their own names
// here and not by CampoNN; a renamed field has to change in both places.
TfrmTrovaVisite::TfrmTrovaVisite(QWidget *owner, OpenAction onChosen)
    : SearchWindow(owner,
                   {
                       .list =
                           {
                               .objectName = QStringLiteral("TfrmTrovaVisite"),
                               .caption = QStringLiteral(" Trova accessi tiratori in archivio"),
                               .bannerTitle = QStringLiteral("TROVA ACCESSI TIRATORI"),
                               .layout = &accessListLayout(),
                               .source = registerFileOf,
                               .printTitle = [] { return QStringLiteral("Riepilogo accessi tiratori"); },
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
                   },
                   std::move(onChosen))
{
}

void openTrovaVisite(CardScreen *owner)
{
    // The owner serves twice: as the window's parent and, through loadCardOn, as the screen that
    // receives the chosen card. That is why a CardScreen is required and not just any QWidget.
    openSearch<TfrmTrovaVisite>(owner, loadCardOn(owner));
}

} // namespace velmora
