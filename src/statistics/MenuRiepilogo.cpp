/*
 * Builds the screen that asks for a year, a shooter filter and an interval, and turns the answers
 * into a summary request. The typed year is copied into both date groups, so start and end fall in
 * the same year. Pressing the button shows the waiting label, and the click that follows runs the
 * checks one after another: the year, the four lists, the two dates, their order. The first check
 * that fails goes through refuse() and ends the click; when all pass, the summary is opened with
 * the dates already parsed.
 */
#include "statistics/MenuRiepilogo.h"

#include "checks/Guida.h"
#include "kit/CardForm.h"
#include "kit/GroupBox.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "statistics/MonthlyChart.h"
#include "statistics/Riepilogo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace velmora {
namespace {
const QString kBreak = QStringLiteral("\n\r\n\r");
const QString kValidDate = QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");
const QString kValidInterval =
    QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido.");
const QString kNotAccessible = QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");

// Pads with a zero, 7 giving "07". The day lists and the month part of chosenDate() both use it,
// which keeps the composed date in the dd/mm/yyyy form.
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
} // namespace

TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget *parent) : MainScreen(parent)
{
    setObjectName(QStringLiteral("TfrmMenuRiepilogo"));
    setWindowTitle(QStringLiteral(" Velmora - Riepilogo Accessi"));
    setWindowState(Qt::WindowMaximized);

    CardForm form(this);
    QWidget *panel = form.panel();
    form.picture(QStringLiteral("imgTitolo"), QStringLiteral("titolo_riepilogo.svg"), QRect(98, 10, 800, 120));
    look::textLabel(panel, QStringLiteral("lblCampo01"),
                    QStringLiteral("Indicare l'anno solare di interesse e il cognome e nome del tiratore."),
                    QRect(98, 146, 800, 24), look::verdana(11, true), look::kDarkBlue, Qt::AlignCenter);

    form.box(QRect(98, 180, 800, 150), QStringLiteral("panDati"));
    look::textLabel(panel, QStringLiteral("titAnno"), QStringLiteral("Anno:"), QRect(130, 196, 80, 32),
                    look::verdana(12, true), look::kCaptionBrown);
    m_txtAnno = new QLineEdit(panel);
    m_txtAnno->setObjectName(QStringLiteral("txtAnno"));
    m_txtAnno->setGeometry(214, 196, 110, 32);
    m_txtAnno->setFont(look::verdana(14, true));
    m_txtAnno->setAlignment(Qt::AlignCenter);
    fields::yearField(m_txtAnno);
    fields::frameHighlight(m_txtAnno, QStringLiteral("Anno"));

    look::textLabel(panel, QStringLiteral("titTipologia"), QStringLiteral("Tiratore:"), QRect(352, 196, 110, 32),
                    look::verdana(12, true), look::kCaptionBrown);
    m_shooterName = new QLineEdit(panel);
    m_shooterName->setObjectName(QStringLiteral("txtTipologia"));
    m_shooterName->setGeometry(466, 196, 400, 32);
    m_shooterName->setFont(look::verdana(12, true));
    m_shooterName->setMaxLength(30);
    fields::frameHighlight(m_shooterName, QStringLiteral("Tipologia"));
    QLabel *lblCampo02 = look::textLabel(
        panel, QStringLiteral("lblCampo02"),
        QStringLiteral("Per ottenere il riepilogo di tutti gli ingressi a prescindere dal tiratore, lasciare in "
                       "bianco il relativo campo."),
        QRect(130, 244, 736, 44), look::verdana(9, true), look::kDarkBlue, Qt::AlignCenter);
    lblCampo02->setWordWrap(true);

    look::textLabel(panel, QStringLiteral("lblCampo03"),
                    QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare."),
                    QRect(98, 344, 800, 24), look::verdana(11, true), look::kDarkBlue, Qt::AlignCenter);
    m_start = buildDateGroup(form, QStringLiteral("Inizio"), QStringLiteral(" Data inizio intervallo: "),
                             QRect(98, 378, 390, 150));
    m_end = buildDateGroup(form, QStringLiteral("Fine"), QStringLiteral(" Data fine intervallo: "),
                           QRect(508, 378, 390, 150));

    m_lblAttendere = look::textLabel(
        panel, QStringLiteral("lblAttendere"), QStringLiteral("Caricamento riepilogo in corso. Attendere..."),
        QRect(98, 546, 800, 28), look::verdana(12, true), look::kDarkCyan, Qt::AlignCenter);
    m_lblAttendere->hide();

    QPushButton *btnEsci =
        look::button(panel, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QRect(98, 590, 160, 40), 11);
    btnEsci->setAutoDefault(false);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnEsciClick);
    m_btnVisualizza = look::button(panel, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza riepilogo"),
                                   QRect(678, 590, 220, 40), 11);
    m_btnVisualizza->setAutoDefault(true);
    // Qt emits pressed before clicked, so the waiting label is on screen before the click handler
    // starts its work.
    connect(m_btnVisualizza, &QPushButton::pressed, this, &TfrmMenuRiepilogo::btnVisualizzaMouseDown);
    connect(m_btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnVisualizzaClick);

    // Enter (and Tab) from the year through the filter and the four combos to the button.
    fields::enterChain({m_txtAnno, m_shooterName, m_start.day, m_start.month, m_end.day, m_end.month});
    // The chain above ends at the last combo, so the step to the button is added here, and the tab
    // order then goes on to the exit button.
    fields::enterMovesTo(m_end.month, m_btnVisualizza);
    QWidget::setTabOrder(m_end.month, m_btnVisualizza);
    QWidget::setTabOrder(m_btnVisualizza, btnEsci);
    // Connected before the screen is first shown, so the year set by FormShow() reaches both
    // labels too. The labels are what chosenDate() reads, not the year field itself.
    connect(m_txtAnno, &QLineEdit::textChanged, this, [this](const QString &year) {
        m_start.year->setText(trimControl(year));
        m_end.year->setText(trimControl(year));
    });

    auto *imgGuida = form.button(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), QRect(6, 656, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, [this] { openGuida(this, help::HelpTopic::Riepilogo); });
}

TfrmMenuRiepilogo::DateGroup TfrmMenuRiepilogo::buildDateGroup(CardForm &form, const QString &which,
                                                               const QString &title, const QRect &geometry)
{
    // The widgets below are children of the group box: their coordinates count from its corner,
    // not the panel's, and Qt deletes them with it. The returned DateGroup only points at them.
    QGroupBox *group = look::groupBox(form.panel(), QStringLiteral("grpData") + which, title, geometry);
    DateGroup dates;
    look::textLabel(group, QStringLiteral("titGiorno") + which, QStringLiteral("Giorno:"), QRect(20, 34, 100, 22),
                    look::verdana(10, true), look::kCaptionBrown);
    dates.day = new QComboBox(group);
    dates.day->setObjectName(QStringLiteral("txtGiorno") + which);
    dates.day->setGeometry(20, 58, 80, 30);
    // Every month offers 31 days. A choice such as 31 Febbraio is therefore possible here and is
    // left to the date check of the click.
    for (int day = 1; day <= 31; ++day)
        dates.day->addItem(twoDigits(day));
    look::textLabel(group, QStringLiteral("titMese") + which, QStringLiteral("Mese:"), QRect(124, 34, 140, 22),
                    look::verdana(10, true), look::kCaptionBrown);
    dates.month = new QComboBox(group);
    dates.month->setObjectName(QStringLiteral("txtMese") + which);
    dates.month->setGeometry(124, 58, 150, 30);
    dates.month->addItems(monthNames());
    for (QComboBox *combo : {dates.day, dates.month}) {
        combo->setFont(look::verdana(11, true));
        combo->setMaxVisibleItems(12);
        fields::pickListKeys(combo);
        // Drops the leading "txt" of the object name, so "txtGiornoInizio" is passed as
        // "GiornoInizio". A combo named without a three-letter prefix would lose part of its name.
        fields::frameHighlight(combo, combo->objectName().mid(3));
    }
    dates.year = look::textLabel(group, QStringLiteral("lblAnno") + which, QString(), QRect(290, 50, 90, 44),
                                 look::verdana(20, true), look::kDarkBlue, Qt::AlignCenter);
    return dates;
}

void TfrmMenuRiepilogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Resetting on those would wipe the dates already chosen.
    if (!event->spontaneous()) FormShow();
}

void TfrmMenuRiepilogo::FormShow()
{
    // With index -1 a combo shows no item and its text is empty, which is how the click recognises
    // a list nobody has chosen from. The first day or month is thus never taken by default.
    for (QComboBox *combo : {m_start.day, m_start.month, m_end.day, m_end.month})
        combo->setCurrentIndex(-1);
    m_txtAnno->setText(formatYear(Clock::today()));
    m_shooterName->setFocus(Qt::OtherFocusReason);
}

void TfrmMenuRiepilogo::btnVisualizzaMouseDown()
{
    m_lblAttendere->show();
    // Paints at once. A plain update would wait for the event loop, which does not run again until
    // the handlers have returned.
    m_lblAttendere->repaint();
}

void TfrmMenuRiepilogo::refuse(bool warning, const QString &text, QWidget *focus)
{
    // The press has already shown the waiting label, so each refusal takes it down before the
    // message appears. The focus moves after the message call, and a null `focus` leaves it where
    // it is.
    m_lblAttendere->hide();
    if (warning)
        Messages::warning(this, text);
    else
        Messages::plain(this, text);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

QString TfrmMenuRiepilogo::chosenDate(const DateGroup &group)
{
    // The position in monthNames() counts from 0, hence the 1 added: day "05", "Marzo" at position
    // 2 and year "2024" give "05/03/2024". Without a chosen month the position is -1 and the month
    // reads "00", so the lists are checked before this is called.
    return trimControl(group.day->currentText()) + QLatin1Char('/') +
           twoDigits(int(monthNames().indexOf(group.month->currentText())) + 1) + QLatin1Char('/') +
           trimControl(group.year->text());
}

void TfrmMenuRiepilogo::btnVisualizzaClick()
{
    const QString year = m_txtAnno->text();
    // Comes first because both dates take their year from this same field; a bad year would
    // otherwise be reported as a date that does not exist.
    if (!registerFileName(year)) return refuse(true, yearDigitsMessage(), m_txtAnno);
    const struct
    {
        QComboBox *combo;
        const char *text;
    } kRequired[] = {
        {m_start.day, "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."},
        {m_start.month, "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."},
        {m_end.day, "Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata."},
        {m_end.month, "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."},
    };
    // Follows the order of the table, so with several lists empty only the first is reported and
    // receives the focus.
    for (const auto &[combo, text] : kRequired)
        if (trimControl(combo->currentText()).isEmpty()) return refuse(true, QString::fromUtf8(text), combo);
    const QString startText = chosenDate(m_start);
    const std::optional<QDate> start = parseDate(startText);
    if (!start)
        return refuse(false,
                      QStringLiteral("Attenzione: la data ") + startText +
                          QStringLiteral(" di inizio intervallo non esiste.") + kBreak + kValidDate,
                      m_start.day);
    const QString endText = chosenDate(m_end);
    const std::optional<QDate> end = parseDate(endText);
    if (!end)
        return refuse(false,
                      QStringLiteral("Attenzione: la data ") + endText +
                          QStringLiteral(" di fine intervallo non esiste.") + kBreak + kValidDate,
                      m_end.day);
    // Equal dates pass and ask for a single day. The texts are quoted as composed, while the
    // comparison uses the parsed dates.
    if (*start > *end)
        return refuse(false,
                      QStringLiteral("Attenzione: la data di fine intervallo (") + endText +
                          QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") + startText +
                          QStringLiteral(").") + kBreak + kValidInterval,
                      nullptr);

    // The filter goes on exactly as typed, blanks included; SummaryFilter does its own trimming
    // for the blank test and the label. The waiting label stays up until this call returns,
    // whatever the result.
    const bool read = openRiepilogo(this, {year, {*start, *end, m_shooterName->text()}});
    m_lblAttendere->hide();
    if (!read) Messages::plain(this, kNotAccessible);
}

void TfrmMenuRiepilogo::btnEsciClick()
{
    close();
}

} // namespace velmora
