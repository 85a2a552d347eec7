#pragma once

#include "desk/DeskStatus.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace velmora {

// Asked when a new register card of a red shooter is saved: who lets the shooter in all the same
// and why. Confirmed, both are filled; Annulla (or the title bar) saves nothing.
class TfrmDeroga final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDeroga)
public:
    // `proposedOperator`: the last name given on this computer, typed over at will.
    TfrmDeroga(QWidget *owner, const QString &shooter, const QList<desk::Reason> &reasons,
               const QString &proposedOperator);

    QString operatorName() const;
    QString reason() const;

    void btnConfermaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_txtOperatore = nullptr;
    QPlainTextEdit *m_txtMotivo = nullptr;
};

} // namespace velmora
