/*
 * Asks for a kind of document and a number of days, lists the cards whose document falls due and
 * prints reminder letters for them. openInScadenza runs the dialog, takes its choices as a
 * ReminderRequest and hands that to remindersList, which describes the list window. From there on
 * the request is what ties things together: the title, the lines and both letter buttons hold a
 * copy of it, and the cards are read from the archive whenever lines or letters are wanted.
 */
#include "shooters/InScadenza.h"

#include "desk/OfficeSettings.h"
#include "desk/ReminderLetters.h"
#include "kit/GroupBox.h"
#include "kit/ListBanner.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/OpenActions.h"
#include "kit/PrintWindow.h"
#include "platform/Clock.h"
#include "records/Archive.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {
namespace {
struct DocumentChoice
{
    desk::Document document;
    const char *control;
};

// The order of the rows is the order of the radio buttons from top to bottom. Any document passed
// as the preselected one must have a row, since the constructor looks its button up without a
// check.
constexpr DocumentChoice kDocuments[] = {
    {desk::Document::Tessera, "optTessera"},
    {desk::Document::Certificato, "optCertificato"},
    {desk::Document::Porto, "optPorto"},
};
} // namespace

TfrmInScadenza::TfrmInScadenza(QWidget *owner, std::optional<desk::Document> first, int horizonSetting)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_documents(new QButtonGroup(this)), m_cboGiorni(new QComboBox(this))
{
    setObjectName(QStringLiteral("TfrmInScadenza"));
    setWindowTitle(QStringLiteral(" Documenti in scadenza"));
    setFixedSize(480, 330);
    look::applyGradient(this);

    textOnPicture(this, QStringLiteral("imgLogo"), QStringLiteral("banner_lista.svg"), QRect(12, 10, 456, 50),
                  QStringLiteral("DOCUMENTI IN SCADENZA"), 24, look::verdana(13, true), Qt::white, false,
                  {QStringLiteral("in_scadenza.svg")});

    QGroupBox *grpDocumento =
        look::groupBox(this, QStringLiteral("grpDocumento"), QStringLiteral("Documento"), QRect(12, 70, 240, 150));
    for (int i = 0; i < int(std::size(kDocuments)); ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(desk::wordsOf(kDocuments[i].document).subject), grpDocumento);
        option->setObjectName(QString::fromLatin1(kDocuments[i].control));
        // The buttons start 36 pixels apart, at 36, 72 and 108; the last ends at 136, inside the
        // group box's height of 150. A fourth would end at 172 and needs a taller box.
        option->setGeometry(20, 36 + i * 36, 210, 28);
        option->setFont(look::verdana(11, true));
        // The enum value doubles as the button id, so request() can turn checkedId() straight back
        // into a Document.
        m_documents->addButton(option, int(kDocuments[i].document));
    }
    // One button has to be checked from the start: with none checked, checkedId() gives -1, which
    // is no document for request() to return.
    m_documents->button(int(first.value_or(desk::Document::Tessera)))->setChecked(true);

    QGroupBox *grpGiorni =
        look::groupBox(this, QStringLiteral("grpGiorni"), QStringLiteral("Scadenza entro"), QRect(264, 70, 204, 150));
    // The combo box was created as a child of the dialog. It moves into the group box before
    // setGeometry, so that its coordinates count from the group box.
    m_cboGiorni->setParent(grpGiorni);
    m_cboGiorni->setObjectName(QStringLiteral("cboGiorni"));
    m_cboGiorni->setGeometry(20, 40, 164, 32);
    m_cboGiorni->setFont(look::verdana(11, true));
    for (int horizon : desk::reminderHorizons(horizonSetting))
        m_cboGiorni->addItem(desk::dayCount(horizon), horizon);
    // findData gives -1 when the setting is not among the entries; qMax then picks the first
    // entry, where -1 would leave the box with no selection and request() with 0 days.
    m_cboGiorni->setCurrentIndex(qMax(0, m_cboGiorni->findData(horizonSetting)));
    auto *lblScaduti = look::textLabel(grpGiorni, QStringLiteral("lblScaduti"),
                                       QStringLiteral("e scaduti da non più di altrettanti giorni"),
                                       QRect(20, 80, 170, 56), look::verdana(9), look::kDarkBlue);
    lblScaduti->setWordWrap(true);

    auto *btnChiudi =
        look::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(12, 276, 130, 36), 10);
    // A push button in a dialog is otherwise auto-default and would answer Enter while it has the
    // focus; this way Enter goes to btnVisualizza.
    btnChiudi->setAutoDefault(false);
    auto *btnVisualizza =
        look::button(this, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza"), QRect(338, 276, 130, 36), 10);
    btnVisualizza->setDefault(true);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInScadenza::btnChiudiClick);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmInScadenza::btnVisualizzaClick);
}

void TfrmInScadenza::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
}

// The days come from the item's data, not from its text, so the wording of the entries can change
// freely.
desk::ReminderRequest TfrmInScadenza::request() const
{
    return {desk::Document(m_documents->checkedId()), m_cboGiorni->currentData().toInt()};
}

void TfrmInScadenza::btnVisualizzaClick()
{
    accept();
}

void TfrmInScadenza::btnChiudiClick()
{
    reject();
}

namespace {
const QString kNoLetters = QStringLiteral("Stampa delle lettere non applicabile: la lista non contiene nessuna voce.");

// One letter per card the list shows, read again from the archive at the click.
void printLetters(ListWindow *window, const QString &source, const desk::ReminderRequest &request, bool preview)
{
    // The date is read once for both the selection and the letters, so a print begun just before
    // midnight does not mix two days.
    const QDate today = Clock::today();
    const desk::Reminders reminders = desk::dueReminders(source, request, today);
    // The failure is tested before the empty list, so that an archive that could not be read is
    // not reported as having no letters to print.
    if (!reminders.ok) {
        Messages::archiveFailure(window);
        return;
    }
    if (reminders.due.isEmpty()) {
        Messages::plain(window, kNoLetters);
        return;
    }
    const ReportPage letters =
        desk::reminderLetters(reminders.due, request.document, currentSettings(), today, desk::reminderTemplate());
    if (!printReport(window, letters, preview)) Messages::error(window, kPrintFailure);
}
} // namespace

// The lambdas capture the request by value because they live on in the returned parameters, after
// the reference passed in here may be gone.
ListWindowParams remindersList(const desk::ReminderRequest &request)
{
    const QString plural = desk::documentPlural(request.document);
    return cardList({
                        .objectName = QStringLiteral("TfrmElencoInScadenza"),
                        .caption = QStringLiteral(" Riepilogo ") + plural + QStringLiteral(" in scadenza"),
                        .bannerTitle = plural.toUpper() + QStringLiteral(" IN SCADENZA ENTRO ") +
                                       desk::dayCount(request.horizonDays).toUpper(),
                        .bannerColour = look::kExpiredRed,
                        .bannerPictures = {QStringLiteral("in_scadenza.svg")},
                        .layout = &desk::reminderLayout(request.document),
                        .printTitle = [request] { return desk::reminderTitle(request); },
                        .fillLines =
                            [request](const QString &source) {
                                // Each filling works out the reminders again with the date of that
                                // moment. The ok flag travels with the lines, so that a failed
                                // read can be told from a list with no entries.
                                const desk::Reminders reminders = desk::dueReminders(source, request, Clock::today());
                                return ListFill{desk::reminderLines(reminders, request.document), reminders.ok};
                            },
                        .buttons = {{QStringLiteral("btnLettere"), QStringLiteral("Lettere"),
                                     [request](ListWindow *window, const QString &source) {
                                         printLetters(window, source, request, false);
                                     }},
                                    {QStringLiteral("btnAnteprimaLettere"), QStringLiteral("Anteprima lettere"),
                                     [request](ListWindow *window, const QString &source) {
                                         printLetters(window, source, request, true);
                                     }}},
                    },
                    programArchive(kShooterArchive));
}

void openInScadenza(QWidget *owner, std::optional<desk::Document> first)
{
    TfrmInScadenza window(owner, first, currentSettings().horizonDays);
    if (window.exec() != QDialog::Accepted) return;
    // The dialog is a local object, closed but still alive here, so request() can read its
    // widgets. The list is placed over the owner and not over the closed dialog.
    ListWindow(owner, remindersList(window.request())).exec();
}

} // namespace velmora
