/*
 * Shows the lines of a register in a fixed-size dialog where the operator can search, print and
 * open them. What is listed and which extra buttons appear comes from the parameters given at
 * construction. The lines are read before the dialog becomes visible, whether it is opened by
 * exec() or by being shown, and they go into one model that the find, the printing and the double
 * click all read. A cancelled read keeps the dialog from appearing at all. Closing empties the
 * model and hiding forgets the outcome of the read, so the next opening reads the source again.
 */
#include "kit/ListWindow.h"

#include "kit/CardScreen.h"
#include "kit/Controls.h"
#include "kit/Dialogs.h"
#include "kit/LineModel.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/ProgressWindow.h"
#include "lists/ListFill.h"
#include "lists/ListReport.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>

namespace velmora {

namespace {
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString kInstructions =
    QStringLiteral("Digitare una o più parole consecutive della riga da trovare e premere Trova; "
                   "premere ancora Trova per passare alla riga successiva che contiene le stesse parole.");
const QString kPreparing = QStringLiteral("Preparazione dell'elenco in corso...");
const QString kFinding = QStringLiteral("Ricerca nell'elenco in corso...");
const QString kPrinting = QStringLiteral("Stampa dell'elenco in corso...");
const QString kOpening = QStringLiteral("Ricerca della scheda in corso...");

// The style hint and the fixed pitch steer Qt to another monospaced font where Courier New is
// missing, so the columns of the lines stay aligned.
QFont listFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

ListWindow::ListWindow(QWidget *owner, ListWindowParams params) : QDialog(owner), m_params(std::move(params))
{
    // Either a layout or a fillLines callback must be given, and fill() takes fillLines when both
    // are present. The source and the print title are called later without a further test.
    Q_ASSERT(m_params.source && (m_params.layout || m_params.fillLines) && m_params.printTitle);
    setObjectName(m_params.objectName);
    setWindowTitle(m_params.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(862, 560);
    look::applyGradient(this);

    // A title in any colour but white is drawn with the white edge; a white title would merge with
    // that edge, so it is written plain.
    textOnPicture(this, QStringLiteral("imgLogo"), QStringLiteral("banner_lista.svg"), QRect(31, 12, 800, 50),
                  m_params.bannerTitle, 60, look::verdana(16, true), m_params.bannerColour,
                  m_params.bannerColour != Qt::white, m_params.bannerPictures);
    m_results = new QWidget(this);
    m_results->setGeometry(0, 70, 862, 490);
    buildResultPanel();
}

void ListWindow::buildResultPanel()
{
    instructionBanner(m_results, QStringLiteral("icoIstruzioni"), kInstructions);
    look::pictureLabel(m_results, QStringLiteral("imgLente"), QStringLiteral("lente.svg"), QRect(31, 72, 28, 28));

    m_txtTrova = new QLineEdit(m_results);
    m_txtTrova->setObjectName(QStringLiteral("txtTrova"));
    m_txtTrova->setGeometry(65, 73, 600, 26);
    m_txtTrova->setFont(look::verdana(12, true));
    m_txtTrova->installEventFilter(this);

    QPushButton *btnTrova =
        look::button(m_results, QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(681, 71, 150, 30), 10);
    connect(btnTrova, &QPushButton::clicked, this, &ListWindow::btnTrovaClick);

    m_lstRecords = new QListView(m_results);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setGeometry(31, 110, 801, 273);
    m_lstRecords->setFont(listFont());
    m_lstRecords->setUniformItemSizes(true);
    m_lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstRecords->setTextElideMode(Qt::ElideNone);
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Mouse events of an item view arrive at its viewport, so the filter for double clicks has to
    // sit there and not on the view itself.
    m_lstRecords->viewport()->installEventFilter(this);
    // The row height is measured from the list font, so the font must be set before this. Later
    // fills change only the width of the items.
    const int rowHeight = QFontMetrics(m_lstRecords->font()).height() + 2;
    m_model = new LineModel(QSize(m_params.itemWidth, rowHeight), this);
    m_lstRecords->setModel(m_model);

    // A list whose lines open nothing has no hint line; its window may put its own text there.
    if (!m_params.doubleClickHint.isEmpty()) {
        auto *lblRigo03 = new QLabel(m_params.doubleClickHint, m_results);
        lblRigo03->setObjectName(QStringLiteral("lblRigo03"));
        lblRigo03->setGeometry(31, 388, 801, 22);
        lblRigo03->setAlignment(Qt::AlignCenter);
        lblRigo03->setFont(look::verdana(10, true));
        QPalette palette = lblRigo03->palette();
        palette.setColor(QPalette::WindowText, look::kCrimson);
        lblRigo03->setPalette(palette);
    }

    QPushButton *btnChiudi =
        look::button(m_results, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(31, 430, 130, 36), 10);
    btnChiudi->setAutoDefault(false); // Enter never closes the window by itself
    connect(btnChiudi, &QPushButton::clicked, this, &ListWindow::btnChiudiClick);
    QPushButton *btnStampa =
        look::button(m_results, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(701, 430, 130, 36), 10);
    connect(btnStampa, &QPushButton::clicked, this, &ListWindow::btnStampaClick);
    // The window's own buttons run leftwards from the print button, each 150 wide with a gap of
    // 10: the print button starts at 701, the first of them at 541, the second at 381, the third
    // at 221. A fourth would start at 61 and cover the close button, which spans 31 to 161.
    QRect place = btnStampa->geometry();
    for (const ListButton &own : std::as_const(m_params.buttons)) {
        place.translate(-150 - 10, 0);
        place.setWidth(150);
        QPushButton *button = look::button(m_results, own.objectName, own.text, place, 10);
        button->setAutoDefault(false);
        // The source path is worked out at each click, not when the button is built.
        connect(button, &QPushButton::clicked, this, [this, click = own.click] { click(this, sourcePath()); });
    }
}

qsizetype ListWindow::lineCount() const
{
    return m_model->lines().size();
}

// The result comes from the line source now in the model. The next fill or the closing replaces
// that source, so ask again instead of keeping the pointer.
const RecordRows *ListWindow::lineRecords() const
{
    return m_model->lines().records();
}

// Reading first lets a cancelled read return Rejected without entering the dialog's event loop.
// When QDialog::exec() then shows the window, setVisible() finds the stored outcome and does not
// read a second time.
int ListWindow::exec()
{
    return readForOpening() ? QDialog::exec() : int(QDialog::Rejected);
}

void ListWindow::setVisible(bool visible)
{
    // Covers a window opened by show() or open() rather than exec(). One that is already visible
    // is not read again.
    if (visible && !isVisible() && !readForOpening()) return;
    QDialog::setVisible(visible);
    if (!visible) m_opening.reset();
}

// Reads at most once per opening and keeps the outcome in m_opening. Only a cancelled read
// prevents the opening; a failed one still returns true. The result is set by hand here because
// done() does not run for a window that never appeared.
bool ListWindow::readForOpening()
{
    if (!m_opening) m_opening = openingFill();
    if (*m_opening != WorkEnd::Cancelled) return true;
    m_opening.reset();
    setResult(QDialog::Rejected);
    return false;
}

WorkEnd ListWindow::openingFill()
{
    return fill(m_params.filter ? m_params.filter() : RecordFilter(), kPreparing);
}

QString ListWindow::sourcePath() const
{
    return m_params.source(parentWidget());
}

void ListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnScreen(this);
    FormShow();
}

void ListWindow::resetFind()
{
    m_lastFind.clear();
    m_txtTrova->clear();
}

void ListWindow::FormShow()
{
    resetFind();
    // A list whose fill fails shows the lines read until then and leaves the focus where it is.
    if (openingEnd() == WorkEnd::Done) m_txtTrova->setFocus();
}

WorkEnd ListWindow::fill(const RecordFilter &filter, const QString &doing)
{
    // Before the window appears the progress stands over its owner, the screen the operator sees.
    ProgressWindow progress(isVisible() ? this : parentWidget(), doing);
    LineFill result;
    // A fillLines callback delivers its list in one go: it gets neither the filter nor the
    // progress stepper, so this branch ends as Done or Failed and never as Cancelled.
    if (m_params.fillLines) {
        ListFill built = m_params.fillLines(sourcePath());
        result = {std::make_shared<StoredLines>(std::move(built.lines)), built.ok ? WorkEnd::Done : WorkEnd::Failed};
    } else {
        result = readList(sourcePath(), *m_params.layout, filter, m_params.sorted, progress.stepper());
    }
    // Lines read before a failure are still shown, while a cancelled fill leaves the model with
    // the lines it had.
    if (result.end != WorkEnd::Cancelled) m_model->setLines(result.lines, itemWidthFor(*result.lines));
    return result.end;
}

int ListWindow::itemWidthFor(const LineSource &lines) const
{
    // The window's item width, unless the font makes a line longer than that: the last column
    // (the amount, the fee, the value) must never be cut off at the right.
    if (lines.longestRow() < 0) return m_params.itemWidth;
    const QFontMetrics metrics(m_lstRecords->font());
    const int margin = m_lstRecords->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lstRecords) +
                       metrics.horizontalAdvance(QLatin1Char(' '));
    // Only the longest line is built and measured. If it takes 900 pixels, the focus margin 3 and
    // a blank 10, the margin is 13 and the items become 900 + 2 * 13 = 926 wide, unless the
    // window's own item width is larger.
    return qMax(m_params.itemWidth, metrics.horizontalAdvance(lines.line(lines.longestRow())) + 2 * margin);
}

// Gives -1 when nothing is selected; the find passes that on as its starting state and the double
// click tests for it.
int ListWindow::selectedRow() const
{
    const QModelIndexList selected = m_lstRecords->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListWindow::txtTrovaKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        findChild<QPushButton *>(QStringLiteral("btnTrova"))->setFocus();
}

// Returning true for Enter stops the key here. Otherwise the line edit would let it through to the
// dialog, which would click its default button.
bool ListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtTrova && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        txtTrovaKeyDown(key);
        // Enter only moves the focus: the find runs when the button is pressed.
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    if (watched == m_lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick && m_params.openAction) {
        // After the view has selected the line under the mouse.
        QMetaObject::invokeMethod(this, &ListWindow::lstRecordsDblClick, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void ListWindow::btnTrovaClick()
{
    if (lineCount() == 0) {
        Messages::plain(this, kEmptyList);
        return;
    }
    ProgressWindow progress(this, kFinding);
    const FindState found =
        findInList(m_model->lines(), {selectedRow(), m_lastFind}, m_txtTrova->text(), progress.stepper());
    // A cancelled find changes neither the selection nor the remembered search, so the next press
    // starts from the same state.
    if (progress.cancelled()) return;
    m_lastFind = found.LastFind;
    const QModelIndex index = m_model->index(found.selected);
    // The selection is also the memory of the search: the next press hands this row back through
    // selectedRow(). If the operator clicks another line in between, that row is handed over
    // instead.
    m_lstRecords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_lstRecords->scrollTo(index);
}

void ListWindow::btnStampaClick()
{
    printLines(m_params.printTitle());
}

void ListWindow::printLines(const QString &title, const QStringList &after)
{
    QPrinter printer(QPrinter::HighResolution);
    // A report without lines is built just for its page layout, which must be on the printer
    // before the operator sees the printer choice.
    printer.setPageLayout(listReport(title, {}).pageLayout);
    if (!Dialogs::choosePrinter(this, printer)) return;
    ProgressWindow progress(this, kPrinting);
    QStringList lines;
    const WorkEnd read = m_model->lines().collect(lines, progress.stepper());
    if (read == WorkEnd::Cancelled) return;
    // An incomplete reading is reported and nothing is printed, so a shortened list never reaches
    // the paper.
    if (read == WorkEnd::Failed) {
        Messages::archiveFailure(this);
        return;
    }
    const ReportPage report = listReport(title, lines + after);
    const int pages = Dialogs::printReport(report, printer, progress.stepper());
    // Tested before the page count, so that a print stopped by the operator brings up no error
    // box.
    if (progress.cancelled()) return;
    // The window leaves printer failures to the program's general error report: here, an error box.
    if (pages == 0 || !Dialogs::printJobDone(printer)) Messages::error(this, kPrintFailure);
}

// The records are searched again in the source by the text of the selected line, not by its row
// number. The text must be taken before close(), which empties the model. With no line selected
// the window simply closes.
void ListWindow::lstRecordsDblClick()
{
    const int row = selectedRow();
    if (row >= 0) {
        const OpenAction action = m_params.openAction ? m_params.openAction(parentWidget()) : OpenAction();
        ProgressWindow progress(this, kOpening);
        // A failure of the re-scan closes the window like a success: what was already filled stays.
        // A cancelled one leaves the list on view.
        openMatchingRecords(
            sourcePath(), *m_params.layout, m_model->lines().line(row),
            [&](qint64 position, const Record &record) {
                // The action may be an empty function, and calling an empty std::function throws.
                if (action) action(position, record);
            },
            progress.stepper());
        if (progress.cancelled()) return;
    }
    close();
}

void ListWindow::btnChiudiClick()
{
    close();
}

// The close button and Esc also end here, because QDialog turns both into a reject. The lines are
// released at this point, so a caller that needs them must read them before the window closes.
void ListWindow::done(int result)
{
    m_model->clear();
    QDialog::done(result);
}

// Completes the parameters of a list whose lines open a card on the owner, replacing any source or
// open action already set. For an owner that is not a CardScreen the cast yields null, and
// loadCardOn() receives that null.
ListWindowParams cardList(ListWindowParams params, std::function<QString(QWidget *)> source)
{
    params.source = std::move(source);
    params.openAction = [](QWidget *owner) { return loadCardOn(qobject_cast<CardScreen *>(owner)); };
    return params;
}

} // namespace velmora
