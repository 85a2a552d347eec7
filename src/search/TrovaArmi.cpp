#include "search/TrovaArmi.h"

#include "kit/CallerModes.h"
#include "kit/Routing.h"
#include "records/Archive.h"
#include "search/ListCatalogue.h"

namespace velmora {
namespace {
OpenAction actionFor(QWidget *owner, const QString &mode)
{
    if (mode == callerMode::kWeapons) return loadCardOn(owner);
    for (int n = 1; n <= 6; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (mode == callerMode::registerWeapon(number))
            return writeInto(owner, QStringLiteral("txtArma") + number, WeaponLine);
    }
    return {};
}
} // namespace

TfrmTrovaArmi::TfrmTrovaArmi(QWidget *owner)
    : SearchWindow(owner, {
                              .list =
                                  {
                                      .objectName = QStringLiteral("TfrmTrovaArmi"),
                                      .caption = QStringLiteral(" Trova armi in schedario"),
                                      .bannerTitle = QStringLiteral("TROVA ARMI IN SCHEDARIO"),
                                      .layout = &weaponListLayout(),
                                      .source = programArchive(kWeaponArchive),
                                      .printTitle = [] { return QStringLiteral("Riepilogo armi in schedario"); },
                                      .openAction = actionFor,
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
                          })
{
}

void openTrovaArmi(QWidget *owner, const QString &mode)
{
    OpenModalInMode<TfrmTrovaArmi>(owner, mode);
}

} // namespace velmora
