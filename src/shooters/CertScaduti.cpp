/*
 * Describes the list of shooters with an expired medical certificate and shows it modally. The
 * description names a layout and a filter over the shooter archive, and openCertScaduti runs a
 * temporary ListWindow built from it.
 */
#include "shooters/CertScaduti.h"

#include "kit/Look.h"
#include "lists/ListCatalogue.h"
#include "platform/Clock.h"
#include "records/Archive.h"

namespace velmora {

// The filter asks for today's date inside the lambda, so the date is that of the moment the filter
// is called and not of the moment these parameters are built.
ListWindowParams expiredCertificatesList()
{
    return cardList({
                        .objectName = QStringLiteral("TfrmCertScaduti"),
                        .caption = QStringLiteral(" Riepilogo certificati medici scaduti"),
                        .bannerTitle = QStringLiteral("CERTIFICATI MEDICI SCADUTI"),
                        .bannerColour = look::kExpiredRed,
                        .bannerPictures = {QStringLiteral("scadenze_certificati.svg"), QStringLiteral("avviso.svg")},
                        .layout = &certificateLayout(),
                        .filter = [] { return expiredCertificates(Clock::today()); },
                        .printTitle = [] { return QStringLiteral("Riepilogo certificati medici scaduti"); },
                    },
                    programArchive(kShooterArchive));
}

void openCertScaduti(QWidget *owner)
{
    ListWindow(owner, expiredCertificatesList()).exec();
}

} // namespace velmora
