#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class CardForm;

// The entrance to the access register: the year whose register is opened, or the monthly
// statistics. A button stores where to go in lblMemory and closes the menu; closing routes on it
// ("avvio": start menu, "registro": register screen, "statistiche_vis": statistics).
class TfrmMenuRegistro final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMenuRegistro)
public:
    explicit TfrmMenuRegistro(QWidget *parent = nullptr);

    void btnApriFattureClick();
    void btnApriRiepStatsClick();
    void imgEsciClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildBoxes(CardForm &form);

    QLineEdit *m_txtAnnoFatture = nullptr;
    QPushButton *m_btnApriFatture = nullptr;
    QLabel *m_lblMemory = nullptr;
};

} // namespace velmora
