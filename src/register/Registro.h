#pragma once

#include "desk/DeskStatus.h"
#include "kit/CardScreen.h"
#include "kit/OpenActions.h"
#include "register/OverrideLog.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace velmora {

class CardForm;
class StatusStrip;

// The access register's work screen: one visit card of the yearly file chosen in the year menu,
// browsed and saved by the card protocol. Closing it leads back to the start menu, not to the
// year menu.
class TfrmRegistro final : public CardScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmRegistro)
public:
    explicit TfrmRegistro(QWidget *parent = nullptr);

    // Where the screen shows each field of the access record.
    static const CardBinding &fieldBinding();

    // Shows the register of `year` from the next time the screen is shown; false, changing
    // nothing, when `year` names no register.
    bool openYear(const QString &year);
    QString year() const { return m_year; }
    QString archivePath() const override;
    // The new-card preparation: today, now, the next card number of the year; silent when the
    // yearly file cannot be opened, the card number and position then emptied.
    void ClearCard() override;
    // A stored visit shows with the status of its shooter, found in the archive as the desk finds it.
    void LoadCard(qint64 position, const Record &record) override;

    void impDataEntClick();
    void impOraEntClick();
    void impDataUscClick();
    void impOraUscitaClick();
    // Enter in txtScansione: the membership card's shooter comes onto the new card.
    void txtScansioneEnter();
    // The rounds handed to the shooter of the saved visit on view (a Scarico).
    void cmdMunizioniClick();

protected:
    QList<SaveCheck> saveChecks() const override;
    QWidget *duplicateFocus() const override;
    // The proposed card number left as proposed is computed again from the position the card
    // really takes: another copy of the program may have added cards since the proposal.
    void prepareAppend(qint64 position, Record &record) override;
    // A new check-in of a red shooter goes to disk only with a name and a reason (TfrmDeroga).
    bool confirmSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The override's line goes to the log once the register is closed again.
    QString cardSaved(qint64 position, bool appended) override;

private:
    void buildCommands(CardForm &form);
    void buildCard(CardForm &form);
    void setUpFieldBehaviour();
    void connectWindows();
    void buildScan(CardForm &form);
    // What an import from the archive does to the card: its fields, and the strip.
    OpenAction importShooter();
    // The same for a scanned card, which then empties the scan and moves on to the weapons.
    OpenAction scannedShooterImported();
    // The visit on view, for the unpaid visits that must not count it; none for a new card.
    std::optional<desk::VisitRef> visitOnView() const;

    QString m_year;
    QString m_archivePath;
    QList<QLineEdit *> m_fields; // in Enter and tab order
    QString m_proposedNumber;    // the card number the last preparation proposed
    StatusStrip *m_panStato = nullptr;
    QLineEdit *m_txtScansione = nullptr;
    // The override confirmed for the card being saved, waiting for its position.
    std::optional<OverrideEntry> m_override;
};

} // namespace velmora
