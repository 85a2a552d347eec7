/*
 * Lays out the shared link dialog from its parameters and places it when shown. The picture and
 * the text both lead to lnkWebClick, which resets the link's colour and calls the derived window's
 * openLink.
 */
#include "checks/LinkWindow.h"

#include "checks/LinkLabel.h"
#include "kit/Look.h"
#include "kit/PictureButton.h"

#include <QPushButton>

namespace velmora {

LinkWindow::LinkWindow(const LinkWindowParams &params, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_overOwner(params.overOwner)
{
    setObjectName(QString::fromLatin1(params.objectName));
    setWindowTitle(params.caption);
    setFixedSize(params.size);
    look::applyGradient(this, look::kLightBlue);

    const QRect box = params.linkBox;
    auto *icon = new PictureButton(QString::fromLatin1(params.linkPictureName), params.linkPicture, this);
    icon->setGeometry(box.left(), box.top(), box.height(), box.height());
    connect(icon, &PictureButton::clicked, this, &LinkWindow::lnkWebClick);
    m_lnkWeb = new LinkLabel(QStringLiteral("lnkWeb"), params.linkText, this);
    QFont tahoma(QStringLiteral("Tahoma"), params.linkPoints);
    tahoma.setUnderline(true);
    // This font replaces the one LinkLabel set in its constructor, so the underline has to be
    // switched on again.
    m_lnkWeb->setFont(tahoma);
    // A box at x 14, 400 wide and 32 high, gives a 32 by 32 picture and a text starting at 14 + 32
    // + 8 = 54, 360 wide.
    m_lnkWeb->setGeometry(box.adjusted(box.height() + 8, 0, 0, 0));
    connect(m_lnkWeb, &LinkLabel::clicked, this, &LinkWindow::lnkWebClick);

    auto *btnChiudi = look::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), params.closeBox);
    connect(btnChiudi, &QPushButton::clicked, this, &LinkWindow::btnChiudiClick);
}

void LinkWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without a parent there is nothing to centre over, so the screen is used even when overOwner
    // is set.
    if (m_overOwner && parentWidget())
        look::centreOnOwner(this);
    else
        look::centreOnScreen(this);
}

void LinkWindow::lnkWebClick()
{
    m_lnkWeb->setColour(LinkLabel::kDarkBlue);
    openLink();
}

void LinkWindow::btnChiudiClick()
{
    close();
}

} // namespace velmora
