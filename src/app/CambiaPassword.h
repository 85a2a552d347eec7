#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velmora {

// Replaces the program's password, given the old one; always leads back to the login window.
class TfrmCambiaPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCambiaPassword)
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);

    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fieldChange();

    QLineEdit *m_txtPasswordOld;
    QLineEdit *m_txtPasswordNew;
    QLineEdit *m_txtConferma;
    QPushButton *m_cmdOK;
};

} // namespace velmora
