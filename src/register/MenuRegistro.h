#pragma once

#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace velmora {

class CardForm;

// The entrance to the access register: the year whose register is opened, or the monthly
// statistics. A button chooses the screen to go to and closes the menu; closing hands over to
// that screen, or to the start menu when none was chosen.
class TfrmMenuRegistro final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMenuRegistro)
public:
    explicit TfrmMenuRegistro(QWidget *parent = nullptr);

    void btnApriFattureClick();
    void btnApriRiepStatsClick();
    void btnRegistriUfficialiClick();
    void btnMunizioniClick();
    void imgEsciClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildBoxes(CardForm &form);
    // The year typed, when it names a register; otherwise says so and gives nothing.
    std::optional<QString> typedYear();

    QLineEdit *m_registerYear = nullptr;
    QPushButton *m_openRegister = nullptr;
    QWidget *m_next = nullptr; // where closing leads; none: the start menu
};

} // namespace velmora
