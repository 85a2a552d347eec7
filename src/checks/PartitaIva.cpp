#include "checks/PartitaIva.h"

#include "checks/VatNumber.h"
#include "kit/FieldConventions.h"
#include "kit/Messages.h"
#include "records/Text.h"

#include <QLineEdit>

namespace velmora {

TfrmPartitaIva::TfrmPartitaIva(QWidget *owner)
    : CheckWindow({"TfrmPartitaIva", QStringLiteral(" Controllo partita IVA"),
                   QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                   "txtPartitaIva", checks::kPartitaIvaLength},
                  owner)
{
    fields::keyFilter(field(), fields::KeyFilter::Digits);
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString number = upperAZ(field()->text());
    switch (checks::checkPartitaIva(number)) {
    case checks::Verdict::WrongLength:
        warnLength(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        return;
    case checks::Verdict::Valid:
        Messages::information(this, QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                                   "E' stato rilasciato dall'Ufficio IVA del Comune di ") +
                                        checks::ivaOffice(checks::officeCode(number)) + QLatin1Char('.'));
        break;
    case checks::Verdict::Wrong:
        Messages::warning(this, QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                                               "Non è quindi possibile fornire informazioni relative "
                                               "all'Ufficio IVA che lo ha rilasciato."));
        break;
    }
    close();
}

} // namespace velmora
