/*
 * Shows the register entries that match a summary request in a maximised list window, with their
 * number and interval under the list, and prints them. openRiepilogo runs the window modally and
 * turns its failure signal into a return value. openingFill reads the register and then sets the
 * labels; FormShow looks at how that opening ended and either gives the focus to the find field or
 * signals and closes. Printing takes its heading and totals from the text of those labels, so they
 * are state as well as display.
 */
#include "statistics/Riepilogo.h"

#include "checks/Guida.h"
#include "kit/CardForm.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "lists/ListCatalogue.h"
#include "platform/Palette.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace velmora {
namespace {
const QString kSeparator = QStringLiteral("- - - - - - - - - - - - - - - -");

// The register of the year asked; empty, and so unreadable, for a year that names none.
std::function<QString(QWidget *)> registerOf(const QString &year)
{
    // The path is worked out once and copied into the callable, so later calls return the same
    // register and ignore their widget argument.
    const std::optional<QString> fileName = registerFileName(year);
    return [path = fileName ? ArchivePath(*fileName) : QString()](QWidget *) { return path; };
}

// A caption in dark blue, or the value it introduces, a point larger, in dark red.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, bool value)
{
    return look::textLabel(parent, name, text, geometry, look::verdana(value ? 11 : 10, true),
                           value ? palette::kDarkRed : look::kDarkBlue);
}
} // namespace

// The year is used up here, in choosing the source; the window keeps just the interval and the
// shooter filter, which openingFill needs.
TfrmRiepilogo::TfrmRiepilogo(QWidget *owner, const RiepilogoRequest &request)
    : ListWindow(owner,
                 {
                     .objectName = QStringLiteral("TfrmRiepilogo"),
                     .caption = QStringLiteral(" Velmora - Riepilogo Accessi"),
                     .bannerTitle = QStringLiteral("RIEPILOGO ACCESSI"),
                     .bannerPictures = {QStringLiteral("statistiche.svg")},
                     .layout = &accessListLayout(),
                     .source = registerOf(request.year),
                     .sorted = false,
                     .itemWidth = 1400,
                     .printTitle = [] { return QString(); },
                     .doubleClickHint = QString(),
                 }),
      m_request(request.summary)
{
    arrange();
}

void TfrmRiepilogo::arrange()
{
    // The list window's controls, laid out on a maximised window of its own: the filter above the
    // list, the interval and the total under it, "Esci" and the print at the bottom.
    setMinimumSize(0, 0);
    // Lifts any size limit set before, so that the maximised state below can fill the screen.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    CardForm form(this, QSize(862, 640));
    QWidget *panel = form.panel();
    // The logo is looked up from the window, then handed to the new panel, whose coordinates the
    // following move uses.
    findChild<QLabel *>(QStringLiteral("imgLogo"))->setParent(panel);
    panel->findChild<QLabel *>(QStringLiteral("imgLogo"))->move(31, 4);
    resultPanel()->setParent(panel);
    resultPanel()->move(0, 112);
    resultPanel()->setObjectName(QStringLiteral("panContainer"));

    caption(panel, QStringLiteral("lblTipologia"), QStringLiteral("Tiratore:"), QRect(31, 66, 110, 36), false);
    // The dashes stay on view when the summary has no shooter label, and are then what the print
    // shows after its heading.
    m_shooter = caption(panel, QStringLiteral("titTipologia"), QStringLiteral("- - -"), QRect(141, 66, 690, 36), true);

    QWidget *results = resultPanel();
    caption(results, QStringLiteral("infIntervallo"), QStringLiteral("Intervallo selezionato:"),
            QRect(31, 390, 200, 26), false);
    m_lblIntervallo = caption(results, QStringLiteral("lblIntervallo"), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"),
                              QRect(231, 390, 360, 26), true);
    caption(results, QStringLiteral("infTotKmPercorsi"), QStringLiteral("Totale accessi:"), QRect(611, 390, 140, 26),
            false);
    m_accessTotal = caption(results, QStringLiteral("lblTotCosti"), QStringLiteral("0"), QRect(751, 390, 80, 26), true);

    // The button is found by its earlier name and renamed at once; lookups made after this must
    // ask for btnEsci.
    auto *btnEsci = results->findChild<QPushButton *>(QStringLiteral("btnChiudi"));
    btnEsci->setObjectName(QStringLiteral("btnEsci"));
    btnEsci->setText(QStringLiteral("Esci"));
    auto *btnStampa = results->findChild<QPushButton *>(QStringLiteral("btnStampa"));
    btnStampa->setText(QStringLiteral("Stampa riepilogo"));
    btnStampa->setGeometry(641, 430, 190, 36);
    auto *imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), results);
    imgGuida->setGeometry(416, 433, 30, 30);
    connect(imgGuida, &PictureButton::clicked, this, [this] { openGuida(this, help::HelpTopic::Riepilogo); });
}

WorkEnd TfrmRiepilogo::openingFill()
{
    // An interval with a missing or impossible date ends the opening as failed before the register
    // is touched.
    if (!m_request.start.isValid() || !m_request.end.isValid()) return WorkEnd::Failed;
    const SummaryFilter summary(m_request);
    const WorkEnd end = fill(summary.filter(), QStringLiteral("Preparazione del riepilogo in corso..."));
    // The labels are written after a complete fill alone, so a failed or interrupted one leaves
    // the starting texts in place.
    if (end != WorkEnd::Done) return end;
    if (!summary.shooterLabel().isEmpty()) m_shooter->setText(summary.shooterLabel());
    m_accessTotal->setText(QString::number(lineCount()));
    m_lblIntervallo->setText(summaryInterval(m_request.start, m_request.end));
    return end;
}

void TfrmRiepilogo::FormShow()
{
    resetFind();
    if (openingEnd() != WorkEnd::Done) {
        emit fillFailed();
        // The rejection is queued because the window is still being shown: it runs when control is
        // back in the event loop. The signal above goes out first, so openRiepilogo has its flag
        // set before exec() returns.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    txtTrova()->setFocus();
}

void TfrmRiepilogo::txtTrovaKeyDown(QKeyEvent *)
{
    // Enter in the find field does nothing here: the find runs on "Trova".
}

void TfrmRiepilogo::btnStampaClick()
{
    if (lineCount() == 0) {
        Messages::warning(
            this, QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        return;
    }
    if (!Messages::confirm(this, QStringLiteral("Si vuole stampare il presente riepilogo?"))) return;
    // The list goes out with the texts now in the labels, the three extra lines being a separator,
    // the interval and the total.
    printLines(QStringLiteral("Accessi al poligono effettuati da ") + trimControl(m_shooter->text()),
               {kSeparator, QStringLiteral("INTERVALLO SELEZIONATO:    ") + trimControl(m_lblIntervallo->text()),
                QStringLiteral("TOTALE ACCESSI:            ") + trimControl(m_accessTotal->text())});
}

bool openRiepilogo(QWidget *owner, const RiepilogoRequest &request)
{
    // Declared before the window, so the flag outlives the connection that writes to it by
    // reference. Any opening end other than Done sets it, and the caller then gets false.
    bool failed = false;
    TfrmRiepilogo window(owner, request);
    QObject::connect(&window, &TfrmRiepilogo::fillFailed, &window, [&failed] { failed = true; });
    window.exec();
    return !failed;
}

} // namespace velmora
