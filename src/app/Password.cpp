#include "app/Password.h"

#include "app/CambiaPassword.h"
#include "app/PasswordStore.h"
#include "kit/AccessWindow.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/Routing.h"
#include "records/Text.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {
namespace {
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kReadFailure = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                            "della password. Si consiglia di reinstallare il software.");
} // namespace

TfrmPassword::TfrmPassword(QWidget *parent) : QWidget(parent)
{
    access::setUpWindow(this, QStringLiteral("TfrmPassword"), QStringLiteral(" Velmora - Accesso"), QSize(388, 405));
    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("logo_password.svg"), QRect(30, 16, 328, 160));
    access::caption(this, QStringLiteral("Immetti la password e premi OK."), QRect(30, 226, 328, 20));
    m_txtPassword = access::passwordField(this, QStringLiteral("txtPassword"), QRect(30, 252, 250, 36));
    m_cmdOK = look::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(292, 252, 66, 36));
    m_cmdOK->setEnabled(false);
    auto *cmdEsci = look::button(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(30, 344, 110, 34));
    auto *btnCambiaPassword = look::button(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"),
                                           QRect(198, 344, 160, 34));

    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(m_txtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::txtPasswordEnter);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    setTabOrder(m_txtPassword, m_cmdOK);
    setTabOrder(m_cmdOK, btnCambiaPassword);
    setTabOrder(btnCambiaPassword, cmdEsci);
}

void TfrmPassword::clearPassword()
{
    m_txtPassword->clear();
    m_txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    look::centreOnScreen(this);
    m_txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    // The window has no close button; a close asked by the system (a keyboard shortcut, the end of
    // the session) ends the program as "Esci" does, instead of leaving it running unseen.
    event->accept();
    Routing::EndProgram();
}

void TfrmPassword::txtPasswordChange()
{
    m_cmdOK->setEnabled(!trimControl(m_txtPassword->text()).isEmpty());
}

void TfrmPassword::txtPasswordEnter()
{
    if (!trimControl(m_txtPassword->text()).isEmpty()) cmdOKClick();
}

void TfrmPassword::cmdOKClick()
{
    // An empty entry would match an empty store; OK is never enabled for it.
    if (trimControl(m_txtPassword->text()).isEmpty()) return;
    switch (PasswordStore::inProgramFolder().check(m_txtPassword->text())) {
    case PasswordCheck::Accepted:
        break;
    case PasswordCheck::Damaged:
        Messages::plain(this, kReadFailure);
        return;
    case PasswordCheck::NoPassword:
        Messages::plain(this, kNoPasswordStore);
        clearPassword();
        return;
    case PasswordCheck::Wrong:
        Messages::plain(this, kWrongPassword);
        clearPassword();
        return;
    }
    Routing::handOver(this, Routing::startMenu());
    // The login is not shown again in this run: nothing typed stays behind it.
    m_txtPassword->clear();
}

void TfrmPassword::cmdEsciClick()
{
    Routing::EndProgram();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    Routing::handOver(this, Routing::screen<TfrmCambiaPassword>());
}

} // namespace velmora
