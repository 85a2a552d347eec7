/*
 * Shows an archive in a read-only grid and exports it on request to one of two spreadsheet files.
 * Showing the window reads the archive through the model, and m_archiveRead keeps whether that
 * succeeded. Both export buttons end in exportTo(), which refuses to run without a complete read,
 * and otherwise asks, saves under a progress window and reports the outcome. The writer gets the
 * table held by the model, so nothing is chosen again between preview and export.
 */
#include "export/ExportWindow.h"

#include "checks/Guida.h"
#include "export/ExportGridModel.h"
#include "export/SpreadsheetWriter.h"
#include "export/Workbook.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/ProgressWindow.h"
#include "kit/Shell.h"
#include "platform/Palette.h"
#include "records/ProgramFolder.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>

namespace velmora {
namespace {
const QString kAskExport =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                        "Si vuole aprire il file di Excel?");
const QString kReady = QStringLiteral("Esportazione archivio in Microsoft Excel.");
// In pixels: the grid is 368 high, so fewer than 18 rows are in view at once.
constexpr int kRowHeight = 21;
} // namespace

ExportWindow::ExportWindow(QWidget *owner, ExportWindowParams params) : QDialog(owner), m_params(std::move(params))
{
    // Both are used without a further check: the sheet as soon as buildGrid() runs, the source
    // when the window is shown.
    Q_ASSERT(m_params.sheet && m_params.source);
    setObjectName(m_params.objectName);
    setWindowTitle(m_params.caption);
    // With CustomizeWindowHint only the hints listed here apply: the title bar has no system menu
    // and no close button, which leaves cmdEsci as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // The layout is absolute and hangs on this size: the 800 wide banner, grid and status line
    // start at 31 and end at 831, leaving the same 31 on the right.
    setFixedSize(862, 560);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, palette::kLightGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    QLabel *imgLogo = look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("banner_esporta.svg"),
                                         QRect(31, 10, 800, 60));
    QLabel *icoHand =
        look::pictureLabel(this, QStringLiteral("icoHand"), QStringLiteral("mano.svg"), QRect(31, 88, 64, 40));
    auto *cmdEsporta = new PictureButton(QStringLiteral("cmdEsporta"), QStringLiteral("excel.svg"), this);
    cmdEsporta->setGeometry(103, 80, 56, 56);
    auto *cmdEsportaXlsx = new PictureButton(QStringLiteral("cmdEsportaXlsx"), QStringLiteral("excel_xlsx.svg"), this);
    cmdEsportaXlsx->setGeometry(167, 80, 56, 56);
    auto *cmdGuida = new PictureButton(QStringLiteral("cmdGuida"), QStringLiteral("guida.svg"), this);
    cmdGuida->setGeometry(735, 88, 40, 40);
    auto *cmdEsci = new PictureButton(QStringLiteral("cmdEsci"), QStringLiteral("esci.svg"), this);
    cmdEsci->setGeometry(791, 88, 40, 40);
    connect(cmdEsporta, &PictureButton::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(cmdEsportaXlsx, &PictureButton::clicked, this, &ExportWindow::cmdEsportaXlsxClick);
    connect(cmdEsci, &PictureButton::clicked, this, &ExportWindow::cmdEsciClick);
    connect(cmdGuida, &PictureButton::clicked, this, [this] { openGuida(this, m_params.helpTopic); });

    // Has to come before the status hints below, which take the viewport of the grid made here.
    buildGrid();

    m_panInfo = new QLabel(kReady, this);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(31, 522, 800, 28);
    look::statusLook(m_panInfo, 12, look::kDarkBlue, 4);
    fields::statusHints(m_panInfo,
                        {{cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
                         {cmdEsportaXlsx, QStringLiteral("Esporta l'archivio in una cartella di lavoro di Excel "
                                                         "(.xlsx), con date e importi come tali.")},
                         {cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
                         {cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro.")}},
                        {this, imgLogo, icoHand, m_panInfo, m_grdRecords->viewport()});
    look::centreOnScreen(this);
}

void ExportWindow::buildGrid()
{
    m_model = new ExportGridModel(*m_params.sheet, this);
    m_grdRecords = new QTableView(this);
    m_grdRecords->setObjectName(QStringLiteral("grdRecords"));
    m_grdRecords->setGeometry(31, 146, 800, 368);
    // The model goes in before the column widths are set: the header has no sections to resize
    // until it knows the model's columns.
    m_grdRecords->setModel(m_model);
    m_grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdRecords->setAlternatingRowColors(true);
    // Alternate rows are painted with AlternateBase; the others keep the palette's Base colour.
    QPalette rowColours = m_grdRecords->palette();
    rowColours.setColor(QPalette::AlternateBase, palette::kPaleBlue);
    m_grdRecords->setPalette(rowColours);
    m_grdRecords->setWordWrap(false);
    // One fixed height for every row: the view then needs no per-row measuring, whatever the
    // number of cards.
    QHeaderView *rows = m_grdRecords->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->hide();
    QHeaderView *columns = m_grdRecords->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int section = 0; section < m_model->columnCount(); ++section)
        columns->resizeSection(section, m_model->columnWidth(section));
}

QString ExportWindow::outputPath() const
{
    return ArchivePath(m_params.sheet->outputFile);
}

QString ExportWindow::workbookPath() const
{
    return ArchivePath(workbookFile(*m_params.sheet));
}

void ExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored. Skipping it keeps the archive from being read again under the user; a show() from
    // the program after a hide does read it again.
    if (!event->spontaneous()) FormShow();
}

// The path is asked from the source at each call, with the window's owner as argument, so it is
// not fixed at construction. The result decides whether exportTo() will write anything.
void ExportWindow::FormShow()
{
    // A fill that fails stops where it is and says so: the cards read so far stay in the grid to
    // be seen, but they are not the archive, and an export of them would replace a good file.
    m_archiveRead = m_model->read(m_params.source(parentWidget()));
    if (!m_archiveRead) Messages::archiveFailure(this);
}

void ExportWindow::cmdEsportaClick()
{
    exportTo(outputPath(), saveSpreadsheet);
}

void ExportWindow::cmdEsportaXlsxClick()
{
    exportTo(workbookPath(), saveWorkbook);
}

// Runs one export from question to result, for either file. `save` returns only when the file is
// finished, failed or cancelled, and gets the progress window's stepper as its only link to the
// user. Each early return leaves the window open, so the export can be tried again.
void ExportWindow::exportTo(const QString &path, SaveExport save)
{
    // Asked before the confirmation, so that nobody agrees to an export that cannot be made.
    if (!m_archiveRead) {
        Messages::archiveFailure(this);
        return;
    }
    if (!Messages::confirm(this, kAskExport)) return;
    ProgressWindow progress(this, QStringLiteral("Esportazione dei dati in corso..."));
    // A cancelled save returns false just as a failed one does, so cancelled() must be looked at
    // before `saved`; in the other order a cancel would be reported as an error.
    const bool saved = save(path, m_model->table(), progress.stepper());
    // A cancelled export has left the previous file as it was, and says nothing.
    if (progress.cancelled()) return;
    // One message serves whatever made the save fail, be it the file that could not be opened, a
    // write or an unreadable archive.
    if (!saved) {
        Messages::plain(this, exportFailureMessage());
        return;
    }
    // The path is handed over in double quotes because the program folder may have spaces in its
    // name.
    if (Messages::confirm(this, kAskOpen)) Shell::OpenDocument(QLatin1Char('"') + path + QLatin1Char('"'));
}

void ExportWindow::cmdEsciClick()
{
    close();
}

} // namespace velmora
