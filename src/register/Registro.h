#pragma once

#include "kit/CardScreen.h"

class QLabel;
class QLineEdit;

namespace velmora {

class CardForm;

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

    void impDataEntClick();
    void impOraEntClick();
    void impDataUscClick();
    void impOraUscitaClick();

protected:
    QList<SaveCheck> saveChecks() const override;
    QWidget *duplicateFocus() const override;
    // The proposed card number left as proposed is computed again from the position the card
    // really takes: another copy of the program may have added cards since the proposal.
    void prepareAppend(qint64 position, Record &record) override;

private:
    void buildCommands(CardForm &form);
    void buildCard(CardForm &form);
    void setUpFieldBehaviour();
    void connectWindows();

    QString m_year;
    QString m_archivePath;
    // The year and path mirrored for the readers that still take them from the screen by name.
    QList<QLineEdit *> m_fields; // in Enter and tab order
    QString m_proposedNumber;    // the card number the last preparation proposed
};

} // namespace velmora
