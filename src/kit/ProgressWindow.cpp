/*
 * Shows the progress of a long work and lets the operator cancel it, all on the work's own thread.
 * Each step() checks the flag, shows the window once the delay is over, moves the bar and runs the
 * waiting events, during which a click can set m_cancelled. Nothing resets that flag, so a new
 * work needs a new window.
 */
#include "kit/ProgressWindow.h"

#include "kit/Look.h"
#include "platform/Clock.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace velmora {
namespace {
constexpr int kBarSteps = 1000;
} // namespace

ProgressWindow::ProgressWindow(QWidget *owner, const QString &label) : QDialog(owner), m_started(Clock::ticks())
{
    setObjectName(QStringLiteral("TfrmProgresso"));
    setWindowTitle(QStringLiteral(" Velmora - Operazione in corso"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(460, 150);
    look::applyGradient(this);

    m_lblProgresso = look::textLabel(this, QStringLiteral("lblProgresso"), label, QRect(20, 14, 420, 40),
                                     look::verdana(10, true), look::kDarkBlue);
    m_lblProgresso->setWordWrap(true);
    m_barProgresso = new QProgressBar(this);
    m_barProgresso->setObjectName(QStringLiteral("barProgresso"));
    m_barProgresso->setGeometry(20, 60, 420, 22);
    m_barProgresso->setRange(0, kBarSteps);
    m_barProgresso->setValue(0);
    QPushButton *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(165, 98, 130, 36), 10);
    connect(btnAnnulla, &QPushButton::clicked, this, &ProgressWindow::btnAnnullaClick);
}

void ProgressWindow::setLabel(const QString &text)
{
    m_lblProgresso->setText(text);
}

void ProgressWindow::appear()
{
    // show() returns at once, unlike exec(), so the work can go on.
    show();
    look::centreOnScreen(this);
    activateWindow();
}

bool ProgressWindow::step(qint64 done, qint64 total)
{
    // Without this check a step after a cancel would find the window hidden and show it again.
    if (m_cancelled) return false;
    if (!isVisible()) {
        if (Clock::ticks() - m_started < kDelay) return true;
        appear();
    }
    if (total > 0) {
        m_barProgresso->setRange(0, kBarSteps);
        // Multiplied before dividing, as 250 / 2000 would be 0: 250 of 2000 gives 125 steps. A
        // count beyond the total stops at 1000.
        m_barProgresso->setValue(int(qBound<qint64>(0, done * kBarSteps / total, qint64(kBarSteps))));
    } else {
        m_barProgresso->setRange(0, 0); // a bar that moves without a measure
    }
    // The operator's click on Annulla, and the paints, arrive here: the work is on this thread.
    QCoreApplication::processEvents();
    return !m_cancelled;
}

ProgressStep ProgressWindow::stepper()
{
    // The function holds this window's pointer and must not outlive it.
    return [this](qint64 done, qint64 total) { return step(done, total); };
}

void ProgressWindow::btnAnnullaClick()
{
    m_cancelled = true;
    hide();
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    m_cancelled = true;
    event->accept();
}

void ProgressWindow::reject()
{
    // The default reject() would hide the window without cancelling the work.
    btnAnnullaClick();
}

} // namespace velmora
