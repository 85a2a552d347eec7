/*
 * Builds the weapon card screen from tables of controls and positions, and ties its controls to
 * the fields of the weapon record. The constructor first creates the controls through a CardForm,
 * then connects the card protocol, the photo, the field behaviour and the buttons that open other
 * windows. The controls are known by name: the same names link the tables for hints, toolbar,
 * binding and save checks with the click handlers. The base class CardScreen is given the binding,
 * and the overrides at the end supply the archive path, the clearing, the save checks and the
 * focus after duplicating.
 */
#include "weapons/Armi.h"

#include "checks/CheckWindow.h"
#include "checks/Guida.h"
#include "export/ExpArmi.h"
#include "kit/CardForm.h"
#include "kit/Controls.h"
#include "kit/Look.h"
#include "kit/PhotoFrame.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "media/AllegaCartella.h"
#include "media/Zoom.h"
#include "records/ProgramFolder.h"
#include "search/TrovaArmi.h"
#include "search/TrovaTiratori.h"
#include "weapons/Armi_Disponibili.h"
#include "weapons/StampaArma.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace velmora {
namespace {
// Used both for the photo's frame and for its placeholder picture, so the two have the same size.
constexpr QSize kPhotoSize(567, 378);

// Pairs control names with their help texts. A control renamed in another table must be renamed
// here too, or its hint no longer matches.
constexpr CardForm::Hint kHints[] = {
    {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdFile", "Allega file alla scheda."},
    {"cmdStampa", "Stampa la scheda."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdSegnalati", "Visualizza il riepilogo delle armi in vendita."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"btnCaricaFoto", "Carica una foto esistente."},
    {"btnSalvaFoto", "Salva la foto su disco."},
    {"btnCancFoto", "Cancella la foto."},
    {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
    {"chkSegnala", "Spunta questa casella per annotare che l'arma è in vendita."},
    {"impCacciatore", "Importa i dati dall'archivio anagrafico dei cacciatori."},
    {"btnCodFisc", "Controlla il codice fiscale."},
};

// The attachment and print buttons carry their words, "Allega file" and "Stampa".
constexpr CardForm::Tool kToolbar[] = {
    {"cmdNuovo", "nuovo.svg"},
    {"cmdDuplica", "duplica.svg"},
    {"cmdSalva", "salva.svg"},
    {"cmdTrova", "trova.svg"},
    kHistoryTool,
    {"cmdFile", "allega.svg", 106, "Allega file"},
    {"cmdStampa", "stampa.svg", 92},
    {nullptr, nullptr, 0},
    kBrowseTools,
    {nullptr, nullptr, 0},
    {"cmdEsporta", "esporta.svg"},
    {"cmdSegnalati", "armi_in_vendita.svg"},
    {nullptr, nullptr, 0},
    {"cmdGuida", "guida.svg"},
    {"cmdEsci", "esci.svg"},
};

// These names come back in the hints above, and btnZoomFoto also in connectWindows.
constexpr CardForm::PhotoTool kPhotoTools[] = {
    {"btnCaricaFoto", "foto_carica.svg", "Carica foto"},
    {"btnSalvaFoto", "foto_salva.svg", "Salva"},
    {"btnCancFoto", "foto_cancella.svg", "Cancella"},
    {"btnZoomFoto", "foto_zoom.svg", "Zoom"},
};

// The technical card on the right, in Enter order; the notes and the value follow below the photo.
constexpr int kBesideButton = 30;
// The number after the caption is the row, from 0 to 9 for thirteen fields: txtCalibro and txtAnno
// share row 3, txtMatricola and txtPeso row 4, txtCodFisc and txtRecapito row 9. The order of the
// entries is also the start of the Enter order.
constexpr CardForm::FieldParams kFields[] = {
    {"txtMunizioni", "Tipo arma:", 0},
    {"txtArma", "Marca e modello:", 1},
    {"txtAccessori", "Accessori:", 2},
    {"txtCalibro", "Calibro:", 3, 180},
    {"txtAnno", "Anno:", 3},
    {"txtMatricola", "Matricola n.", 4, 180},
    {"txtPeso", "Peso in kg:", 4},
    {"txtComponenti", "Componenti:", 5},
    {"txtDimensioni", "Dimensioni:", 6},
    {"txtLuogo", "Luogo conservazione:", 7},
    {"txtProprietario", "Proprietario:", 8, 0, fields::kAliceBlue, kBesideButton},
    {"txtCodFisc", "Codice fiscale:", 9, 170, fields::kAliceBlue, kBesideButton},
    {"txtRecapito", "Tel. cellulare:", 9},
};

// Both fields named here reserve kBesideButton in the table above; a field added to one table
// needs its entry in the other.
constexpr CardForm::BesideButton kBesideButtons[] = {
    {"txtProprietario", "impCacciatore", "importa.svg"},
    {"txtCodFisc", "btnCodFisc", "codice_fiscale.svg"},
};

// Left: the photo, under it its tools, the value and the for-sale mark, then the notes.
// Right: the title and the technical card.
constexpr QPoint kPhotoBox(4, 66);
// The boxes under the photo stand 8 apart: this one ends at 294, the value runs from 302 to 442
// and the for-sale box from 450 to 587. The notes below them start at 4 and are 583 wide, so they
// end at 587 as well; changing one width means moving its neighbours.
constexpr QRect kPhotoToolsBox(4, 468, 290, 84);
constexpr QRect kValueBox(302, 468, 140, 84);
constexpr QRect kForSaleBox(450, 468, 137, 84);
constexpr QRect kNotesBox(4, 560, 583, 70);
constexpr QRect kHeader(595, 66, 397, 46);
constexpr QRect kFieldsBox(595, 118, 397, 512);
// Lies inside kFieldsBox, 12 in from its left and right edges, 28 from the top and 14 from the
// bottom.
constexpr QRect kFieldsArea(607, 146, 373, 470);
// Ten rows at this pitch put the last one 432 below the first, which still leaves 38 of the area's
// 470 for it.
constexpr int kRowPitch = 48;

// Where each field of the record is shown besides the attachments: the for-sale mark in its check
// box, the rest in the input fields.
constexpr FieldBinding kBinding[] = {
    {"Arma", "txtArma"},
    {"Accessori", "txtAccessori"},
    {"Calibro", "txtCalibro"},
    {"Anno", "txtAnno"},
    {"Matricola", "txtMatricola"},
    {"Peso", "txtPeso"},
    {"Componenti", "txtComponenti"},
    {"Dimensioni", "txtDimensioni"},
    {"Munizioni", "txtMunizioni"},
    {"Luogo", "txtLuogo"},
    {"Proprietario", "txtProprietario"},
    {"CodFisc", "txtCodFisc"},
    {"Recapito", "txtRecapito"},
    {"Note", "txtNote"},
    {"Prezzo", "txtPrezzo"},
    {"Segnala", "chkSegnala"},
};

// The save checks, in the order they are tested.
constexpr RequiredField kRequired[] = {
    {"txtMunizioni", "Attenzione: per salvare la scheda è necessario indicare il tipo di arma."},
    {"txtArma", "Attenzione: per salvare la scheda è necessario indicare la marca e il modello dell'arma."},
    {"txtCalibro", "Attenzione: per salvare la scheda è necessario indicare il calibro dell'arma."},
    {"txtProprietario", "Attenzione: per salvare la scheda è necessario indicare il proprietario dell'arma."},
    {"txtPrezzo", "Attenzione: per salvare la scheda è necessario indicare il valore dell'arma."},
};
} // namespace

// Static because the constructor passes the result to its base class, before this object's own
// members exist. The binding is built at the first call and shared by all later ones; it joins the
// fields of this screen with those of the attachments.
const CardBinding &TfrmArmi::fieldBinding()
{
    static const CardBinding binding(weaponLayout(), {kBinding, kAttachmentBinding});
    return binding;
}

// The order matters: the photo and the fields must exist before setPhoto and setUpFieldBehaviour
// use them, and m_attachments is filled before a click on cmdFile can pass it on.
TfrmArmi::TfrmArmi(QWidget *parent) : CardScreen(fieldBinding(), parent)
{
    setObjectName(QStringLiteral("TfrmArmi"));
    setWindowTitle(QStringLiteral(" Velmora - Schedario Armi"));
    setWindowState(Qt::WindowMaximized);

    CardForm form(this, {996, 692}, look::kPictureBlue);
    form.setHints(kHints);
    form.toolbar(kToolbar);
    buildPhotoArea(form);
    buildFields(form);
    m_attachments = attachmentLabels(form);
    form.statusLine(QRect(4, 646, 640, 26));
    form.finish();

    connectProtocol();
    setPhoto(m_imgFoto, kWeaponPhotos);
    setUpFieldBehaviour();
    connectWindows();
}

// Creates the photo with its tools and the boxes below it. The boxes for value and notes stay
// empty here; buildFields puts their input fields in.
void TfrmArmi::buildPhotoArea(CardForm &form)
{
    m_imgFoto =
        form.photo(kPhotoBox, kPhotoSize, placeholderPicture(QStringLiteral("placeholder_arma.svg"), kPhotoSize));
    form.photoTools(m_imgFoto, kPhotoToolsBox, kPhotoTools);

    form.box(kValueBox, QStringLiteral("panValore"));
    form.box(kForSaleBox, QStringLiteral("panVendita"));
    // The price tag over the for-sale mark, both centred in their box.
    form.picture(QStringLiteral("icoVendita"), QStringLiteral("in_vendita.svg"),
                 QRect(kForSaleBox.left() + (kForSaleBox.width() - 36) / 2, kForSaleBox.top() + 6, 36, 36));
    // The check box starts at y 516, 6 below the tag, which covers 474 to 510. It is 109 wide from
    // x 470, so it ends 8 inside the box.
    form.checkBox(QStringLiteral("chkSegnala"), QStringLiteral("In vendita"),
                  QRect(kForSaleBox.left() + 20, kForSaleBox.top() + 48, kForSaleBox.width() - 28, 24));
    form.box(kNotesBox, QStringLiteral("panNote"));
}

void TfrmArmi::buildFields(CardForm &form)
{
    form.picture(QStringLiteral("imgTitolo"), QStringLiteral("intestazione_arma.svg"), kHeader);
    form.box(kFieldsBox, QStringLiteral("panCampi"));
    // The thirteen table fields come first in m_fields; the notes and the price are appended
    // below, and this order becomes the Enter chain.
    m_fields = form.fieldRows(kFields, kFieldsArea, kRowPitch, binding());

    form.besideButtons(kBesideButtons);

    // The capacity comes from the binding to the weapon record, so the two fields made by hand
    // follow the record's layout as well.
    const auto capacity = [this](const char *name) { return binding().capacityOf(QString::fromLatin1(name)); };
    m_fields.append(form.field(QStringLiteral("txtNote"), QStringLiteral("Note:"),
                               QRect(kNotesBox.left() + 10, kNotesBox.top() + 34, kNotesBox.width() - 20, 24),
                               capacity("txtNote")));
    m_fields.append(form.field(QStringLiteral("txtPrezzo"), QStringLiteral("Valore: €"),
                               QRect(kValueBox.left() + 10, kValueBox.top() + 40, kValueBox.width() - 20, 24),
                               capacity("txtPrezzo"), fields::kWhite));
}

void TfrmArmi::setUpFieldBehaviour()
{
    // Needs m_fields complete: a field appended after this call would be left out of the chain.
    fields::enterChain({m_fields.cbegin(), m_fields.cend()});

    // The tax code takes letters and digits and is turned to capitals during typing, so its filter
    // and its case are set together.
    QLineEdit *txtCodFisc = field("txtCodFisc");
    fields::keyFilter(txtCodFisc, fields::KeyFilter::LettersDigits);
    fields::upperCaseWhileTyping(txtCodFisc);
    QLineEdit *txtPrezzo = field("txtPrezzo");
    // Gives the price a valid starting amount, the same one that ClearCard restores.
    txtPrezzo->setText(QStringLiteral("0,00"));
    fields::amountField(txtPrezzo);
}

void TfrmArmi::connectWindows()
{
    // The handlers read fields and picture at the moment of the click, so the windows they open
    // get what is on the screen then, saved or not.
    onClick("cmdTrova", [this] { openTrovaArmi(this, loadCardOn(this)); });
    // The shooter chosen in the search becomes the weapon's owner.
    onClick("impCacciatore", [this] {
        // Each pair names the field to fill and the shooter's record field it comes from: Tiratore
        // goes to the owner, CodFisc to the tax code and Cel to the phone number. The rest of the
        // weapon card is not in the list.
        openTrovaTiratori(this, copyInto({{field("txtProprietario"), QStringLiteral("Tiratore")},
                                          {field("txtCodFisc"), QStringLiteral("CodFisc")},
                                          {field("txtRecapito"), QStringLiteral("Cel")}}));
    });
    onClick("cmdSegnalati", [this] { openArmiDisponibili(this); });
    onClick("btnCodFisc", [this] { openIdentifierCheck(this, field("txtCodFisc")->text()); });
    onClick("cmdGuida", [this] { openGuida(this, help::HelpTopic::Armi); });
    onClick("cmdEsporta", [this] { OpenModal<TfrmExpArmi>(this); });
    onClick("cmdFile", [this] { editAttachments(this, m_attachments); });
    onClick("btnZoomFoto", [this] { openZoom(this, m_imgFoto->picture()); });
    onClick("cmdStampa", [this] { openPrint<TfrmStampaArma>(this); });
}

QString TfrmArmi::archivePath() const
{
    return ArchivePath(kWeaponArchive);
}

// The price is set after clearControls, which would otherwise wipe it. The focus goes to
// txtMunizioni, the first field in Enter order.
void TfrmArmi::ClearCard()
{
    clearControls();
    field("txtPrezzo")->setText(QStringLiteral("0,00"));
    field("txtMunizioni")->setFocus(Qt::OtherFocusReason);
}

QList<SaveCheck> TfrmArmi::saveChecks() const
{
    return requiredChecks(kRequired);
}

// A duplicated card starts at make and model, one field further on than a cleared one, which
// starts at the weapon type.
QWidget *TfrmArmi::duplicateFocus() const
{
    return field("txtArma");
}

} // namespace velmora
