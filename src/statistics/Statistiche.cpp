/*
 * Asks for a calendar year, counts that year's register entries by month and draws the twelve
 * counts as a bar or pie chart that can be printed. Two panels of equal size share one place:
 * FormShow brings up the year panel and empties the chart, and btnApriClick swaps to the chart
 * panel once a count has succeeded. The chart held by m_chart is the shared state: opening a year
 * replaces its points, the kind buttons change its kind, and printing works on a copy of it. A
 * change to that chart is followed by refresh() so that the view shows it.
 */
#include "statistics/Statistiche.h"

#include "checks/Guida.h"
#include "kit/CardForm.h"
#include "kit/ChartView.h"
#include "kit/Dialogs.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/ProgressWindow.h"
#include "platform/Clock.h"
#include "platform/Palette.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "statistics/Copies.h"
#include "statistics/MonthlyChart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>

namespace velmora {
namespace {
const QString kTitlePrefix = QStringLiteral("Rappresentazione grafica accessi registrati nell'anno ");
const QString kReady = QStringLiteral("Grafico statistico degli accessi mensili.");
// Both panels take this size at the origin of the form's panel, so they overlap exactly and one of
// them has to be hidden.
constexpr QSize kPanel(996, 692);
} // namespace

// The order matters: the two panels must be built before the button hints are gathered, since
// these look the buttons up by name and also use m_chart, which buildChartPanel creates.
TfrmStatistiche::TfrmStatistiche(QWidget *parent) : MainScreen(parent)
{
    setObjectName(QStringLiteral("TfrmStatistiche"));
    setWindowTitle(QStringLiteral(" Velmora - Statistiche accessi mensili"));
    setWindowState(Qt::WindowMaximized);

    CardForm form(this, kPanel);
    m_panAvvio = new QWidget(form.panel());
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    m_panAvvio->setGeometry(QRect(QPoint(0, 0), kPanel));
    m_panContainer = new QWidget(form.panel());
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panContainer->setGeometry(QRect(QPoint(0, 0), kPanel));

    buildStartPanel(m_panAvvio);
    buildChartPanel(m_panContainer);
    // One hidden label per month, in monthNames() order: index 0 is memGennaio and index 11
    // memDicembre. btnApriClick relies on that order when it writes the counts by index.
    for (const QString &month : monthNames())
        m_months.append(form.hiddenLabel(QStringLiteral("mem") + month, QStringLiteral("0")));

    // The status line is moved into the chart panel, so it appears and disappears with it.
    m_panInfo = form.statusLine(QRect(20, 662, 956, 24));
    m_panInfo->setParent(m_panContainer);
    m_panInfo->setText(kReady);
    look::statusLook(m_panInfo, 12, palette::kStatusBlue);

    auto *cmdGuida =
        form.button(QStringLiteral("cmdGuida"), QStringLiteral("guida.svg"), QRect(946, 8, 30, 30),
                    QStringLiteral("Visualizza la pagina della guida sensibile al contesto."), m_panContainer);
    connect(cmdGuida, &PictureButton::clicked, this, [this] { openGuida(this, help::HelpTopic::Statistiche); });
    QList<QPair<QWidget *, QString>> hints;
    const QPair<const char *, const char *> kHints[] = {
        {"btnBarre", "Visualizza le statistiche degli accessi sotto forma di grafico a barre tridimensionali."},
        {"btnTorta", "Visualizza le statistiche degli accessi sotto forma di grafico a torta tridimensionale."},
        {"btnStampa", "Stampa il grafico corrente."},
        {"btnEsci", "Esci da questo ambiente di lavoro."},
    };
    // Each name must match a button made in buildChartPanel; a name changed there alone would put
    // a null button in this list. The hints go through UTF-8, while the names are plain Latin-1.
    for (const auto &[name, hint] : kHints)
        hints.append({m_panContainer->findChild<QPushButton *>(QString::fromLatin1(name)), QString::fromUtf8(hint)});
    form.finish();
    fields::statusHints(m_panInfo, hints, {m_panAvvio, m_panContainer, m_chart});
}

void TfrmStatistiche::buildStartPanel(QWidget *panel)
{
    look::pictureLabel(panel, QStringLiteral("imgTitolo"), QStringLiteral("titolo_statistiche.svg"),
                       QRect(98, 60, 800, 100));
    auto *lblApri = new QLabel(QStringLiteral("Indicare l'anno solare e premere Apri."), panel);
    lblApri->setObjectName(QStringLiteral("lblApri"));
    lblApri->setGeometry(98, 220, 800, 30);
    lblApri->setAlignment(Qt::AlignCenter);
    lblApri->setFont(look::verdana(12, true));
    lblApri->setStyleSheet(look::Style().text(look::kDarkBlue).sheet());

    m_txtAnno = new QLineEdit(panel);
    m_txtAnno->setObjectName(QStringLiteral("txtAnno"));
    m_txtAnno->setGeometry(388, 270, 220, 64);
    m_txtAnno->setFont(look::verdana(28, true));
    m_txtAnno->setAlignment(Qt::AlignCenter);

    QPushButton *btnApri =
        look::button(panel, QStringLiteral("btnApri"), QStringLiteral("Apri"), QRect(423, 356, 150, 40), 11);
    // With auto-default on, Enter clicks this button while it has the focus, so a year can be
    // typed and opened from the keyboard alone.
    btnApri->setAutoDefault(true);
    fields::yearField(m_txtAnno);
    fields::enterMovesTo(m_txtAnno, btnApri);
    connect(btnApri, &QPushButton::clicked, this, &TfrmStatistiche::btnApriClick);

    auto *imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), panel);
    imgGuida->setGeometry(6, 656, 30, 30);
    connect(imgGuida, &PictureButton::clicked, this, [this] { openGuida(this, help::HelpTopic::Statistiche); });
    auto *imgEsci = new PictureButton(QStringLiteral("imgEsci"), QStringLiteral("esci.svg"), panel);
    imgEsci->setGeometry(960, 656, 30, 30);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmStatistiche::btnEsciClick);
}

void TfrmStatistiche::buildChartPanel(QWidget *panel)
{
    m_lblTitolo = new QLabel(kTitlePrefix, panel);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setGeometry(20, 4, 916, 40);
    m_lblTitolo->setAlignment(Qt::AlignCenter);
    m_lblTitolo->setFont(look::verdana(20, true));
    m_lblTitolo->setStyleSheet(look::Style().text(palette::kSlateBlue).sheet());
    const QPair<const char *, const char *> kLines[] = {
        {"lblRigo04", "Il presente grafico statistico mostra gli accessi al poligono totalizzati in ciascun mese "
                      "dell'anno in base agli ingressi dei tiratori registrati."},
        {"lblRigo05", "Servirsi dei pulsanti in calce per visualizzare il tipo di grafico desiderato e per mandarlo "
                      "in stampa."},
    };
    // The two lines sit at y 46 and 66, each 20 high, so the second ends at 86, just above the
    // chart frame at 90.
    int y = 46;
    for (const auto &[name, line] : kLines) {
        auto *label = new QLabel(QString::fromUtf8(line), panel);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(20, y, 956, 20);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(look::verdana(9, true));
        label->setStyleSheet(look::Style().text(look::kDarkBlue).sheet());
        y += 20;
    }

    auto *frame = new QWidget(panel);
    frame->setObjectName(QStringLiteral("panGrafico"));
    frame->setGeometry(20, 90, 956, 516);
    frame->setStyleSheet(look::Style()
                             .background(Qt::white)
                             .border(look::kBoxBorder)
                             .add(QStringLiteral("border-radius: 6px;"))
                             .sheet(QStringLiteral("#panGrafico")));
    m_chart = new ChartView(frame);
    m_chart->setObjectName(QStringLiteral("ChartStats"));
    // Leaves 6 pixels free on each side for the border and the rounded corners: the frame of 956
    // by 516 holds a chart of 944 by 504.
    m_chart->setGeometry(frame->rect().adjusted(6, 6, -6, -6));
    // chart() gives access to the chart inside the view, so this assignment replaces its settings
    // in place. The points come later, from btnApriClick.
    m_chart->chart() = monthlyChart();

    const QPair<const char *, const char *> kButtons[] = {
        {"btnTorta", "Visualizza grafico a torta"},
        {"btnBarre", "Visualizza grafico a barre"},
        {"btnStampa", "Stampa grafico"},
    };
    // Buttons 240 wide with a gap of 12 start at 20, 272 and 524; the last ends at 764, clear of
    // "Esci", which starts at 836 and ends at 976, level with the frame's right edge.
    int x = 20;
    for (const auto &[name, caption] : kButtons) {
        look::button(panel, QString::fromLatin1(name), QString::fromUtf8(caption), QRect(x, 618, 240, 36), 10);
        x += 252;
    }
    QPushButton *btnEsci =
        look::button(panel, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QRect(836, 618, 140, 36), 10);
    connect(panel->findChild<QPushButton *>(QStringLiteral("btnTorta")), &QPushButton::clicked, this,
            &TfrmStatistiche::btnTortaClick);
    connect(panel->findChild<QPushButton *>(QStringLiteral("btnBarre")), &QPushButton::clicked, this,
            &TfrmStatistiche::btnBarreClick);
    connect(panel->findChild<QPushButton *>(QStringLiteral("btnStampa")), &QPushButton::clicked, this,
            &TfrmStatistiche::btnStampaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmStatistiche::btnEsciClick);
}

void TfrmStatistiche::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. It must not reset the screen, or the chart on view would be lost.
    if (!event->spontaneous()) FormShow();
}

// Puts the screen back to its starting state each time the program shows it: this year proposed,
// no points, year panel in front.
void TfrmStatistiche::FormShow()
{
    m_txtAnno->setText(formatYear(Clock::today()));
    // The series is emptied; the kind of chart stays as last chosen.
    m_chart->chart().points.clear();
    m_chart->refresh();
    m_panAvvio->show();
    m_panContainer->hide();
    m_txtAnno->setFocus(Qt::OtherFocusReason);
}

// Everything that can stop the opening comes before the first change to the chart panel, so a
// refused year or a failed count leaves title, labels and chart as they were.
void TfrmStatistiche::btnApriClick()
{
    const QString year = m_txtAnno->text();
    // No file name means that the text is not a usable year; the focus goes back to the field so
    // it can be corrected.
    const std::optional<QString> fileName = registerFileName(year);
    if (!fileName) {
        Messages::warning(this, yearDigitsMessage());
        m_txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The progress window is local and lasts until this method returns; the count reports to it
    // through the stepper.
    ProgressWindow progress(this, QStringLiteral("Conteggio degli accessi in corso..."));
    const MonthCounts counts = countMonths(ArchivePath(*fileName), year, progress.stepper());
    // A register that cannot be read, or a count cancelled, leaves the year panel on view, without
    // a message.
    if (!counts.ok) return;
    m_lblTitolo->setText(kTitlePrefix + year);
    // The loop depends on twelve labels and twelve counts, both with January at index 0.
    for (int i = 0; i < 12; ++i)
        m_months.at(i)->setText(QString::number(counts.months.at(i)));
    m_chart->chart().points = monthPoints(counts);
    m_chart->refresh();
    m_panAvvio->hide();
    m_panContainer->show();
}

// Changes the kind alone, so the points already counted are redrawn without reading the register
// again.
void TfrmStatistiche::setKind(Chart::Kind kind)
{
    m_chart->chart().kind = kind;
    m_chart->refresh();
}

void TfrmStatistiche::btnTortaClick()
{
    setKind(Chart::Kind::Pie);
}

void TfrmStatistiche::btnBarreClick()
{
    setKind(Chart::Kind::Bars);
}

// Goes through confirmation, number of copies and choice of printer, and giving up at any of them
// ends the method with nothing printed. The copies are then sent as separate jobs.
void TfrmStatistiche::btnStampaClick()
{
    if (!Messages::confirm(this, QStringLiteral("Si vuole stampare il presente grafico statistico?"))) return;
    const std::optional<QString> answer = Dialogs::inputText(this, QStringLiteral("Numero copie da stampare"),
                                                             QStringLiteral("Copie:"), QStringLiteral("1"));
    // No answer means the question was dismissed, which is not an error and gets no message,
    // unlike a number out of range.
    if (!answer) return;
    const std::optional<int> copies = copiesFromAnswer(*answer);
    if (!copies) {
        Messages::warning(this, kCopiesOutOfRange);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // Hands the number typed to the printer dialog, where it can still be changed; the value read
    // back afterwards is the one that counts.
    printer.setCopyCount(*copies);
    if (!Dialogs::choosePrinter(this, printer)) return;
    // One print of its own per copy chosen in the dialog, each of one copy.
    const int chosen = qMax(1, printer.copyCount());
    // The loop below does the repeating, so the printer must go back to one copy. With 3 left
    // here, three jobs of three copies would give nine pages instead of three.
    printer.setCopyCount(1);
    // Set again because the dialog may have changed the orientation.
    printer.setPageOrientation(QPageLayout::Landscape);
    // A copy, so that painting for the printer cannot alter the chart on the screen.
    Chart chart = m_chart->chart();
    for (int copy = 0; copy < chosen; ++copy) {
        // A new painter for each pass: ending it closes the job, and beginning again on the same
        // printer opens the next one.
        QPainter painter;
        if (!Dialogs::beginPrintJob(painter, printer)) {
            // A failure gives up the remaining copies; those already sent are not taken back.
            Messages::error(this, kPrintFailure);
            return;
        }
        // The page starts at 0,0 because the painter's origin is already the corner of the
        // printable area; using the rectangle's own offset would count the margins twice.
        const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
        chart.paintPage(painter, page, printer.resolution());
        // The job has to be ended before its outcome is asked for below.
        painter.end();
        if (!Dialogs::printJobDone(printer)) {
            Messages::error(this, kPrintFailure);
            return;
        }
    }
}

void TfrmStatistiche::btnEsciClick()
{
    close();
}

} // namespace velmora
