#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace velmora {

// The backups of the program folder: where they go, the good ones with their date, size and card
// counts, a backup made on the spot, and the chosen one put back.
class TfrmBackup final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmBackup)
public:
    explicit TfrmBackup(QWidget *owner = nullptr);

    void btnEseguiClick();
    void btnRipristinaClick();
    void btnChiudiClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillList();

    QLabel *m_lblCartella;
    QTreeWidget *m_lstBackup;
};

} // namespace velmora
