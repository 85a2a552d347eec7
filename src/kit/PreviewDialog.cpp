/*
 * Shows a printer's pages in a modal window and prints them on request. The preview and the print
 * share one paint callback: the preview widget asks for it through paintRequested, while the print
 * button calls it directly once a printer has been chosen. A failure on either path sets m_failed,
 * which run() turns into its result. The printer is held by reference, so it must outlive the
 * dialog.
 */
#include "kit/PreviewDialog.h"

#include "kit/Look.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {
namespace {
// A command button of the row above the pages, placed by the row's layout.
QPushButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    QPushButton *b = look::button(parent, name, text, QRect());
    b->setToolTip(hint);
    // Push buttons in a dialog are auto-default, so without this Enter could press one of them,
    // such as the print.
    b->setAutoDefault(false);
    b->setMinimumSize(42, 30);
    return b;
}
} // namespace

PreviewDialog::PreviewDialog(QPrinter &printer, std::function<bool(QPrinter &)> paint, ChoosePrinter choosePrinter,
                             JobDone jobDone, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_printer(printer), m_paint(std::move(paint)), m_choosePrinter(std::move(choosePrinter)),
      m_jobDone(std::move(jobDone)), m_preview(new QPrintPreviewWidget(&printer, this))
{
    setObjectName(QStringLiteral("frmAnteprima"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    resize(760, 860);
    look::applyGradient(this);
    m_preview->setObjectName(QStringLiteral("prvDocumento"));
    m_preview->fitInView();

    auto *tools = new QHBoxLayout;
    auto *btnStampa =
        toolButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QStringLiteral("Stampa il documento."));
    auto *btnZoomIn =
        toolButton(this, QStringLiteral("btnZoomIn"), QStringLiteral("+"), QStringLiteral("Ingrandisci."));
    auto *btnZoomOut = toolButton(this, QStringLiteral("btnZoomOut"), QStringLiteral("−"), QStringLiteral("Riduci."));
    auto *btnSchermoIntero = toolButton(this, QStringLiteral("btnSchermoIntero"), QStringLiteral("Schermo intero"),
                                        QStringLiteral("Mostra l'anteprima a tutto schermo."));
    auto *btnChiudi =
        toolButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QStringLiteral("Chiude l'anteprima."));
    for (QPushButton *b : {btnStampa, btnZoomIn, btnZoomOut, btnSchermoIntero})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(btnChiudi);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_preview, 1);

    // Must be in place before run() calls updatePreview(), or no page would be painted.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PreviewDialog::paintPages);
    connect(btnStampa, &QPushButton::clicked, this, &PreviewDialog::btnStampaClick);
    connect(btnZoomIn, &QPushButton::clicked, this, &PreviewDialog::btnZoomInClick);
    connect(btnZoomOut, &QPushButton::clicked, this, &PreviewDialog::btnZoomOutClick);
    connect(btnSchermoIntero, &QPushButton::clicked, this, &PreviewDialog::btnSchermoInteroClick);
    // Closing leaves m_failed alone, so run() counts a preview closed without printing as a
    // success.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

bool PreviewDialog::run()
{
    // The pages are painted before the window shows, so a page that cannot be made is reported
    // instead of an empty preview.
    m_preview->updatePreview();
    // A paint can report success and still yield no page, so the page count is checked too.
    if (m_failed || m_preview->pageCount() == 0) return false;
    exec();
    return !m_failed;
}

void PreviewDialog::paintPages(QPrinter *printer)
{
    // The flag is only ever raised: a later paint that succeeds does not clear an earlier failure.
    if (!m_paint(*printer)) m_failed = true;
}

void PreviewDialog::btnStampaClick()
{
    // A cancel returns to the open preview and is not recorded as a failure.
    if (!m_choosePrinter(this, m_printer)) return;
    // The job is checked only if the pages were painted. The dialog closes either way, and
    // m_failed carries the outcome.
    if (!m_paint(m_printer) || !m_jobDone(m_printer)) m_failed = true;
    accept();
}

void PreviewDialog::btnZoomInClick()
{
    m_preview->zoomIn();
}

void PreviewDialog::btnZoomOutClick()
{
    m_preview->zoomOut();
}

void PreviewDialog::btnSchermoInteroClick()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

} // namespace velmora
