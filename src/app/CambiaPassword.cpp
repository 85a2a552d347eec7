/*
 * Replaces the program's password once the current one has been given. fieldChange keeps OK
 * disabled until all three fields are filled, and cmdOKClick then checks the old password, the
 * match of the two new entries and their characters before it asks PasswordStore for the change. A
 * refusal shows a message and leaves the window open. The close button and a successful change
 * both go through closeEvent, which hands over to the login screen.
 */
#include "app/CambiaPassword.h"

#include "app/Password.h"
#include "app/PasswordStore.h"
#include "kit/AccessWindow.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/Routing.h"
#include "records/Text.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {
namespace {
const QString kWrongOldPassword = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
const QString kNotTypeable = QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
// Shown both for a store found damaged at the check and for a change that could not be made.
const QString kChangeFailure = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                              "modifica della password. Si consiglia di reinstallare il software.");
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent) : QWidget(parent)
{
    access::setUpWindow(this, QStringLiteral("TfrmCambiaPassword"), QStringLiteral(" Cambia password"),
                        QSize(411, 418));
    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("logo_cambia_password.svg"),
                       QRect(29, 10, 353, 148));
    access::caption(this, QStringLiteral("Vecchia password:"), QRect(40, 166, 331, 18));
    m_txtPasswordOld = access::passwordField(this, QStringLiteral("txtPasswordOld"), QRect(40, 186, 331, 32));
    access::caption(this, QStringLiteral("Nuova password:"), QRect(40, 228, 331, 18));
    m_txtPasswordNew = access::passwordField(this, QStringLiteral("txtPasswordNew"), QRect(40, 248, 331, 32));
    access::caption(this, QStringLiteral("Conferma nuova password:"), QRect(40, 290, 331, 18));
    m_txtConferma = access::passwordField(this, QStringLiteral("txtConferma"), QRect(40, 310, 331, 32));
    auto *cmdEsci = look::button(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), QRect(40, 366, 110, 34));
    m_cmdOK = look::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(261, 366, 110, 34));
    // The fields start empty and have sent no textChanged yet, so the button has to be disabled by
    // hand here.
    m_cmdOK->setEnabled(false);

    for (QLineEdit *field : {m_txtPasswordOld, m_txtPasswordNew, m_txtConferma})
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldChange);
    // Enter only moves round the three fields; it never confirms.
    fields::enterChain({m_txtPasswordOld, m_txtPasswordNew, m_txtConferma});
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
    // Each call places its second widget right after its first, so the pairs must run in this
    // order. OK comes before Chiudi although it was created after it.
    setTabOrder(m_txtPasswordOld, m_txtPasswordNew);
    setTabOrder(m_txtPasswordNew, m_txtConferma);
    setTabOrder(m_txtConferma, m_cmdOK);
    setTabOrder(m_cmdOK, cmdEsci);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window must not wipe what has been typed; only a show made by the
    // program starts afresh.
    if (event->spontaneous()) return;
    look::centreOnScreen(this);
    m_txtPasswordOld->clear();
    m_txtPasswordNew->clear();
    m_txtConferma->clear();
    m_txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    auto *login = Routing::screen<TfrmPassword>();
    Routing::handOver(this, login);
    // The lookup may return null, so the login screen is tested before its field is cleared.
    if (login) login->clearPassword();
    event->accept();
}

// Looks only at whether the fields are filled. Two different new entries still enable OK, so that
// cmdOKClick can say what is wrong.
void TfrmCambiaPassword::fieldChange()
{
    m_cmdOK->setEnabled(!trimControl(m_txtPasswordOld->text()).isEmpty() &&
                        !trimControl(m_txtPasswordNew->text()).isEmpty() &&
                        !trimControl(m_txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    if (!m_cmdOK->isEnabled()) return; // a blank old password would match a missing store
    const PasswordStore store = PasswordStore::inProgramFolder();
    // There is no default: a new PasswordCheck value without its own return would drop out of the
    // switch and go on to the change.
    switch (store.check(m_txtPasswordOld->text())) {
    case PasswordCheck::Accepted:
        break;
    case PasswordCheck::Damaged:
        Messages::plain(this, kChangeFailure);
        return;
    case PasswordCheck::NoPassword:
        Messages::plain(this, kNoPasswordStore);
        return;
    case PasswordCheck::Wrong:
        Messages::plain(this, kWrongOldPassword);
        // Clearing the field also disables OK, through textChanged and fieldChange, until
        // something is typed again.
        m_txtPasswordOld->clear();
        m_txtPasswordOld->setFocus();
        return;
    }
    // Entries that differ only in what trimControl removes count as equal.
    if (trimControl(m_txtPasswordNew->text()) != trimControl(m_txtConferma->text())) {
        Messages::plain(this, kNotConfirmed);
        // The accepted old password stays in its field, so only the two new entries have to be
        // typed again.
        m_txtPasswordNew->clear();
        m_txtConferma->clear();
        m_txtPasswordNew->setFocus();
        return;
    }
    if (!PasswordStore::canBeTypedBack(m_txtPasswordNew->text())) {
        Messages::plain(this, kNotTypeable);
        m_txtPasswordNew->clear();
        m_txtConferma->clear();
        m_txtPasswordNew->setFocus();
        return;
    }
    if (!store.change(m_txtPasswordNew->text())) {
        Messages::plain(this, kChangeFailure);
        return;
    }
    Messages::plain(this, kChanged);
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

} // namespace velmora
