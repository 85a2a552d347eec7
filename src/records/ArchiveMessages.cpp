/*
 * Supplies the Italian texts shown to the user when an archive cannot be used or a year is not
 * given in four digits.
 */
#include "records/ArchiveMessages.h"

namespace velmora {

QString archiveFailureMessage()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

QString yearDigitsMessage()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

} // namespace velmora
