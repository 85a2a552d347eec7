/*
 * Defines two link windows that differ in their pictures, texts and measures and in what their
 * link opens. Each constructor fills the parameters from which LinkWindow builds the link and the
 * closing button, then adds its own picture. A click on the link comes back through openLink,
 * which hands the shell an e-mail request or a web page.
 */
#include "checks/Info.h"

#include "kit/Look.h"
#include "kit/Shell.h"
#include "platform/Installation.h"
#include "platform/MailLink.h"

#include <QLabel>

namespace velmora {

// The link text is the same makerContact() that openLink writes to, so the address shown and the
// address used agree. The parameters are designated initialisers and must keep the order of the
// fields in LinkWindowParams.
TfrmInfo::TfrmInfo(QWidget *owner)
    : LinkWindow({.objectName = "TfrmInfo",
                  .caption = QStringLiteral(" Informazioni su Velmora"),
                  .size = {473, 579},
                  .linkText = installation::makerContact(),
                  .linkPictureName = "imgEmail",
                  .linkPicture = QStringLiteral("email.svg"),
                  .linkBox = {20, 410, 433, 32},
                  .linkPoints = 12,
                  .closeBox = {343, 523, 110, 36}},
                 owner)
{
    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("logo_info.svg"), QRect(20, 20, 433, 300));
    auto *lblContatto =
        new QLabel(QStringLiteral("Per informazioni, assistenza e aggiornamenti del software scrivete a:"), this);
    lblContatto->setObjectName(QStringLiteral("lblContatto"));
    lblContatto->setGeometry(20, 350, 433, 48);
    lblContatto->setWordWrap(true);
    lblContatto->setFont(look::verdana(10, true));
    lblContatto->setStyleSheet(look::Style().text(look::kDarkBlue).sheet());
}

void TfrmInfo::openLink()
{
    Shell::OpenDocument(
        mailtoRequest(installation::makerContact(), QStringLiteral("Software Velmora"),
                      QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")));
}

TfrmSplash::TfrmSplash(QWidget *owner)
    : LinkWindow({.objectName = "TfrmSplash",
                  .caption = installation::splashCaption(),
                  .size = {661, 467},
                  .linkText = installation::makerWebsite(),
                  .linkPictureName = "imgWeb",
                  .linkPicture = QStringLiteral("globo.svg"),
                  .linkBox = {20, 400, 480, 32},
                  .linkPoints = 12,
                  .closeBox = {531, 398, 110, 36},
                  .overOwner = true},
                 owner)
{
    // The picture ends at y 370, which leaves 28 pixels above the closing button at y 398; a
    // taller picture has to move both the link and the button.
    look::pictureLabel(this, QStringLiteral("imgLogo"), installation::splashPicture(), QRect(10, 10, 641, 360));
}

void TfrmSplash::openLink()
{
    Shell::OpenDocument(installation::makerWebsite());
}

} // namespace velmora
