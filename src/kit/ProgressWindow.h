#pragma once

#include "records/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace velmora {

// The one window of every work that reads or writes a whole file and may take its time: lists,
// searches, the summary, the statistics, exports, list prints, attachment copies and backups. It
// appears only once the work has run for half a second (by the clock seam), shows how far the work
// has come and what it is doing, and its "Annulla", Esc or its close box cancel: the work stops at
// its next step and leaves nothing half done. While it is up the program's other windows take no
// input, so no other action can start.
//
// The work stays on the user-interface thread, where its messages are shown, and calls step() as
// it goes (or hands stepper() to the logic it calls); the window answers the operator from inside
// those calls.
class ProgressWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressWindow)
public:
    // Milliseconds a work runs before the window appears.
    static constexpr qint64 kDelay = 500;

    // A work that starts now over `owner` (none: over the screen), saying what it does in `label`.
    ProgressWindow(QWidget *owner, const QString &label);

    // What the work does now, when it goes from one part to the next.
    void setLabel(const QString &text);
    // The work has done `done` of `total` (0: it cannot say); false once it is cancelled.
    bool step(qint64 done, qint64 total);
    // The same step for the logic that takes one.
    ProgressStep stepper();
    bool cancelled() const { return m_cancelled; }

public slots:
    void btnAnnullaClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void appear();

    qint64 m_started;
    bool m_cancelled = false;
    QLabel *m_lblProgresso = nullptr;
    QProgressBar *m_barProgresso = nullptr;
};

} // namespace velmora
