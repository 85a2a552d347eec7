#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velmora {

// The login window, the first window of the program: only the right password leads to the
// start menu.
class TfrmPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmPassword)
public:
    explicit TfrmPassword(QWidget *parent = nullptr);

    // The change window hands back here: an empty field with the focus.
    void clearPassword();

    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void txtPasswordChange();
    void txtPasswordEnter();

    QLineEdit *m_txtPassword;
    QPushButton *m_cmdOK;
};

} // namespace velmora
