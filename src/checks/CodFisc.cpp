/*
 * Supplies the wording and field length of the codice fiscale window, and turns the verdict of
 * checkCodiceFiscale into a message.
 */
#include "checks/CodFisc.h"

#include "checks/TaxCode.h"
#include "kit/FieldConventions.h"
#include "kit/Messages.h"

#include <QLineEdit>

namespace velmora {

TfrmCodFisc::TfrmCodFisc(QWidget *owner)
    : CheckWindow({"TfrmCodFisc", QStringLiteral(" Controllo codice fiscale"),
                   QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."), "txtCodFisc",
                   checks::kCodiceFiscaleLength},
                  owner)
{
    fields::upperCaseWhileTyping(field());
}

void TfrmCodFisc::btnControllaClick()
{
    // The field's text is passed on as it stands, without trimming here.
    switch (checks::checkCodiceFiscale(field()->text())) {
    case checks::Verdict::WrongLength:
        warnLength(QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        // Returning here skips the close() below, so the operator can correct the length in place;
        // after either of the other verdicts the window closes.
        return;
    case checks::Verdict::Valid:
        Messages::information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case checks::Verdict::Wrong:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
    close();
}

} // namespace velmora
