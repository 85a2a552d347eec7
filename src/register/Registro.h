#pragma once

#include "kit/CardScreen.h"

class QLabel;
class QLineEdit;

namespace velmora {

class CardForm;

// The access register's work screen: one visit card of the yearly file chosen in the year menu
// (its path in lblFile, its year in lblAnno), browsed and saved by the card protocol. Closing it
// leads back to the start menu, not to the year menu.
class TfrmRegistro : public CardScreen
{
    Q_OBJECT
public:
    explicit TfrmRegistro(QWidget *parent = nullptr);

    QString archivePath() const override;
    // The new-card preparation: today, now, the next card number of the year; silent (and only
    // the card number emptied) when the yearly file cannot be opened.
    void ClearCard() override;

    void impDataEntClick();
    void impOraEntClick();
    void impDataUscClick();
    void impOraUscitaClick();

protected:
    QList<SaveCheck> saveChecks() const override;
    QWidget *duplicateFocus() const override;

private:
    void buildCommands(CardForm &form);
    void buildCard(CardForm &form);
    void setUpFieldBehaviour();
    void connectWindows();

    QLabel *m_lblFile = nullptr;
    QList<QLineEdit *> m_fields; // in Enter and tab order
};

} // namespace velmora
