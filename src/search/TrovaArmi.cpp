/*
 * Describes the search window for weapon cards and opens it. The constructor does no work of its
 * own: it hands SearchWindow one description that joins the weapons archive, the layout of the
 * list and ten search fields, and passes onChosen through to it. openTrovaArmi creates the window
 * by way of the openSearch template.
 */
#include "search/TrovaArmi.h"

#include "lists/ListCatalogue.h"
#include "records/Archive.h"

namespace velmora {
// A field row gives a control name, its label, a field name and a CampoNN name. The CampoNN
// numbers do not follow the order of the rows (Accessori is third yet Campo09), so a row has to be
// moved as a whole.
TfrmTrovaArmi::TfrmTrovaArmi(QWidget *owner, OpenAction onChosen)
    : SearchWindow(owner,
                   {
                       .list =
                           {
                               .objectName = QStringLiteral("TfrmTrovaArmi"),
                               .caption = QStringLiteral(" Trova armi in schedario"),
                               .bannerTitle = QStringLiteral("TROVA ARMI IN SCHEDARIO"),
                               .layout = &weaponListLayout(),
                               .source = programArchive(kWeaponArchive),
                               .printTitle = [] { return QStringLiteral("Riepilogo armi in schedario"); },
                           },
                       .fields = {{
                           {"txtMunizioni", "Tipo arma:", "Munizioni", "Campo01"},
                           {"txtArma", "Marca e modello:", "Arma", "Campo02"},
                           {"txtAccessori", "Accessori:", "Accessori", "Campo09"},
                           {"txtCalibro", "Calibro:", "Calibro", "Campo10"},
                           {"txtAnno", "Anno:", "Anno", "Campo05"},
                           {"txtMatricola", "Matricola n.", "Matricola", "Campo06"},
                           {"txtProprietario", "Proprietario:", "Proprietario", "Campo07"},
                           {"txtCodFisc", "Codice fiscale:", "CodFisc", "Campo08"},
                           {"txtLuogo", "Luogo conservazione:", "Luogo", "Campo03"},
                           {"txtNote", "Note:", "Note", "Campo04"},
                       }},
                       .countEnd = QStringLiteral(" schede."),
                   },
                   std::move(onChosen))
{
}

void openTrovaArmi(QWidget *owner, OpenAction onChosen)
{
    openSearch<TfrmTrovaArmi>(owner, std::move(onChosen));
}

} // namespace velmora
