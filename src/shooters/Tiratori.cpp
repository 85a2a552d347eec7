/*
 * Builds the shooter card screen and ties its controls to the shooter archive. Constant tables
 * describe the toolbar, fields, hints and save checks; the constructor turns them into controls
 * through a CardForm, and only then connects behaviour, since that looks controls up by name.
 * Loading, saving and clearing run through the CardScreen base, which calls back into the
 * overrides here. They share m_unpaid, the visit result kept for the card on view, which lets the
 * status strip follow typing without a new count. Prints, searches, expiry lists and the personal
 * data export start from the button handlers.
 */
#include "shooters/Tiratori.h"

#include "checks/CheckWindow.h"
#include "checks/Guida.h"
#include "desk/OfficeSettings.h"
#include "export/ExpTiratori.h"
#include "kit/Calendario.h"
#include "kit/CardForm.h"
#include "kit/Controls.h"
#include "kit/Dialogs.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "kit/PictureButton.h"
#include "kit/ProgressWindow.h"
#include "kit/Routing.h"
#include "kit/Shell.h"
#include "kit/StatusStrip.h"
#include "media/AllegaCartella.h"
#include "media/WebCam.h"
#include "media/Zoom.h"
#include "platform/Clock.h"
#include "platform/MailLink.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "search/TrovaTiratori.h"
#include "shooters/AnteprimaTiratori.h"
#include "shooters/CertScaduti.h"
#include "shooters/InScadenza.h"
#include "shooters/PersonalData.h"
#include "shooters/StampaTessere.h"
#include "shooters/StampaTiratori.h"
#include "shooters/TessereScadute.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace velmora {
namespace {
// Used for both the photo frame and the placeholder picture, so an empty frame is filled exactly.
constexpr QSize kPhotoSize(307, 394);

// Texts are matched to controls by object name, so a renamed button needs its entry here renamed
// too.
constexpr CardForm::Hint kHints[] = {
    {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdFile", "Allega file alla scheda."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda."},
    {"cmdStampa", "Stampa la scheda."},
    {"cmdTessera", "Stampa la tessera del tiratore con il codice a barre del numero di tessera."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdScadCert", "Visualizza il riepilogo dei certificati medici scaduti."},
    {"cmdScadute", "Visualizza il riepilogo delle tessere scadute."},
    {"cmdInScadenza", "Visualizza i documenti in scadenza e stampa le lettere di promemoria."},
    {"cmdEsporta", "Esporta l'archivio in un file di Microsoft Excel."},
    {"cmdDatiPersonali", "Scrive in una cartella tutti i dati conservati sul tiratore della scheda."},
    {"cmdGuida", "Visualizza la guida in linea."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"btnCaricaFoto", "Carica una foto esistente."},
    {"btnWebcam", "Cattura la foto con una webcam."},
    {"btnSalvaFoto", "Salva la foto su disco."},
    {"btnCancFoto", "Cancella la foto."},
    {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
};

// Entries with null names separate the groups of buttons. The personal data button is not here: it
// stands beside the status line.
constexpr CardForm::Tool kToolbar[] = {
    {"cmdNuovo", "nuovo.svg"},
    {"cmdDuplica", "duplica.svg"},
    {"cmdSalva", "salva.svg"},
    {"cmdTrova", "trova.svg"},
    {"cmdFile", "allega.svg"},
    {nullptr, nullptr, 0},
    {"cmdAnteprima", "anteprima.svg"},
    {"cmdStampa", "stampa.svg", 92},
    {"cmdTessera", "tessera.svg"},
    {nullptr, nullptr, 0},
    kBrowseTools,
    {nullptr, nullptr, 0},
    {"cmdScadCert", "scadenze_certificati.svg"},
    {nullptr, nullptr, 0},
    {"cmdScadute", "tessere_scadute.svg"},
    {nullptr, nullptr, 0},
    {"cmdInScadenza", "in_scadenza.svg"},
    {nullptr, nullptr, 0},
    {"cmdEsporta", "esporta.svg"},
    {nullptr, nullptr, 0},
    {"cmdGuida", "guida.svg"},
    {"cmdEsci", "esci.svg"},
};

constexpr CardForm::PhotoTool kPhotoTools[] = {
    {"btnCaricaFoto", "foto_carica.svg", "Carica"}, {"btnWebcam", "foto_webcam.svg", "Webcam"},
    {"btnSalvaFoto", "foto_salva.svg", "Salva"},    {"btnCancFoto", "foto_cancella.svg", "Cancella"},
    {"btnZoomFoto", "foto_zoom.svg", "Zoom"},
};

// The input fields in Enter and tab order, row by row.
using fields::kAliceBlue;
using fields::kBeige;
// Room kept right of a field for its small button: txtEmail is 232 wide, and 232 + 30 gives the
// 262 of plain fields in the same column, such as txtCitta.
constexpr int kBesideButton = 30;
// The number after the caption is the row, counted from 0, and the next one the width. The last
// field of each row names no width, except txtFineTes, which writes 0 so that its colour can
// follow. A new field needs an entry here for its control and one in kBinding to tie it to the
// record.
constexpr CardForm::FieldParams kFields[] = {
    {"txtTiratore", "Cognome e nome:", 0, 262, kBeige},
    {"txtSesso", "Sesso:", 0, 50},
    {"txtDataNasc", "Data nascita:", 0, 120},
    {"txtCittadinanza", "Cittadinanza:", 0},
    {"txtLuogoNasc", "Luogo nascita:", 1, 262},
    {"txtIndirizzo", "Indirizzo residenza:", 1},
    {"txtCitta", "Città:", 2, 262},
    {"txtCap", "CAP:", 2, 100},
    {"txtNazione", "Nazione:", 2},
    {"txtCodFisc", "Codice fiscale:", 3, 202, kAliceBlue, kBesideButton},
    {"txtGruppo", "Gruppo sanguigno:", 3, 140},
    {"txtProfessione", "Professione:", 3},
    {"txtStudio", "Scadenza certificato medico:", 4, 262, kBeige},
    {"txtEnte", "Ente sportivo di affiliazione:", 4},
    {"txtEmail", "E-mail:", 5, 232, kAliceBlue, kBesideButton},
    {"txtTel", "Tel. casa:", 5, 172},
    {"txtCel", "Tel. cellulare:", 5},
    {"txtTessera", "Tessera n.", 6, 170, kBeige},
    {"txtQuota", "Quota: €", 6, 136, kBeige},
    {"txtInizioTes", "Data rilascio:", 6, 140, kBeige},
    {"txtFineTes", "Data scadenza:", 6, 0, kBeige},
    {"txtArmi", "Armi utilizzate:", 7},
    {"txtPorto", "Porto d'armi:", 8, 337},
    {"txtInizioPor", "Data rilascio:", 8, 140},
    {"txtFinePor", "Data scadenza:", 8},
    {"txtNote", "Note:", 9},
};

// The small buttons right of their fields.
constexpr CardForm::BesideButton kBesideButtons[] = {
    {"txtCodFisc", "btnCodFisc", "codice_fiscale.svg"},
    {"txtEmail", "btnEmail", "email.svg"},
};

// Left column: the photo and its tools; right column: the header and the fields.
constexpr QPoint kPhotoBox(4, 66);
// The left column ends at x 327 and the right one starts at 335; both must stay inside the 996 by
// 692 form made in the constructor.
constexpr QRect kPhotoToolsBox(4, 484, 323, 119);
constexpr QRect kHeader(335, 66, 657, 46);
constexpr QRect kFieldsBox(335, 118, 657, 485);
constexpr QRect kFieldsArea(345, 146, 637, 447);
// Ten rows fit kFieldsArea: the last starts 9 x 47 = 423 below the top, which leaves 24 of the 447
// for its field. An eleventh row would need a smaller pitch or a taller area.
constexpr int kRowPitch = 47;
// Under the status line, across the whole panel.
constexpr QRect kStrip(4, 646, 988, 40);
// Right of the status line: the toolbar has no room left for one more tool.
constexpr QRect kHistoryBox(840, 608, 152, 34);
// Ends at x 834, six short of the history box at 840, and starts just after the status line, which
// ends at 644.
constexpr QRect kPersonalDataBox(650, 608, 184, 34);

const QString kNotStored = QStringLiteral("La scheda non è ancora stata salvata: non ci sono dati conservati.");
const QString kUnwritable = QStringLiteral("Attenzione: impossibile scrivere nella cartella indicata.");

// Where each field of the record is shown besides the attachments: in the input fields.
constexpr FieldBinding kBinding[] = {
    {"Tiratore", "txtTiratore"},
    {"Sesso", "txtSesso"},
    {"DataNasc", "txtDataNasc"},
    {"Cittadinanza", "txtCittadinanza"},
    {"LuogoNasc", "txtLuogoNasc"},
    {"Indirizzo", "txtIndirizzo"},
    {"Citta", "txtCitta"},
    {"Cap", "txtCap"},
    {"Nazione", "txtNazione"},
    {"CodFisc", "txtCodFisc"},
    {"Gruppo", "txtGruppo"},
    {"Professione", "txtProfessione"},
    {"Studio", "txtStudio"},
    {"Ente", "txtEnte"},
    {"Email", "txtEmail"},
    {"Tel", "txtTel"},
    {"Cel", "txtCel"},
    {"Tessera", "txtTessera"},
    {"Quota", "txtQuota"},
    {"InizioTes", "txtInizioTes"},
    {"FineTes", "txtFineTes"},
    {"Armi", "txtArmi"},
    {"Porto", "txtPorto"},
    {"InizioPor", "txtInizioPor"},
    {"FinePor", "txtFinePor"},
    {"Note", "txtNote"},
};

// The save checks, in the order they are tested.
constexpr RequiredField kRequired[] = {
    {"txtTiratore", "Attenzione: per salvare la scheda è necessario indicare cognome e nome del tiratore."},
    {"txtSesso", "Attenzione: per salvare la scheda è necessario indicare il sesso del tiratore (M o F)."},
    {"txtStudio",
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del certificato medico."},
    {"txtTessera", "Attenzione: per salvare la scheda è necessario indicare il numero di tessera del tiratore."},
    {"txtQuota", "Attenzione: per salvare la scheda è necessario indicare la quota versata dal tiratore."},
    {"txtInizioTes", "Attenzione: per salvare la scheda è necessario indicare la data di rilascio della tessera."},
    {"txtFineTes", "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della tessera."},
};
} // namespace

// The binding is a local static, built at the first call and shared by later ones. The constructor
// passes it to the base class before any member of this window exists, so it must not depend on
// one.
const CardBinding &TfrmTiratori::fieldBinding()
{
    static const CardBinding binding(shooterLayout(), {kBinding, kAttachmentBinding});
    return binding;
}

// Also used for the cards printed from a list, where no shooter screen needs to be involved.
QImage TfrmTiratori::photoPlaceholder()
{
    return placeholderPicture(QStringLiteral("placeholder_tiratore.svg"), kPhotoSize);
}

// The order matters: the photo frame must exist before its tools and before setPhoto, and the
// fields before the calls at the end that fetch them by name.
TfrmTiratori::TfrmTiratori(QWidget *parent) : CardScreen(fieldBinding(), parent)
{
    setObjectName(QStringLiteral("TfrmTiratori"));
    setWindowTitle(QStringLiteral(" Velmora - Archivio Tiratori"));
    setWindowState(Qt::WindowMaximized);

    CardForm form(this, {996, 692}, look::kPictureBlue);
    form.setHints(kHints);
    form.toolbar(kToolbar);
    m_imgFoto = form.photo(kPhotoBox, kPhotoSize, photoPlaceholder());
    form.photoTools(m_imgFoto, kPhotoToolsBox, kPhotoTools);
    buildFields(form);
    m_attachments = attachmentLabels(form);
    form.statusLine(QRect(4, 613, 640, 26));
    form.box(kHistoryBox);
    form.button(QString::fromLatin1(kHistoryTool.name), QString::fromLatin1(kHistoryTool.picture),
                kHistoryBox.adjusted(8, 2, -8, -2))
        ->setCaption(QStringLiteral("Storico"), PictureButton::CaptionPlace::Right);
    form.box(kPersonalDataBox);
    form.button(QStringLiteral("cmdDatiPersonali"), QStringLiteral("dati_personali.svg"),
                kPersonalDataBox.adjusted(8, 2, -8, -2))
        ->setCaption(QStringLiteral("Dati personali"), PictureButton::CaptionPlace::Right);
    // Created before any field is connected, because the change handlers lead to showStatus, which
    // uses the strip without testing it for null.
    m_panStato = new StatusStrip(form.panel(), kStrip);
    form.finish();

    connectProtocol();
    setPhoto(m_imgFoto, kShooterPhotos);
    setUpFieldBehaviour();
    connectWindows();
}

void TfrmTiratori::buildFields(CardForm &form)
{
    form.picture(QStringLiteral("imgTitolo"), QStringLiteral("intestazione_tiratore.svg"), kHeader);
    form.box(kFieldsBox, QStringLiteral("panCampi"));
    // Needs binding(), so the base must be constructed already. The returned fields keep the
    // table's order, which setUpFieldBehaviour turns into the Enter chain.
    m_fields = form.fieldRows(kFields, kFieldsArea, kRowPitch, binding());
    form.besideButtons(kBesideButtons);

    // The medical certificate is marked with a red cross before its label.
    QLabel *titStudio = findChild<QLabel *>(QStringLiteral("titStudio"));
    // The cross takes the label's old place, so it is positioned before the label moves. The label
    // then shifts by 18: 14 for the picture and 4 of space. The label is found by name, so this
    // works only after fieldRows has made it.
    form.picture(QStringLiteral("icoStudio"), QStringLiteral("croce_rossa.svg"),
                 QRect(titStudio->pos() + QPoint(0, 1), QSize(14, 14)));
    titStudio->move(titStudio->pos() + QPoint(18, 0));
}

void TfrmTiratori::setUpFieldBehaviour()
{
    fields::enterChain({m_fields.cbegin(), m_fields.cend()});

    field("txtSesso")->setAlignment(Qt::AlignCenter);
    fields::upperCaseWhileTyping(field("txtSesso"));
    fields::upperCaseWhileTyping(field("txtCodFisc"));
    fields::trimWhileTyping(field("txtEmail"));
    QLineEdit *txtQuota = field("txtQuota");
    // A new card starts with a fee of zero; ClearCard puts the same text back.
    txtQuota->setText(QStringLiteral("0,00"));
    fields::amountField(txtQuota);
    attachDatePickers(
        {field("txtStudio"), field("txtInizioTes"), field("txtFineTes"), field("txtInizioPor"), field("txtFinePor")});
    // The dates the strip judges, typed or picked; the licence number decides whether its
    // expiry is watched.
    for (const char *watched : {"txtStudio", "txtFineTes", "txtPorto", "txtFinePor"})
        connect(field(watched), &QLineEdit::textChanged, this, [this] { showStatus(false); });
}

// Connects each button by object name to its action. The lambdas read fields, photo and
// attachments at the moment of the click, so they work on what is on screen then, saved or not,
// while the personal data handler deliberately uses the stored card.
void TfrmTiratori::connectWindows()
{
    onClick("btnEmail", [this] { btnEmailClick(); });
    // A card chosen in the search or in an expiry list comes back here through LoadCard.
    onClick("cmdTrova", [this] { openTrovaTiratori(this, loadCardOn(this)); });
    onClick("cmdScadute", [this] { openTessereScadute(this); });
    onClick("cmdScadCert", [this] { openCertScaduti(this); });
    onClick("cmdInScadenza", [this] { openInScadenza(this); });
    onClick("btnCodFisc", [this] { openIdentifierCheck(this, field("txtCodFisc")->text()); });
    onClick("cmdGuida", [this] { openGuida(this, help::HelpTopic::Tiratori); });
    onClick("cmdEsporta", [this] { OpenModal<TfrmExpTiratori>(this); });
    // The attachment and webcam windows hand back what they chose, and it goes on this card.
    onClick("cmdFile", [this] { editAttachments(this, m_attachments); });
    onClick("btnWebcam", [this] {
        // An empty result means no picture was chosen, and the photo on the card stays as it is.
        if (const std::optional<QImage> photo = openWebCam(this)) m_imgFoto->changePicture(*photo);
    });
    onClick("btnZoomFoto", [this] { openZoom(this, m_imgFoto->picture()); });
    onClick("cmdStampa", [this] { openPrint<TfrmStampaTiratori>(this); });
    onClick("cmdAnteprima", [this] { openPrint<TfrmAnteprimaTiratori>(this); });
    // The same dialog as for a whole list, given a list of one card.
    onClick("cmdTessera", [this] { openStampaTessere(this, {membershipCardOnView()}); });
    onClick("cmdDatiPersonali", [this] { cmdDatiPersonaliClick(); });
}

// Asks for a folder, collects the stored data under a progress window, then writes it and shows
// where it went. Each step can end the job: a card without a position, no folder chosen, a cancel,
// a failed read or a failed write. Nothing is written until the collection is complete.
void TfrmTiratori::cmdDatiPersonaliClick()
{
    // The card as stored: what the range keeps, not edits on screen not yet saved.
    if (!position()) {
        Messages::information(this, kNotStored);
        return;
    }
    const QString destination =
        Dialogs::existingFolder(this, QStringLiteral("Cartella in cui scrivere i dati personali"), QDir::homePath());
    if (destination.isEmpty()) return;
    // Declared outside the block so that the data outlives the progress window, which closes at
    // the end of the block, before any message is shown.
    std::optional<PersonalData> data;
    {
        ProgressWindow progress(this, QStringLiteral("Raccolta dei dati personali in corso..."));
        // The record is made from the stored bytes, not with recordFromScreen(), so that unsaved
        // typing stays out of the export.
        data = collectPersonalData(*position(), Record(layout(), storedBytes()), progress.stepper());
        // Tested before the missing data below, so that a cancel ends quietly instead of being
        // reported as an archive failure.
        if (progress.cancelled()) return;
    }
    if (!data) {
        Messages::archiveFailure(this);
        return;
    }
    const QString folder = writePersonalData(destination, *data, Clock::today());
    // An empty path is the only sign of failure, whatever its cause.
    if (folder.isEmpty()) {
        Messages::warning(this, kUnwritable);
        return;
    }
    Messages::information(this, QStringLiteral("I dati personali del tiratore sono stati scritti nella cartella:"
                                               "\r\n\r\n") +
                                    QDir::toNativeSeparators(folder));
}

// Makes the card that cmdTessera prints from the current screen, including edits not yet saved.
MembershipCard TfrmTiratori::membershipCardOnView() const
{
    // The texts as the screen shows them, like every card print; the number as a save would store
    // it, since that is what a scan of the barcode looks up.
    const FieldTexts texts = fieldTexts();
    // The values go in by position: name, number, date of issue, expiry, photo. The photo is
    // captured by value, so a later change of the picture in the frame does not reach a card
    // already made.
    return {texts.value(QStringLiteral("Tiratore")), recordFromScreen().text(u"Tessera"),
            texts.value(QStringLiteral("InizioTes")), texts.value(QStringLiteral("FineTes")),
            [photo = m_imgFoto->picture()] { return photo; }};
}

QString TfrmTiratori::archivePath() const
{
    return ArchivePath(kShooterArchive);
}

void TfrmTiratori::ClearCard()
{
    // Dropped before the fields are emptied: each watched field that changes calls
    // showStatus(false), which must not redraw the strip with the count of the card being left.
    m_unpaid.reset();
    m_panStato->clear();
    clearControls();
    // Has to follow clearControls, which would otherwise wipe the starting amount.
    field("txtQuota")->setText(QStringLiteral("0,00"));
    field("txtTiratore")->setFocus(Qt::OtherFocusReason);
}

// Resets the visit result, lets the base fill the screen and draws the strip once at the end.
// While the fields fill, their change signals reach showStatus(false), which finds no result and
// returns.
void TfrmTiratori::LoadCard(qint64 position, const Record &record)
{
    m_unpaid.reset(); // the fields fill one by one: no strip of half this card, half the last one
    CardScreen::LoadCard(position, record);
    showStatus(true);
}

// A newly added card has no strip until it gets a position, so the first one can appear here. The
// visits are counted again as well, because the save may have changed the details they are looked
// up by.
QString TfrmTiratori::cardSaved(qint64 position, bool appended)
{
    Q_UNUSED(position)
    Q_UNUSED(appended)
    showStatus(true);
    return {};
}

// Draws the strip for the card on view. With `countUnpaid` the visits are looked up and the result
// is kept in m_unpaid; without it the kept result is reused, so that a keystroke costs no lookup.
// For example, loading a card counts once, and typing a later date in txtFineTes then redraws the
// strip with the new date and the same visits.
void TfrmTiratori::showStatus(bool countUnpaid)
{
    // A card not yet stored has no status to show, so anything left on the strip is removed.
    if (!position()) {
        m_panStato->clear();
        return;
    }
    // Also guarantees that m_unpaid holds a value where it is dereferenced below: it either did
    // already or is about to be assigned.
    if (!countUnpaid && !m_unpaid) return;
    // Taken from the screen and not from the stored record, so the strip judges dates as they are
    // being typed.
    const desk::ShooterFields shooter = desk::shooterFieldsOf(recordFromScreen().view());
    // Read once, so that the count and the status use the same day even around midnight.
    const QDate today = Clock::today();
    if (countUnpaid) m_unpaid = desk::unpaidVisits(shooter, today);
    m_panStato->setStatus(desk::shooterStatus(shooter, today, currentSettings().horizonDays, *m_unpaid));
}

QList<SaveCheck> TfrmTiratori::saveChecks() const
{
    return requiredChecks(kRequired);
}

QWidget *TfrmTiratori::duplicateFocus() const
{
    return field("txtTiratore");
}

// Uses the address now in the field, saved or not, trimmed again here because a text set by the
// program need not have passed through the typing filter.
void TfrmTiratori::btnEmailClick()
{
    Shell::OpenDocument(mailtoRequest(trimControl(field("txtEmail")->text())));
}

} // namespace velmora
