/*
 * Shows one year's ammunition movements with their running balances and takes new ones through a
 * row of entry fields. The optional visit given to the constructor settles which controls exist:
 * with it the window records a Scarico for that visit, without it a Carico or a Rettifica. A click
 * handler lets typedMovement check and gather the fields, adds what belongs to its own kind and
 * passes the result to record, which appends it to the stored register. After that reload reads
 * the stored data again and refills m_movements, the list, the calibres and the balance label, so
 * the screen follows the register and not what was typed.
 */
#include "register/Munizioni.h"

#include "checks/Guida.h"
#include "kit/Dialogs.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "platform/Clock.h"
#include "platform/Palette.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "register/AmmunitionRegister.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include <iterator>

namespace velmora {
namespace {
constexpr QSize kWindowSize(940, 640);
constexpr int kLeft = 24;
// 940 less a margin of 24 on both sides leaves 892, the width of the list and of the balance
// label.
constexpr int kWidth = kWindowSize.width() - 2 * kLeft;
constexpr int kCaptionTop = 88;
constexpr int kFieldTop = 110;

const QString kUnreadable = QStringLiteral("Attenzione: il registro delle munizioni non può essere letto.");
const QString kNoCalibres =
    QStringLiteral("Attenzione: l'elenco dei calibri è vuoto: registrare prima un carico dal menu del registro.");

QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int width)
{
    return look::textLabel(parent, QLatin1String(name), text, QRect(left, kCaptionTop, width, 20),
                           look::verdana(9, true), look::kDarkBlue);
}

QLineEdit *field(QWidget *parent, const char *name, int left, int width, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(left, kFieldTop, width, 30);
    edit->setFont(look::verdana(10, true));
    edit->setMaxLength(maxLength);
    fields::backgroundHighlight(edit, fields::kWhite);
    return edit;
}

// Puts a plus before rounds that came in, so an effect of 50 reads "+50". A negative number brings
// its own minus, and zero stays a plain "0".
QString signedRounds(qint64 n)
{
    return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}
} // namespace

// Builds the controls but reads no movements: the list stays empty until showEvent calls reload.
// m_visit must be set before the body runs, because the title, buildEntry and the choice of
// buttons all depend on it.
TfrmMunizioni::TfrmMunizioni(QWidget *owner, int year, std::optional<ScaricoVisit> visit)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_year(year), m_visit(std::move(visit))
{
    setObjectName(QStringLiteral("TfrmMunizioni"));
    setWindowTitle(QStringLiteral(" Registro delle munizioni"));
    setFixedSize(kWindowSize);
    look::applyGradient(this);

    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("munizioni.svg"), QRect(kLeft, 16, 56, 56));
    const QString title = m_visit ? QStringLiteral("Munizioni consegnate a %1 - visita n. %2/%3")
                                        .arg(m_visit->shooter)
                                        .arg(m_visit->position)
                                        .arg(m_visit->year)
                                  : QStringLiteral("Registro delle munizioni - Anno %1").arg(year);
    QLabel *lblTitolo =
        look::textLabel(this, QStringLiteral("lblTitolo"), title, QRect(kLeft + 72, 16, kWidth - 72 - 40, 56),
                        look::verdana(11, true), Qt::white);
    lblTitolo->setWordWrap(true);
    // Collects pairs of control and help text while the window is built. buildEntry adds its own
    // pairs to the same list.
    QList<QPair<QWidget *, QString>> hints;
    auto *imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), this,
                                       QRect(kWindowSize.width() - kLeft - 30, 16, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmMunizioni::imgGuidaClick);
    hints.append({imgGuida, QStringLiteral("Guida al registro delle munizioni")});

    buildEntry(hints);

    m_lstMovimenti = new QTreeWidget(this);
    m_lstMovimenti->setObjectName(QStringLiteral("lstMovimenti"));
    m_lstMovimenti->setGeometry(kLeft, 156, kWidth, 340);
    m_lstMovimenti->setRootIsDecorated(false);
    m_lstMovimenti->setHeaderLabels({QStringLiteral("N."), QStringLiteral("Data"), QStringLiteral("Movimento"),
                                     QStringLiteral("Calibro"), QStringLiteral("Colpi"), QStringLiteral("Saldo"),
                                     QStringLiteral("Fornitore / tiratore"), QStringLiteral("Documento / visita")});
    // Seven widths for eight columns: the last one, "Documento / visita", takes the space left
    // over through setStretchLastSection. The column order is fixed by the header labels above,
    // and reload and btnRettificaClick address the columns by number, so a moved column must be
    // changed there too.
    constexpr int kColumnWidths[] = {48, 92, 90, 110, 70, 70, 200};
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        m_lstMovimenti->setColumnWidth(column, kColumnWidths[column]);
    m_lstMovimenti->header()->setStretchLastSection(true);
    m_lstMovimenti->setFont(look::verdana(9));
    hints.append({m_lstMovimenti, QStringLiteral("I movimenti dell'anno in ordine di data, con il saldo del calibro "
                                                 "dopo ciascuno")});

    // Created empty; reload writes the balances into it and sets its colour again each time.
    m_lblSaldi = look::textLabel(this, QStringLiteral("lblSaldi"), QString(), QRect(kLeft, 502, kWidth, 48),
                                 look::verdana(9, true), look::kDarkBlue, Qt::AlignLeft | Qt::AlignTop);
    m_lblSaldi->setWordWrap(true);

    auto *btnChiudi = look::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                   QRect(kWindowSize.width() - kLeft - 140, 556, 140, 40));
    hints.append({btnChiudi, QStringLiteral("Chiude la finestra")});
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmMunizioni::btnChiudiClick);
    // A window opened for a visit gets no Rettifica button, so corrections are made from the
    // window opened for the year.
    if (!m_visit) {
        auto *btnRettifica = look::button(this, QStringLiteral("btnRettifica"), QStringLiteral("Rettifica..."),
                                          QRect(kLeft, 556, 160, 40));
        hints.append({btnRettifica, QStringLiteral("Corregge il movimento scelto con un movimento di segno opposto: "
                                                   "nessun movimento viene cambiato o cancellato")});
        connect(btnRettifica, &QPushButton::clicked, this, &TfrmMunizioni::btnRettificaClick);
    }

    auto *panInfo = new QLabel(QStringLiteral("Registro delle munizioni"), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(4, kWindowSize.height() - 30, kWindowSize.width() - 8, 26);
    look::statusLook(panInfo, 9, look::translucent(look::kPositionBlue, 150), 4);
    // The list is handed over once, so a control must have been appended before this call for its
    // text to be included.
    fields::statusHints(panInfo, hints, {this});
}

// Lays out the entry row. Date, calibre and rounds are common to both uses of the window; the
// visit branch then returns early, which leaves m_txtFornitore and m_txtDocumento null. Code that
// runs in both uses, such as record, has to test these two before touching them.
void TfrmMunizioni::buildEntry(QList<QPair<QWidget *, QString>> &hints)
{
    caption(this, "titData", QStringLiteral("Data:"), kLeft, 120);
    m_txtData = field(this, "txtData", kLeft, 120, 10);
    m_txtData->setAlignment(Qt::AlignCenter);
    caption(this, "titCalibro", QStringLiteral("Calibro:"), kLeft + 132, 170);
    m_cboCalibro = new QComboBox(this);
    m_cboCalibro->setObjectName(QStringLiteral("cboCalibro"));
    m_cboCalibro->setGeometry(kLeft + 132, kFieldTop, 170, 30);
    m_cboCalibro->setFont(look::verdana(10, true));
    caption(this, "titQuantita", QStringLiteral("Colpi:"), kLeft + 314, 100);
    // Nine digits at most, so the largest entry, 999999999, still fits in the int that
    // typedMovement reads it into.
    m_txtQuantita = field(this, "txtQuantita", kLeft + 314, 100, 9);
    m_txtQuantita->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields::keyFilter(m_txtQuantita, fields::KeyFilter::Digits);
    hints.append({m_txtData, QStringLiteral("Il giorno del movimento (gg/mm/aaaa)")});
    hints.append({m_txtQuantita, QStringLiteral("Il numero dei colpi, intero e maggiore di zero")});

    // The button is 40 high and the fields 30, so it starts 5 higher to stay centred on their row.
    const QRect buttonRect(kWindowSize.width() - kLeft - 130, kFieldTop - 5, 130, 40);
    if (m_visit) {
        // The rounds go with the visit's day, and only in calibres the range has taken in.
        m_txtData->setText(formatDate(m_visit->date));
        // The day cannot be changed here, yet typedMovement still compares its year with m_year.
        // The window must therefore be opened for the year in which the visit's date falls, or the
        // Scarico is refused.
        m_txtData->setReadOnly(true);
        m_cboCalibro->setEditable(false);
        hints.append({m_cboCalibro, QStringLiteral("Il calibro delle munizioni consegnate, dall'elenco del poligono")});
        QLabel *lblVisita =
            look::textLabel(this, QStringLiteral("lblVisita"),
                            QStringLiteral("Tiratore: %1 - scheda n. %2").arg(m_visit->shooter, m_visit->cardNumber),
                            QRect(kLeft + 426, kFieldTop, buttonRect.left() - kLeft - 426 - 12, 30),
                            look::verdana(9, true), look::kDarkBlue);
        lblVisita->setWordWrap(true);
        auto *btnScarico = look::button(this, QStringLiteral("btnScarico"), QStringLiteral("Scarico"), buttonRect, 11);
        hints.append({btnScarico, QStringLiteral("Registra i colpi consegnati al tiratore della visita")});
        connect(btnScarico, &QPushButton::clicked, this, &TfrmMunizioni::btnScaricoClick);
        fields::enterChain({m_cboCalibro, m_txtQuantita, btnScarico});
        return;
    }
    // The proposed date has to lie in the register's year, or typedMovement would turn it down.
    // With a register of 2023 opened during 2024, the field starts at 31 December 2023; in the
    // current year it starts at today.
    const QDate today = Clock::today();
    m_txtData->setText(formatDate(today.year() == m_year ? today : QDate(m_year, 12, 31)));
    m_cboCalibro->setEditable(true);
    // Without this, pressing Enter would add the typed text to the drop-down, which would then
    // offer a calibre that readCalibres never returned.
    m_cboCalibro->setInsertPolicy(QComboBox::NoInsert);
    // A combo box has a line edit only while it is editable, so this must come after
    // setEditable(true).
    m_cboCalibro->lineEdit()->setMaxLength(50);
    hints.append({m_cboCalibro, QStringLiteral("Il calibro dall'elenco, o uno nuovo che si aggiunge all'elenco")});
    caption(this, "titFornitore", QStringLiteral("Fornitore:"), kLeft + 426, 190);
    m_txtFornitore = field(this, "txtFornitore", kLeft + 426, 190, 120);
    caption(this, "titDocumento", QStringLiteral("Documento n.:"), kLeft + 628, 100);
    m_txtDocumento = field(this, "txtDocumento", kLeft + 628, 100, 50);
    hints.append({m_txtFornitore, QStringLiteral("Chi ha consegnato le munizioni al poligono")});
    hints.append({m_txtDocumento, QStringLiteral("Il numero della bolla o della fattura")});
    auto *btnCarico = look::button(this, QStringLiteral("btnCarico"), QStringLiteral("Carico"), buttonRect, 11);
    hints.append({btnCarico, QStringLiteral("Registra le munizioni entrate nel poligono")});
    connect(btnCarico, &QPushButton::clicked, this, &TfrmMunizioni::btnCaricoClick);
    fields::enterChain({m_txtData, m_cboCalibro, m_txtQuantita, m_txtFornitore, m_txtDocumento, btnCarico});
}

// Loads the data when the window is shown by the program. reload comes before the focus and the
// calibre check, since it is what fills the combo box that the check counts.
void TfrmMunizioni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Stopping here keeps the warnings from appearing again and the focus from jumping
    // away from the field in use.
    if (event->spontaneous()) return;
    if (!reload()) Messages::warning(this, kUnreadable);
    (m_visit ? static_cast<QWidget *>(m_cboCalibro) : m_txtData)->setFocus(Qt::OtherFocusReason);
    if (m_visit && m_cboCalibro->count() == 0) Messages::warning(this, kNoCalibres);
}

// Rebuilds the whole view from the stored data. It shows whatever could be read even when it
// returns false; showEvent turns that result into a warning, while record ignores it.
bool TfrmMunizioni::reload()
{
    const QString folder = programFolder();
    // Taken before clear(), which empties the edit text along with the items.
    const QString typed = m_cboCalibro->currentText();
    m_cboCalibro->clear();
    m_cboCalibro->addItems(readCalibres(folder));
    // The default search is exact and minds upper and lower case. A text not in the list gives -1,
    // which an editable box keeps as "no item chosen" and a fixed list replaces with 0.
    const int listed = m_cboCalibro->findText(typed);
    // A Scarico offers the first calibre of the list; a Carico keeps what was typed.
    m_cboCalibro->setCurrentIndex(listed >= 0 || m_cboCalibro->isEditable() ? listed : 0);
    // Changing the current index also changes the edit text, so the typed calibre is put back
    // last.
    if (m_cboCalibro->isEditable()) m_cboCalibro->setEditText(typed);

    bool openingOk = true;
    const Balances opening = openingBalances(folder, m_year, &openingOk);
    const MovementsRead read = readMovements(folder, m_year);
    // Kept for later: btnRettificaClick works out the rounds left to correct from this list, and
    // record looks for the new movement in it.
    m_movements = read.movements;
    // Deletes the rows as well, so no item pointer taken earlier may be used after a reload.
    m_lstMovimenti->clear();
    for (const LedgerLine &line : runningBalances(opening, m_movements)) {
        const AmmunitionMovement &m = line.movement;
        auto *item = new QTreeWidgetItem(m_lstMovimenti,
                                         {QString::number(m.number), formatDate(m.date), movementKindText(m.kind),
                                          m.calibre, signedRounds(m.effect), QString::number(line.balance),
                                          movementParty(m), movementReference(m)});
        // The movement's number is stored as data so that btnRettificaClick need not read it back
        // from the displayed text.
        item->setData(0, Qt::UserRole, m.number);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        if (line.balance < 0) item->setForeground(5, palette::kExpiredRed);
    }
    // Movements that could not be read follow the others, with their number and "Non leggibile"
    // alone. They carry no UserRole data, so btnRettificaClick gets number 0 for them.
    for (qint64 number : read.unreadable)
        new QTreeWidgetItem(m_lstMovimenti, {QString::number(number), QString(), QStringLiteral("Non leggibile")});
    if (m_lstMovimenti->topLevelItemCount() > 0) m_lstMovimenti->scrollToItem(m_lstMovimenti->topLevelItem(0));

    // The balances now, with the calibres below zero said in words: colour alone is easy to miss.
    const QList<CalibreLedger> ledgers =
        calibreLedgers(opening, m_movements, QDate(m_year, 1, 1), QDate(m_year, 12, 31));
    QStringList balances;
    QStringList belowZero;
    for (const CalibreLedger &ledger : ledgers) {
        balances.append(QStringLiteral("%1: %2").arg(ledger.calibre).arg(ledger.closing));
        if (ledger.closing < 0) belowZero.append(ledger.calibre);
    }
    // With closings of 150 for 9x21 and -20 for .22 LR, the label reads "Saldi: 9x21: 150 · .22
    // LR: -20" and a second line names .22 LR as below zero.
    QString text = balances.isEmpty() ? QStringLiteral("Nessun movimento.")
                                      : QStringLiteral("Saldi: ") + balances.join(QStringLiteral(" · "));
    if (!belowZero.isEmpty())
        text += QStringLiteral("\nSaldo sotto zero: ") + belowZero.join(QStringLiteral(", ")) +
                QStringLiteral(". Controllare i carichi e gli scarichi.");
    m_lblSaldi->setText(text);
    // Set on each reload, not just for red, so that the label turns blue again once a Carico has
    // brought the balance back up.
    m_lblSaldi->setStyleSheet(
        look::Style().text(belowZero.isEmpty() ? QColor(look::kDarkBlue) : QColor(palette::kExpiredRed)).sheet());
    // One unreadable movement is enough for false, even if the rest was read, because the balances
    // shown would then leave it out.
    return read.ok && openingOk && read.unreadable.isEmpty();
}

// Checks the fields in the order date, calibre, rounds and stops at the first problem, with a
// message and the focus on that field. Supplier, visit and correction data are left for the
// calling handler to fill in.
std::optional<AmmunitionMovement> TfrmMunizioni::typedMovement(MovementKind kind)
{
    AmmunitionMovement m;
    m.kind = kind;
    // The time is the moment of recording, also when the typed date is an earlier day.
    m.time = formatTime(Clock::now());
    const std::optional<QDate> date = parseDate(m_txtData->text().trimmed());
    if (!date || date->year() != m_year) {
        Messages::warning(this, movementProblemText(MovementProblem::Date));
        m_txtData->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    m.date = *date;
    // A Rettifica takes the calibre of the movement it corrects and asks for its own rounds.
    if (kind == MovementKind::Rettifica) return m;
    m.calibre = m_cboCalibro->currentText().trimmed();
    if (m.calibre.isEmpty()) {
        // A visit's window with an empty list gives the user nothing to choose, so the message
        // says to record a Carico first. In the year's window a new calibre can be typed, and the
        // usual message fits.
        Messages::warning(this, m_cboCalibro->count() == 0 && m_visit ? kNoCalibres
                                                                      : movementProblemText(MovementProblem::Calibre));
        m_cboCalibro->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    bool numberOk = false;
    m.quantity = m_txtQuantita->text().toInt(&numberOk);
    // An empty field fails the conversion, while "0" converts but is below 1; both end in the same
    // message.
    if (!numberOk || m.quantity < 1) {
        Messages::warning(this, movementProblemText(MovementProblem::Quantity));
        m_txtQuantita->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return m;
}

// Appends first and updates the screen afterwards. The balance warning does not undo anything: the
// movement is already in the register when it appears.
void TfrmMunizioni::record(const AmmunitionMovement &movement)
{
    const MovementAppend appended = appendMovement(programFolder(), m_year, movement);
    if (appended.problem != MovementProblem::None) {
        Messages::warning(this, movementProblemText(appended.problem));
        // The fields are not cleared after a refusal, so the entry can be corrected and sent
        // again, while the list catches up with what is stored.
        reload();
        return;
    }
    // Date and calibre stay as they are, ready for a further entry; the rounds are cleared, so a
    // second click does not record the same movement twice.
    m_txtQuantita->clear();
    if (m_txtFornitore) m_txtFornitore->clear();
    if (m_txtDocumento) m_txtDocumento->clear();
    // Must come before the loop below, which looks for the new number in the refreshed
    // m_movements.
    reload();
    // Said when it happens, not only at the next inspection.
    for (const LedgerLine &line : runningBalances(openingBalances(programFolder(), m_year), m_movements)) {
        // Looks at the balance straight after the new movement, which for an earlier date may
        // differ from the closing balance in the label. If movement 14 leaves -10, the warning
        // names 14 and 10 rounds below zero as "-10 colpi"; at exactly 0 nothing is said.
        if (line.movement.number != appended.number || line.balance >= 0) continue;
        Messages::warning(this, QStringLiteral("Attenzione: dopo il movimento n. %1 il saldo del calibro %2 è sotto "
                                               "zero (%3 colpi). Controllare i carichi e gli scarichi registrati.")
                                    .arg(appended.number)
                                    .arg(line.movement.calibre)
                                    .arg(line.balance));
    }
}

// Needs the supplier and document fields, so it may be called only in a window without a visit,
// where buildEntry creates them.
void TfrmMunizioni::btnCaricoClick()
{
    std::optional<AmmunitionMovement> m = typedMovement(MovementKind::Carico);
    if (!m) return;
    m->supplier = m_txtFornitore->text().trimmed();
    m->document = m_txtDocumento->text().trimmed();
    // Both are required and share one message; the focus goes to the supplier first if both are
    // empty.
    if (m->supplier.isEmpty() || m->document.isEmpty()) {
        Messages::warning(this, movementProblemText(MovementProblem::Supplier));
        (m->supplier.isEmpty() ? m_txtFornitore : m_txtDocumento)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QStringList calibres = readCalibres(programFolder());
    // What gets recorded is the form listedCalibre returns, not the raw text. If that form is not
    // in the list, the user must agree before anything is written; a refusal leaves the fields as
    // typed.
    const QString listed = listedCalibre(calibres, m->calibre);
    if (!calibres.contains(listed) &&
        !Messages::confirm(this, QStringLiteral("Il calibro \"%1\" non è nell'elenco dei calibri del poligono. "
                                                "Aggiungerlo?")
                                     .arg(listed)))
        return;
    m->calibre = listed;
    record(*m);
}

void TfrmMunizioni::btnScaricoClick()
{
    if (!m_visit) return;
    std::optional<AmmunitionMovement> m = typedMovement(MovementKind::Scarico);
    if (!m) return;
    // Year and position tie the movement to the visit, and the card number and shooter are copied
    // into it as well. The shown date comes from the visit too, so calibre and rounds are the
    // user's whole part.
    m->visitYear = m_visit->year;
    m->visitPosition = m_visit->position;
    m->cardNumber = m_visit->cardNumber;
    m->shooter = m_visit->shooter;
    record(*m);
}

// Corrects by adding a movement that points to the chosen one through its number. The date comes
// from the entry field, but the calibre and rounds fields are not used.
void TfrmMunizioni::btnRettificaClick()
{
    const QTreeWidgetItem *item = m_lstMovimenti->currentItem();
    // With no row chosen the number is 0, which must match no movement: the lines further down use
    // item without testing it again.
    const qint64 number = item ? item->data(0, Qt::UserRole).toLongLong() : 0;
    const std::optional<qint64> left = uncorrectedRounds(number, m_movements);
    if (!left) {
        Messages::warning(this, QStringLiteral("Attenzione: scegliere nell'elenco il carico o lo scarico da "
                                               "rettificare."));
        m_lstMovimenti->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing left differs from an empty result: the movement exists, but earlier corrections have
    // used up its rounds.
    if (*left == 0) {
        Messages::information(this,
                              QStringLiteral("Il movimento n. %1 è già stato rettificato per intero.").arg(number));
        return;
    }
    const std::optional<QString> answer = Dialogs::inputText(
        this, QStringLiteral("Rettifica"),
        QStringLiteral("Colpi da rettificare del movimento n. %1 (al massimo %2):").arg(number).arg(*left),
        QString::number(*left));
    if (!answer) return;
    // The date is checked after the question about the rounds, so a wrong date ends the correction
    // and the amount must be entered again.
    std::optional<AmmunitionMovement> m = typedMovement(MovementKind::Rettifica);
    if (!m) return;
    bool numberOk = false;
    m->quantity = answer->trimmed().toInt(&numberOk);
    // An answer that is no whole number, such as "abc", goes on as 0, and the amount is not
    // compared with *left here. record shows whatever problem appendMovement reports.
    if (!numberOk) m->quantity = 0;
    m->corrects = number;
    // Column 3 is "Calibro". It is copied before record runs, whose reload deletes this row.
    m->calibre = item->text(3);
    record(*m);
}

void TfrmMunizioni::btnChiudiClick()
{
    // Each movement was written when its button was clicked, so closing has nothing to save, and
    // the Accepted result does not tell whether something was recorded.
    accept();
}

void TfrmMunizioni::imgGuidaClick()
{
    openGuida(this, help::HelpTopic::Munizioni);
}

} // namespace velmora
