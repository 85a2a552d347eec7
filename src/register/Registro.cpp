/*
 * Builds and drives the screen for one year's register of visits to a shooting range: each card
 * holds the entry, the shooter, up to six weapons with their rounds, the exit and the payment.
 * Constant tables describe fields, boxes, pictures and commands; the constructor turns them into
 * widgets first and connects them afterwards. openYear sets the year and the archive path that
 * numbering, ammunition and the override log depend on. A new card gets a proposed number, and its
 * shooter comes from a scan or a search. Saving passes through confirmSave, which can demand a
 * signed override, prepareAppend, which renews the number, and cardSaved, which logs the override.
 */
#include "register/Registro.h"

#include "checks/CheckWindow.h"
#include "checks/Guida.h"
#include "desk/CardScan.h"
#include "desk/DeskStatus.h"
#include "desk/OfficeSettings.h"
#include "export/ExpVisite.h"
#include "kit/Calendario.h"
#include "kit/CardForm.h"
#include "kit/Controls.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "kit/StatusStrip.h"
#include "lists/ListCatalogue.h"
#include "platform/Clock.h"
#include "platform/Palette.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "register/DayLists.h"
#include "register/Deroga.h"
#include "register/Munizioni.h"
#include "register/OverrideLog.h"
#include "register/StampaRegistro.h"
#include "search/TrovaArmi.h"
#include "search/TrovaTiratori.h"
#include "search/TrovaVisite.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace velmora {
namespace {
// Keyed by object name, so renaming a button or the check box where it is built means renaming it
// here too.
constexpr CardForm::Hint kHints[] = {
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdNonUsciti", "Visualizza l'elenco dei tiratori non ancora usciti."},
    {"cmdEntratiOggi", "Visualizza l'elenco dei tiratori entrati oggi."},
    {"cmdNonPagati", "Visualizza il riepilogo degli importi non ancora pagati."},
    {"cmdDeroghe", "Visualizza le deroghe all'ingresso registrate nell'anno."},
    {"cmdMunizioni", "Registra le munizioni consegnate al tiratore di questa visita."},
    {"cmdExcel", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la guida in linea."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"impDataEnt", "Inserisci data corrente."},
    {"impDataUsc", "Inserisci data corrente."},
    {"impOraEnt", "Inserisci ora corrente."},
    {"impOraUscita", "Inserisci ora corrente."},
    {"impTiratore", "Importa i dati dall'archivio dei tiratori."},
    {"impArma01", "Importa i dati dallo schedario delle armi."},
    {"impArma02", "Importa i dati dallo schedario delle armi."},
    {"impArma03", "Importa i dati dallo schedario delle armi."},
    {"impArma04", "Importa i dati dallo schedario delle armi."},
    {"impArma05", "Importa i dati dallo schedario delle armi."},
    {"impArma06", "Importa i dati dallo schedario delle armi."},
    {"impCodFisc", "Controlla codice fiscale."},
    {"chkPagato", "Spunta questa casella per indicare che l'importo è stato pagato."},
};

// The command column under the browse group: a picture with its caption to the right; an entry
// without a name closes a group.
struct Command
{
    // Also the object name under which connectWindows finds the button; null marks the end of a
    // group.
    const char *name;
    const char *picture;
    // Null for a picture that already shows its word: the button is then 88 pixels wide instead of
    // 164.
    const char *caption;
};
// Listed from top to bottom. The three nameless entries split the column into four groups of 5, 3,
// 1 and 2 commands, and the last group has no closing entry because buildCommands closes it after
// its loop.
constexpr Command kCommands[] = {
    {"cmdNuovo", "nuovo.svg", "Nuova scheda"},
    {"cmdSalva", "salva.svg", "Salva"},
    {"cmdTrova", "trova.svg", "Trova"},
    {"cmdStorico", "storico.svg", "Storico"},
    {"cmdStampa", "stampa.svg", nullptr},
    {nullptr, nullptr, nullptr},
    {"cmdNonUsciti", "non_usciti.svg", "Non usciti"},
    {"cmdEntratiOggi", "entrati_oggi.svg", "Entrati oggi"},
    {"cmdNonPagati", "non_pagati.svg", "Non pagati"},
    {nullptr, nullptr, nullptr},
    {"cmdExcel", "esporta.svg", "Esporta"},
    {nullptr, nullptr, nullptr},
    {"cmdGuida", "guida.svg", "Guida"},
    {"cmdEsci", "esci.svg", "Esci"},
};
constexpr QRect kBrowseBox(4, 4, 180, 96);
constexpr int kColumnLeft = 4;
constexpr int kColumnWidth = 180;
constexpr int kCommandHeight = 40;
constexpr int kGroupGap = 8;

// The card, block by block in Enter order. Fields framed in yellow while focused have no fill
// of their own (kFramed, no colour); the weapons and rounds have the background highlight.
constexpr QColor kFramed;
// Given to exactly those fields that have a small picture in kBesideButtons; a field added to one
// table needs the matching change in the other.
constexpr int kBeside = 28;
constexpr CardForm::FieldParams kEntry[] = {
    {"txtDataEnt", "Data:", 0, 118, kFramed, kBeside},
    {"txtOraEnt", "Ora:", 0, 70, kFramed, kBeside},
};
constexpr CardForm::FieldParams kCardNumber[] = {
    {"txtNumScheda", "Scheda n.", 0, 110, kFramed},
    {"txtStand", "Stand di tiro:", 0, 140, kFramed},
    {"txtLinea", "Linea di tiro:", 0, 0, kFramed},
};
constexpr CardForm::FieldParams kShooter[] = {
    {"txtTiratore", "Cognome e nome:", 0, 290, kFramed, kBeside},
    {"txtCel", "Tel. cellulare:", 0, 160, kFramed},
    {"txtCodFisc", "Codice fiscale:", 0, 0, kFramed, kBeside},
    {"txtPorto", "Porto d'armi:", 1, 250, kFramed},
    {"txtFinePor", "Data scadenza:", 1, 120, kFramed},
    {"txtTessera", "Tessera n.", 1, 200, kFramed},
    {"txtFineTes", "Data scadenza:", 1, 0, kFramed},
};
constexpr CardForm::FieldParams kWeaponsLeft[] = {
    {"txtArma01", "Arma:", 0, 282, fields::kAliceBlue, kBeside}, {"txtColpi01", "N. colpi", 0},
    {"txtArma02", "", 1, 282, fields::kAliceBlue, kBeside},      {"txtColpi02", "", 1},
    {"txtArma03", "", 2, 282, fields::kAliceBlue, kBeside},      {"txtColpi03", "", 2},
};
constexpr CardForm::FieldParams kWeaponsRight[] = {
    {"txtArma04", "Arma:", 0, 282, fields::kAliceBlue, kBeside}, {"txtColpi04", "N. colpi:", 0},
    {"txtArma05", "", 1, 282, fields::kAliceBlue, kBeside},      {"txtColpi05", "", 1},
    {"txtArma06", "", 2, 282, fields::kAliceBlue, kBeside},      {"txtColpi06", "", 2},
};
constexpr CardForm::FieldParams kExit[] = {
    {"txtDataUsc", "Data:", 0, 118, kFramed, kBeside},
    {"txtOraUsc", "Ora:", 0, 70, kFramed, kBeside},
};
constexpr CardForm::FieldParams kPayment[] = {
    {"txtImporto", "Importo: €", 0, 110, kFramed},
    {"txtPagamento", "Modalità di pagamento:", 0, 200, kFramed},
};

// One group of fields and the box around it. The order of the blocks, and of the fields in each,
// is also the order in which Enter walks through the card.
struct Block
{
    const char *box; // null: the fields lie in the box of the block before
    QRect geometry;
    QRect area; // where the fields go, the first labels included
    // Step from one row of fields to the next; 0 where all the fields are on row 0.
    int pitch;
    // Only a view: the arrays are constants at namespace scope, so they outlive every use of the
    // block.
    std::span<const CardForm::FieldParams> fields;
};
// Entry and card number on top, the shooter with the weapons in the middle, exit and payment below.
const Block kBlocks[] = {
    {"panIngresso", QRect(192, 4, 316, 96), QRect(256, 44, 240, 30), 0, kEntry},
    {"panScheda", QRect(516, 4, 476, 96), QRect(580, 44, 400, 30), 0, kCardNumber},
    {"panTiratore", QRect(192, 108, 800, 168), QRect(256, 150, 724, 110), 64, kShooter},
    {"panArmi", QRect(192, 284, 800, 200), QRect(204, 330, 376, 130), 50, kWeaponsLeft},
    {nullptr, {}, QRect(604, 330, 376, 130), 50, kWeaponsRight},
    {"panUscita", QRect(192, 492, 316, 104), QRect(256, 534, 240, 30), 0, kExit},
    {"panPagamento", QRect(516, 492, 476, 104), QRect(528, 534, 452, 30), 0, kPayment},
};

// The pictures at the left of the blocks: the way in with the weapons brought, the firing
// position, the shooter, the way out with the weapons taken away.
struct Decoration
{
    const char *name;
    const char *picture;
    QRect geometry;
};
const Decoration kDecorations[] = {
    {"icoIngresso", "ingresso.svg", QRect(204, 16, 40, 40)},  {"icoIngressoPis", "pistola.svg", QRect(206, 64, 36, 23)},
    {"icoDecoro01", "bersaglio.svg", QRect(528, 16, 40, 40)}, {"icoTiratore", "tiratore.svg", QRect(204, 120, 40, 40)},
    {"icoUscita", "uscita.svg", QRect(204, 504, 40, 40)},     {"icoUscitaPis", "pistola.svg", QRect(206, 554, 36, 23)},
};

// The small pictures right of their fields.
constexpr CardForm::BesideButton kBesideButtons[] = {
    {"txtDataEnt", "impDataEnt", "oggi.svg"},      {"txtOraEnt", "impOraEnt", "adesso.svg"},
    {"txtTiratore", "impTiratore", "importa.svg"}, {"txtCodFisc", "impCodFisc", "codice_fiscale.svg"},
    {"txtArma01", "impArma01", "importa.svg"},     {"txtArma02", "impArma02", "importa.svg"},
    {"txtArma03", "impArma03", "importa.svg"},     {"txtArma04", "impArma04", "importa.svg"},
    {"txtArma05", "impArma05", "importa.svg"},     {"txtArma06", "impArma06", "importa.svg"},
    {"txtDataUsc", "impDataUsc", "oggi.svg"},      {"txtOraUsc", "impOraUscita", "adesso.svg"},
};

// Where each field of the record is shown: the paid mark in its check box, the rest in the
// input fields.
constexpr FieldBinding kBinding[] = {
    {"DataEnt", "txtDataEnt"},
    {"OraEnt", "txtOraEnt"},
    {"NumScheda", "txtNumScheda"},
    {"Stand", "txtStand"},
    {"Linea", "txtLinea"},
    {"Tiratore", "txtTiratore"},
    {"Cel", "txtCel"},
    {"CodFisc", "txtCodFisc"},
    {"Porto", "txtPorto"},
    {"FinePor", "txtFinePor"},
    {"Tessera", "txtTessera"},
    {"FineTes", "txtFineTes"},
    {"Arma01", "txtArma01"},
    {"Arma02", "txtArma02"},
    {"Arma03", "txtArma03"},
    {"Arma04", "txtArma04"},
    {"Arma05", "txtArma05"},
    {"Arma06", "txtArma06"},
    {"Colpi01", "txtColpi01"},
    {"Colpi02", "txtColpi02"},
    {"Colpi03", "txtColpi03"},
    {"Colpi04", "txtColpi04"},
    {"Colpi05", "txtColpi05"},
    {"Colpi06", "txtColpi06"},
    {"DataUsc", "txtDataUsc"},
    {"OraUsc", "txtOraUsc"},
    {"Importo", "txtImporto"},
    {"Pagamento", "txtPagamento"},
    {"Pagato", "chkPagato"},
};

// The six round counts are handled alike: setUpFieldBehaviour limits them to digits, and ClearCard
// starts them at 0.
constexpr const char *kRounds[] = {"txtColpi01", "txtColpi02", "txtColpi03", "txtColpi04", "txtColpi05", "txtColpi06"};

// A framed field at rest: white, with a thin blue border; the yellow frame shows around it while focused.
const QString kFramedLook = look::Style()
                                .background(Qt::white)
                                .border(palette::kFrameBlue)
                                .add(QStringLiteral("padding: 1px 3px;"))
                                .sheet(QStringLiteral("QLineEdit"));

// Shared ending of the messages for an entry date and an exit date that cannot be parsed.
const QString kSecondLineDate =
    QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
// Shared ending of the two messages about the exit, whose date and time must be both filled in or
// both left blank.
const QString kSecondLineExit = QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario o compilare o "
                                               "lasciare in bianco entrambi i campi di testo.");

// The membership card reader's field, in the free band at the top of the shooter's block, clear
// of the captions under it: what it finds fills the fields below.
constexpr QRect kScanLabel(704, 111, 66, 21);
// Ends at x = 774 + 206 = 980, level with the right edge of the shooter's field area (256 + 724).
constexpr QRect kScanField(774, 111, 206, 21);
const QString kScanOnStoredCard =
    QStringLiteral("Attenzione: premere Nuovo prima di registrare un ingresso con la tessera.");

// Under the card, right of the command column and above the status line: the check-in strip and
// the override log beside it.
constexpr QRect kStrip(192, 604, 640, 38);
// Starts 8 pixels after the strip ends (192 + 640 = 832) and ends at 992, in line with the right
// edge of the card's blocks.
constexpr QRect kDerogheBox(840, 604, 152, 38);
constexpr QRect kMunizioniBox(840, 648, 152, 38);

const QString kLogNotWritten = QStringLiteral(
    "Attenzione: l'ingresso è stato registrato, ma non è stato possibile scrivere il registro delle deroghe.");

// The year of today, not of the register on view: a card written in 2026 is numbered in 2026.
QString proposedNumber(qint64 position)
{
    // The position in the archive is the running number: with 12 cards stored, the next one is
    // proposed as 13, a slash and the year.
    return QString::number(position) + QLatin1Char('/') + formatYear(Clock::today());
}
} // namespace

// Joins the fields of the record to the input fields by name; the base class receives it before
// any widget of this window exists.
const CardBinding &TfrmRegistro::fieldBinding()
{
    // Built on the first call and then kept for the rest of the program, so the reference given to
    // the base class stays valid and further windows share it.
    static const CardBinding binding(accessLayout(), {kBinding});
    return binding;
}

// Builds an empty screen without touching any archive. Which register it works on is decided by
// openYear, not here.
TfrmRegistro::TfrmRegistro(QWidget *parent) : CardScreen(fieldBinding(), parent)
{
    setObjectName(QStringLiteral("TfrmRegistro"));
    setWindowTitle(QStringLiteral(" Velmora - Registro Frequenze Tiratori"));
    setWindowState(Qt::WindowMaximized);

    CardForm form(this);
    form.setHints(kHints);
    buildCommands(form);
    buildCard(form);
    buildScan(form);
    m_panStato = new StatusStrip(form.panel(), kStrip);
    form.box(kDerogheBox);
    // The margins leave a button of 136 by 34 inside the box of 152 by 38.
    form.button(QStringLiteral("cmdDeroghe"), QStringLiteral("deroghe.svg"), kDerogheBox.adjusted(8, 2, -8, -2))
        ->setCaption(QStringLiteral("Deroghe"), PictureButton::CaptionPlace::Right);
    form.box(kMunizioniBox);
    form.button(QStringLiteral("cmdMunizioni"), QStringLiteral("munizioni.svg"), kMunizioniBox.adjusted(8, 2, -8, -2))
        ->setCaption(QStringLiteral("Munizioni"), PictureButton::CaptionPlace::Right);
    form.statusLine(QRect(4, 646, 640, 26));
    form.finish();

    // The connecting steps look up fields and buttons by name, so they have to follow the building
    // steps above.
    connectProtocol();
    setUpFieldBehaviour();
    connectWindows();
}

// Fills the left column from the top: the browse box first, then one box for each group in
// kCommands.
void TfrmRegistro::buildCommands(CardForm &form)
{
    form.box(kBrowseBox, QStringLiteral("panScorri"));
    form.positionLabel(QRect(kBrowseBox.left() + 8, kBrowseBox.top() + 8, kBrowseBox.width() - 16, 28));
    // Four buttons of 38 with 4 pixels between them start at x = 12, 54, 96 and 138; the last ends
    // at 176, leaving the same margin of 8 as on the left.
    int x = kBrowseBox.left() + 8;
    for (const auto &[name, picture] : {QPair{"cmdPrimo", "primo.svg"}, QPair{"cmdIndietro", "indietro.svg"},
                                        QPair{"cmdAvanti", "avanti.svg"}, QPair{"cmdUltimo", "ultimo.svg"}}) {
        form.button(QString::fromLatin1(name), QString::fromLatin1(picture), QRect(x, kBrowseBox.top() + 44, 38, 38));
        x += 42;
    }

    // Each group's box is as tall as its commands.
    int top = kBrowseBox.bottom() + 1 + kGroupGap;
    // Commands placed so far in the current group; it gives both the next button's offset and the
    // height of the box.
    int count = 0;
    // A box can be sized only once its buttons are counted, so it is drawn when the group ends.
    // The first group starts at 108 and has five commands: its box is 5 * 40 + 12 = 212 tall, and
    // the next group starts at 108 + 212 + 8 = 328.
    const auto closeGroup = [&] {
        form.box(QRect(kColumnLeft, top, kColumnWidth, count * kCommandHeight + 12));
        top += count * kCommandHeight + 12 + kGroupGap;
        count = 0;
    };
    for (const Command &command : kCommands) {
        if (!command.name) {
            closeGroup();
            continue;
        }
        // A picture that carries its own word (Stampa) is shown at its own width, without a caption.
        const int width = command.caption ? kColumnWidth - 16 : 88;
        PictureButton *button =
            form.button(QString::fromLatin1(command.name), QString::fromLatin1(command.picture),
                        QRect(kColumnLeft + 8, top + 6 + count * kCommandHeight, width, kCommandHeight - 2));
        if (command.caption) button->setCaption(QString::fromUtf8(command.caption), PictureButton::CaptionPlace::Right);
        ++count;
    }
    // The table does not end with a nameless entry, so the last group is closed here. Adding such
    // an entry at the end would draw one more, empty box.
    closeGroup();
}

// Places the blocks, the decorations and the paid mark, and collects the input fields in m_fields
// for the Enter chain.
void TfrmRegistro::buildCard(CardForm &form)
{
    // Moving a block in the table also moves its fields in the keyboard order, because m_fields
    // grows in this order.
    for (const Block &block : kBlocks) {
        // The right-hand weapons have no box of their own: they are laid out in the panArmi box
        // drawn for the block before them.
        if (block.box) form.box(block.geometry, QString::fromLatin1(block.box));
        m_fields += form.fieldRows(block.fields, block.area, block.pitch, binding());
    }
    for (const Decoration &decoration : kDecorations)
        form.picture(QString::fromLatin1(decoration.name), QString::fromLatin1(decoration.picture),
                     decoration.geometry);
    // Comes after the field rows, since each picture is placed against a field that must already
    // exist.
    form.besideButtons(kBesideButtons);

    // The paid mark on its sandy-brown panel with a yellow border.
    auto *panPagato = new look::RoundedBox(form.panel(), palette::kSandyBrown, fields::kYellow, 3, 2);
    panPagato->setObjectName(QStringLiteral("panPagato"));
    // The right edge, 860 + 120 = 980, matches that of the payment fields. The check box below is
    // placed relative to this panel, with 6 pixels free above and below it.
    panPagato->setGeometry(860, 528, 120, 36);
    form.checkBox(QStringLiteral("chkPagato"), QStringLiteral("Pagato"), QRect(14, 6, 100, 24), {}, panPagato);
}

// Gives the finished fields their keyboard order, look, input filters and pickers. It relies on
// m_fields and on the names given in buildCard.
void TfrmRegistro::setUpFieldBehaviour()
{
    // The paid mark closes the order, so the whole card can be filled from the keyboard (Space
    // ticks it).
    auto *chkPagato = control<QCheckBox>(QStringLiteral("chkPagato"));
    // The check box must accept focus from the keyboard, or the chain could not stop on it.
    chkPagato->setFocusPolicy(Qt::StrongFocus);
    QList<QWidget *> order{m_fields.cbegin(), m_fields.cend()};
    // The paid mark is not an input field and so is missing from m_fields; it is added by hand as
    // the last stop.
    order.append(chkPagato);
    fields::enterChain(order);
    for (const Block &block : kBlocks)
        for (const CardForm::FieldParams &params : block.fields)
            if (params.fill == kFramed) {
                field(params.name)->setStyleSheet(kFramedLook);
                // The frame's name is the field's name without its first three letters: txtDataEnt
                // gives DataEnt.
                fields::frameHighlight(field(params.name), QString::fromLatin1(params.name).mid(3));
            }
    for (const char *rounds : kRounds) {
        QLineEdit *edit = field(rounds);
        edit->setAlignment(Qt::AlignCenter);
        // Keeps letters and signs out of a round count, while zeroWhenEmpty sees that an emptied
        // field does not stay blank.
        fields::keyFilter(edit, fields::KeyFilter::Digits);
        fields::zeroWhenEmpty(edit);
    }
    for (const char *centred : {"txtDataEnt", "txtOraEnt", "txtNumScheda", "txtDataUsc", "txtOraUsc"})
        field(centred)->setAlignment(Qt::AlignCenter);
    fields::amountField(field("txtImporto"));
    fields::upperCaseWhileTyping(field("txtCodFisc"));
    attachDatePickers({field("txtDataEnt"), field("txtDataUsc")});

    // These four buttons overwrite whatever the field holds with the current date or time.
    onClick("impDataEnt", [this] { impDataEntClick(); });
    onClick("impOraEnt", [this] { impOraEntClick(); });
    onClick("impDataUsc", [this] { impDataUscClick(); });
    onClick("impOraUscita", [this] { impOraUscitaClick(); });
}

// Connects the buttons that open other windows. Year, archive path and field texts are read at the
// click, so a register opened later with openYear is the one these windows get.
void TfrmRegistro::connectWindows()
{
    onClick("cmdTrova", [this] { openTrovaVisite(this); });
    onClick("cmdNonUsciti", [this] { openNonUsciti(this); });
    onClick("cmdEntratiOggi", [this] { openEntratiOggi(this); });
    onClick("cmdNonPagati", [this] { openNonPagati(this); });
    onClick("impTiratore", [this] { openTrovaTiratori(this, importShooter()); });
    onClick("cmdDeroghe", [this] { openDeroghe(this, m_year); });
    onClick("cmdMunizioni", [this] { cmdMunizioniClick(); });
    // Each weapon button fills its own weapon field with the chosen weapon's one-line description.
    for (const auto &[button, weapon] : {std::pair{"impArma01", "txtArma01"}, std::pair{"impArma02", "txtArma02"},
                                         std::pair{"impArma03", "txtArma03"}, std::pair{"impArma04", "txtArma04"},
                                         std::pair{"impArma05", "txtArma05"}, std::pair{"impArma06", "txtArma06"}})
        onClick(button, [this, weapon] { openTrovaArmi(this, writeInto(field(weapon), WeaponLine)); });
    onClick("impCodFisc", [this] { openIdentifierCheck(this, field("txtCodFisc")->text()); });
    onClick("cmdGuida", [this] { openGuida(this, help::HelpTopic::Registro); });
    onClick("cmdExcel", [this] {
        // The export gets the path of the register on view and runs modally, so this window cannot
        // be used until it closes.
        TfrmExpVisite window(this, m_archivePath);
        window.exec();
    });
    onClick("cmdStampa", [this] { openPrint<TfrmStampaRegistro>(this); });
}

// Returns the action to run once a shooter has been picked. The search button uses it directly;
// the scan wraps it in scannedShooterImported.
OpenAction TfrmRegistro::importShooter()
{
    // The chosen shooter brings identity, licence and membership card to the card, and the whole
    // shooter card to the strip: its medical certificate counts as well.
    const OpenAction copy = copyInto({{field("txtTiratore"), QStringLiteral("Tiratore")},
                                      {field("txtCel"), QStringLiteral("Cel")},
                                      {field("txtCodFisc"), QStringLiteral("CodFisc")},
                                      {field("txtPorto"), QStringLiteral("Porto")},
                                      {field("txtFinePor"), QStringLiteral("FinePor")},
                                      {field("txtTessera"), QStringLiteral("Tessera")},
                                      {field("txtFineTes"), QStringLiteral("FineTes")}});
    // The copy action is captured by value because the local one is gone by the time a shooter is
    // chosen.
    return [this, copy](qint64 position, const Record &card) {
        copy(position, card);
        // The status is worked out from the whole shooter card, since the fields copied to the
        // screen hold only part of what it judges.
        const desk::ShooterFields shooter = desk::shooterFieldsOf(card.view());
        // Read once, so that the status and the unpaid visits are worked out for the same day.
        const QDate today = Clock::today();
        m_panStato->setStatus(desk::shooterStatus(shooter, today, currentSettings().horizonDays,
                                                  desk::unpaidVisits(shooter, today, visitOnView())));
    };
}

// Adds the scan field apart from kBlocks: it belongs to no field of the record, so it is neither
// bound nor saved with the card.
void TfrmRegistro::buildScan(CardForm &form)
{
    form.label(QStringLiteral("Tessera:"), kScanLabel, nullptr, QStringLiteral("titScansione"))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtScansione = form.field(QStringLiteral("txtScansione"), QString(), kScanField, 40, fields::kWhite);
    m_txtScansione->setFont(look::verdana(9, true));
    m_txtScansione->setToolTip(QStringLiteral("Passare la tessera del tiratore davanti al lettore di codici a barre, "
                                              "oppure scriverne il numero e premere Invio."));
    // Out of the card's Enter and Tab chain: the card's order is the card's own. A new card puts
    // the focus here; Enter looks the number up, Tab goes on to the stand.
    m_txtScansione->setFocusPolicy(Qt::ClickFocus);
    // Enter and Tab are caught in eventFilter before the field or Qt's focus handling sees them.
    m_txtScansione->installEventFilter(this);
}

// Returning true ends the handling of Enter and Tab here. Other keys go on to the base class,
// including Shift+Tab, which Qt reports as a different key.
bool TfrmRegistro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtScansione && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtScansioneEnter();
            return true;
        }
        if (key == Qt::Key_Tab) {
            field("txtStand")->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return CardScreen::eventFilter(watched, event);
}

// Looks up the number typed or scanned and, if a shooter is found, fills the new card. On a
// warning the number is left selected, so the next scan replaces it instead of being added to it.
void TfrmRegistro::txtScansioneEnter()
{
    const QString number = trimControl(m_txtScansione->text());
    if (number.isEmpty()) {
        // Enter on an empty field does the same as Tab, for a shooter who has no card at hand.
        field("txtStand")->setFocus(Qt::TabFocusReason);
        return;
    }
    // A stored visit is never overwritten by a scan.
    if (position()) {
        Messages::warning(this, kScanOnStoredCard);
        m_txtScansione->selectAll();
        return;
    }
    const desk::CardScan found = desk::scanCardNumber(number);
    switch (found.outcome) {
    // The number stays in the field, so pressing Enter again repeats the lookup.
    case desk::CardScan::Outcome::Unreadable:
        Messages::archiveFailure(this);
        return;
    case desk::CardScan::Outcome::None:
        Messages::warning(this, QStringLiteral("Nessun tiratore con la tessera n. %1.").arg(number));
        m_txtScansione->setFocus(Qt::OtherFocusReason);
        m_txtScansione->selectAll();
        return;
    case desk::CardScan::Outcome::One:
        // Only this outcome uses the position and the card found, so both must be set whenever it
        // is returned.
        scannedShooterImported()(found.position, *found.card);
        return;
    // With several matches the operator decides: the search window opens already filtered by the
    // number. The scan field keeps its text until a shooter is chosen, because only the import
    // action clears it.
    case desk::CardScan::Outcome::Several: {
        TfrmTrovaTiratori search(this, scannedShooterImported());
        search.searchFor(QStringLiteral("txtTessera"), number);
        search.exec();
        return;
    }
    }
}

// Does the import of importShooter and then prepares the next step: the scan field is emptied for
// another card, and the focus skips the shooter's fields, now filled, to the first weapon.
OpenAction TfrmRegistro::scannedShooterImported()
{
    return [this, import = importShooter()](qint64 position, const Record &card) {
        import(position, card);
        m_txtScansione->clear();
        field("txtArma01")->setFocus(Qt::OtherFocusReason);
    };
}

// Chooses the register for a year. A year without a valid file name returns false before anything
// changes, so the register shown before stays in use.
bool TfrmRegistro::openYear(const QString &year)
{
    const std::optional<QString> fileName = registerFileName(year);
    if (!fileName) return false;
    m_year = year;
    m_archivePath = ArchivePath(*fileName);
    setWindowTitle(QStringLiteral(" Velmora - Registro Frequenze Tiratori anno ") + year);
    return true;
}

QString TfrmRegistro::archivePath() const
{
    return m_archivePath;
}

// Prepares a new card. The archive is read first, because the proposed number needs its record
// count, and only a successful count lets the fields be emptied.
void TfrmRegistro::ClearCard()
{
    // Status and number go before the archive is read, so after a failure neither the old visit's
    // status nor its number remains on screen, and prepareAppend finds no proposal to renew.
    m_panStato->clear();
    field("txtNumScheda")->clear();
    m_proposedNumber.clear();
    Archive archive(archivePath(), layout());
    const auto n = archive.OpenArchive() ? archive.RecordCount() : std::nullopt;
    // Closed at once, so that the file is not held open while the operator fills in the card.
    archive.CloseArchive();
    // Tests for a missing count, not for zero: an empty archive counts 0 and its first card is
    // proposed as number 1.
    if (!n) {
        // The fields keep what they showed, but no longer as a stored visit: the next save must
        // not overwrite a card of this file, or of the year shown before, with them. The operator
        // is told, or the visit left on screen would pass for the new card.
        forgetStoredCard();
        Messages::archiveFailure(this);
        return;
    }

    // Must come before the defaults below, or it would wipe them.
    clearControls();
    impDataEntClick();
    impOraEntClick();
    for (const char *rounds : kRounds)
        field(rounds)->setText(QStringLiteral("0"));
    field("txtImporto")->setText(QStringLiteral("0,00"));
    // Only a forecast: if other cards are added before this one is saved, prepareAppend replaces
    // it with the real position.
    m_proposedNumber = proposedNumber(*n + 1);
    field("txtNumScheda")->setText(m_proposedNumber);
    // A check-in starts with the member's card: a scan is all the reader needs to do.
    m_txtScansione->clear();
    m_txtScansione->setFocus(Qt::OtherFocusReason);
}

// Shows a stored visit and its status. The status is judged as of today with the current settings,
// and is information only: confirmSave does not stop a visit already stored.
void TfrmRegistro::LoadCard(qint64 position, const Record &record)
{
    CardScreen::LoadCard(position, record);
    m_panStato->setStatus(desk::visitStatus(desk::visitFieldsOf(record.view()), Clock::today(),
                                            currentSettings().horizonDays, visitOnView()));
}

// Opens the ammunition window for the visit on view, which must already have a position in the
// archive to refer to.
void TfrmRegistro::cmdMunizioniClick()
{
    // The rounds go to the visit as it is stored: the shooter of unsaved edits may still change.
    if (!position()) {
        Messages::warning(this, QStringLiteral("Attenzione: salvare prima la scheda."));
        return;
    }
    // Rebuilt from the stored bytes instead of the input fields, so number, name and date are
    // those in the archive.
    const Record stored(accessLayout(), storedBytes());
    const QDate today = Clock::today();
    const std::optional<QDate> entered = readStoredDate(stored.text(u"DataEnt"), today.year());
    // An entry date that cannot be read is replaced by today's, so the window always gets a date.
    ScaricoVisit visit{m_year.toInt(), *position(), stored.text(u"NumScheda"), stored.text(u"Tiratore"),
                       entered ? *entered : today};
    TfrmMunizioni window(this, visit.year, visit);
    window.exec();
}

// A position alone does not identify a visit, as each year has its own file; year and position
// together do. Nothing is returned for a card not yet stored.
std::optional<desk::VisitRef> TfrmRegistro::visitOnView() const
{
    if (!position()) return std::nullopt;
    return desk::VisitRef{m_year.toInt(), *position()};
}

// Returns whether the save may go on. A new visit whose status is Rosso needs a signed override,
// which is kept in m_override until cardSaved knows the position.
bool TfrmRegistro::confirmSave()
{
    // An override signed for an earlier save that was not completed must not be logged with this
    // one.
    m_override.reset();
    // Only a new check-in is stopped: the exit, the rounds and the payment of a shooter already
    // let in are written whatever the shooter's documents say.
    if (position()) return true;
    // Nothing is stored yet, so the status is judged from what is on screen, including edits made
    // after the shooter was imported.
    const Record visit = recordFromScreen();
    const desk::Status status =
        desk::visitStatus(desk::visitFieldsOf(visit.view()), Clock::today(), currentSettings().horizonDays);
    m_panStato->setStatus(status);
    // Lower levels are only shown on the strip and do not hold up the save.
    if (status.level != desk::Level::Rosso) return true;

    const QString computer = computerName();
    const SettingsFile settings = SettingsFile::inProgramFolder();
    TfrmDeroga window(this, visit.text(u"Tiratore"), status.reasons, settings.lastOperator(computer));
    // Cancelling stops the save and leaves m_override empty, so nothing is logged.
    if (window.exec() != QDialog::Accepted) return false;
    // The name is proposed next time even if the log below cannot be written.
    settings.saveLastOperator(computer, window.operatorName());

    // Holds what is known before the save: moment, reasons, operator and computer. The details of
    // the visit are added in cardSaved.
    OverrideEntry entry;
    entry.moment = QDateTime(Clock::today(), Clock::now());
    for (const desk::Reason &reason : status.reasons)
        entry.reasons.append(reason.text);
    entry.operatorName = window.operatorName();
    entry.reason = window.reason();
    entry.computer = computer;
    m_override = std::move(entry);
    return true;
}

// Completes and logs the override of a visit just added. An empty result means there is nothing to
// report; otherwise it is the warning to show.
QString TfrmRegistro::cardSaved(qint64 position, bool appended)
{
    // Takes the override out of the member, so it can be logged only once, whatever happens next.
    std::optional<OverrideEntry> entry = std::exchange(m_override, std::nullopt);
    // Most saves end here: without an override, or when a stored card was rewritten, the log is
    // left alone.
    if (!entry || !appended) return {};
    // Read after the save and not in confirmSave, because prepareAppend may have given the card
    // another number in between.
    const QHash<QString, QString> texts = fieldTexts();
    entry->yearFile = registerFileName(m_year).value_or(QString());
    entry->position = position;
    entry->cardNumber = texts.value(QStringLiteral("NumScheda"));
    entry->shooter = texts.value(QStringLiteral("Tiratore"));
    entry->codFisc = texts.value(QStringLiteral("CodFisc"));
    // The visit is already stored at this point, so a log that cannot be written leads to a
    // warning and does not undo the save.
    return appendOverride(ArchivePath(kOverrideLog), *entry) ? QString() : kLogNotWritten;
}

// Renews the proposed number when the real position is known. If 13 was proposed but another desk
// has saved a card meanwhile, this one lands at position 14 and becomes number 14. A number typed
// by the operator is kept.
void TfrmRegistro::prepareAppend(qint64 position, Record &record)
{
    if (m_proposedNumber.isEmpty() || trimControl(field("txtNumScheda")->text()) != m_proposedNumber)
        return; // the operator typed a number of their own
    // The member is updated too, so that if the save has to be repeated the number is still
    // recognised as a proposal.
    m_proposedNumber = proposedNumber(position);
    record.setText(u"NumScheda", m_proposedNumber);
    // The record is what gets written; the field has to follow it so that the screen shows the
    // number actually stored.
    field("txtNumScheda")->setText(m_proposedNumber);
}

// Lists the conditions for saving, each with the field at fault and its message. The entries
// without a test of their own are those for the compulsory fields.
QList<SaveCheck> TfrmRegistro::saveChecks() const
{
    // The texts are read once here and copied into the tests, so the list describes the card as it
    // is now and has to be requested again for each save.
    const QString dataEnt = trimControl(field("txtDataEnt")->text());
    const QString dataUsc = trimControl(field("txtDataUsc")->text());
    const bool oraUsc = !trimControl(field("txtOraUsc")->text()).isEmpty();
    const QString ent = QStringLiteral("txtDataEnt");
    const QString usc = QStringLiteral("txtDataUsc");
    // Order matters: a missing entry date is reported before the test that parses it, which would
    // also fail on an empty text. The exit date may be blank, so its test lets that pass. An exit
    // time of 18:30 without a date trips the first exit pair check, a date without a time the
    // second, and both blank pass.
    return {
        {ent, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data d'ingresso.")},
        {ent,
         QStringLiteral("Attenzione: la data d'ingresso ") + dataEnt + QStringLiteral(" non esiste.") + kSecondLineDate,
         MessageKind::Plain, [dataEnt] { return !parseDate(dataEnt); }},
        {QStringLiteral("txtOraEnt"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare l'ora d'ingresso.")},
        {QStringLiteral("txtNumScheda"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di scheda.")},
        {QStringLiteral("txtTiratore"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del tiratore.")},
        {usc,
         QStringLiteral("Attenzione: la data d'uscita ") + dataUsc + QStringLiteral(" non esiste.") + kSecondLineDate,
         MessageKind::Plain, [dataUsc] { return !dataUsc.isEmpty() && !parseDate(dataUsc); }},
        {usc, QStringLiteral("Attenzione: è stata indicata l'ora d'uscita ma non la data.") + kSecondLineExit,
         MessageKind::Plain, [dataUsc, oraUsc] { return dataUsc.isEmpty() && oraUsc; }},
        {usc, QStringLiteral("Attenzione: è stata indicata la data d'uscita ma non l'ora.") + kSecondLineExit,
         MessageKind::Plain, [dataUsc, oraUsc] { return !dataUsc.isEmpty() && !oraUsc; }},
    };
}

QWidget *TfrmRegistro::duplicateFocus() const
{
    // The same field that Tab or an empty Enter leads to from the scan field.
    return field("txtStand");
}

// Used by the button and by ClearCard, which fills in the entry date of a new card.
void TfrmRegistro::impDataEntClick()
{
    field("txtDataEnt")->setText(formatDate(Clock::today()));
}

void TfrmRegistro::impOraEntClick()
{
    field("txtOraEnt")->setText(formatTime(Clock::now()));
}

// Unlike the entry, the exit is not filled in by ClearCard: a new card leaves it blank while the
// shooter is still at the range.
void TfrmRegistro::impDataUscClick()
{
    field("txtDataUsc")->setText(formatDate(Clock::today()));
}

void TfrmRegistro::impOraUscitaClick()
{
    field("txtOraUsc")->setText(formatTime(Clock::now()));
}

} // namespace velmora
