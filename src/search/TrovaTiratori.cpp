/*
 * Describes the search window for shooter cards and opens it. The constructor only fills in the
 * description that SearchWindow works from: the shooter archive, the card layout, ten search
 * fields and one extra button for printing membership cards. The caller's onChosen goes unchanged
 * through openTrovaTiratori and the constructor to the base class.
 */
#include "search/TrovaTiratori.h"

#include "lists/ListCatalogue.h"
#include "records/Archive.h"
#include "shooters/StampaTessere.h"

namespace velmora {
// The button row names openListedCards as its action without calling it, so building the window
// prints nothing. In the field rows the CampoNN numbers differ from the position on screen:
// Cittadinanza is third but Campo09, Ente is ninth but Campo03. Reordering the screen means moving
// whole rows, never renumbering them.
TfrmTrovaTiratori::TfrmTrovaTiratori(QWidget *owner, OpenAction onChosen)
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
                               .buttons = {{QStringLiteral("btnStampaTessere"), QStringLiteral("Stampa tessere"),
                                            openListedCards}},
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
                   },
                   std::move(onChosen))
{
}

void openTrovaTiratori(QWidget *owner, OpenAction onChosen)
{
    openSearch<TfrmTrovaTiratori>(owner, std::move(onChosen));
}

} // namespace velmora
