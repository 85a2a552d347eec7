/*
 * Runs a dialog for one year that prints official registers with page numbers carried on from a
 * print log, and closes single days with a value printed on their pages. A print goes through
 * checks of the input and the log, one of the prepare methods, which read the records and lay out
 * the pages, then printPages, and is logged only after that reports success. The day close uses
 * the same steps for two registers at once and then appends to the file of closes. The log is read
 * again for each operation, so the dialog holds no copy of the page numbers.
 */
#include "register/RegistriUfficiali.h"

#include "checks/Guida.h"
#include "desk/OfficeSettings.h"
#include "kit/Dialogs.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/ProgressWindow.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Workstation.h"
#include "register/AmmunitionRegister.h"
#include "register/AttendanceRegister.h"
#include "register/DailyClose.h"
#include "register/PrintLog.h"
#include "register/WeaponInventory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <tuple>

namespace velmora {
namespace {
constexpr QSize kWindowSize(560, 570);
constexpr int kLeft = 24;
// 560 less a margin of 24 on each side gives 512, the width used by the full-width rows.
constexpr int kWidth = kWindowSize.width() - 2 * kLeft;

const QString kReading = QStringLiteral("Lettura del registro in corso...");
const QString kReadingWeapons = QStringLiteral("Lettura dello schedario delle armi in corso...");
const QString kPrinting = QStringLiteral("Stampa del registro in corso...");
const QString kLogUnreadable =
    QStringLiteral("Attenzione: il file Stampe_Registri.txt non è leggibile: senza di esso i numeri di pagina non "
                   "possono proseguire da quelli già stampati.");
const QString kNotLogged =
    QStringLiteral("Attenzione: la stampa è stata eseguita, ma non è stato possibile annotarla nel file "
                   "Stampe_Registri.txt: la prossima stampa non proseguirà da queste pagine.");
const QString kNoVisits = QStringLiteral("Nell'intervallo indicato non ci sono visite da stampare.");
const QString kNoWeapons = QStringLiteral("Nello schedario non ci sono armi del proprietario indicato.");
const QString kNoMovements = QStringLiteral("Nell'intervallo indicato non ci sono movimenti di munizioni da stampare.");
const QString kClosesUnreadable =
    QStringLiteral("Attenzione: il file delle chiusure o i registri dell'anno non sono leggibili.");
const QString kNoOwner = QStringLiteral("Attenzione: indicare il proprietario delle armi da inventariare.");

// "12" or "12-15".
QString pageSpan(int first, int last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last);
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &rect)
{
    return look::textLabel(parent, QLatin1String(name), text, rect, look::verdana(9, true), look::kDarkBlue);
}

QLineEdit *field(QWidget *parent, const char *name, const QRect &rect, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(rect);
    edit->setFont(look::verdana(10, true));
    edit->setMaxLength(maxLength);
    edit->setAlignment(Qt::AlignCenter);
    fields::backgroundHighlight(edit, fields::kWhite);
    return edit;
}
} // namespace

// Builds the controls by hand at fixed places and gathers their hints in one list. The first page
// is not proposed here but in showEvent, where a warning about the log can have the shown window
// as its parent.
TfrmRegistriUfficiali::TfrmRegistriUfficiali(QWidget *owner, int year)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_year(year)
{
    setObjectName(QStringLiteral("TfrmRegistriUfficiali"));
    setWindowTitle(QStringLiteral(" Registri ufficiali"));
    setFixedSize(kWindowSize);
    look::applyGradient(this);

    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("app03_registro.svg"), QRect(kLeft, 16, 56, 56));
    QLabel *lblTitolo = look::textLabel(
        this, QStringLiteral("lblTitolo"), QStringLiteral("Registri per le ispezioni - Anno %1").arg(year),
        QRect(kLeft + 72, 16, kWidth - 72 - 40, 56), look::verdana(11, true), Qt::white);
    lblTitolo->setWordWrap(true);
    QList<QPair<QWidget *, QString>> hints;
    auto *imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), this,
                                       QRect(kWindowSize.width() - kLeft - 30, 16, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmRegistriUfficiali::imgGuidaClick);
    hints.append({imgGuida, QStringLiteral("Guida ai registri ufficiali")});

    caption(this, "titRegistro", QStringLiteral("Registro:"), QRect(kLeft, 88, kWidth, 20));
    m_optPresenze = new QRadioButton(QStringLiteral("Registro delle presenze"), this);
    m_optPresenze->setObjectName(QStringLiteral("optPresenze"));
    m_optPresenze->setGeometry(kLeft, 110, kWidth, 24);
    m_optPresenze->setFont(look::verdana(10, true));
    m_optPresenze->setChecked(true);
    m_optMunizioni = new QRadioButton(QStringLiteral("Registro delle munizioni"), this);
    m_optMunizioni->setObjectName(QStringLiteral("optMunizioni"));
    m_optMunizioni->setGeometry(kLeft, 136, kWidth, 24);
    m_optMunizioni->setFont(look::verdana(10, true));
    m_optInventario = new QRadioButton(QStringLiteral("Inventario delle armi del poligono"), this);
    m_optInventario->setObjectName(QStringLiteral("optInventario"));
    m_optInventario->setGeometry(kLeft, 162, kWidth, 24);
    m_optInventario->setFont(look::verdana(10, true));
    hints.append({m_optPresenze, QStringLiteral("Chi è entrato, quando, con quali armi e quanti colpi")});
    hints.append({m_optMunizioni, QStringLiteral("Per ogni calibro i carichi, gli scarichi e le rettifiche con il "
                                                 "saldo progressivo")});
    hints.append({m_optInventario, QStringLiteral("Le armi del poligono: matricola, tipo, calibro, anno e luogo "
                                                  "di custodia")});

    caption(this, "titDal", QStringLiteral("Dal giorno:"), QRect(kLeft, 198, 160, 20));
    caption(this, "titAl", QStringLiteral("Al giorno:"), QRect(kLeft + 180, 198, 160, 20));
    caption(this, "titPagina", QStringLiteral("Prima pagina:"), QRect(kLeft + 360, 198, 152, 20));
    m_txtDal = field(this, "txtDal", QRect(kLeft, 220, 160, 30), 10);
    m_txtAl = field(this, "txtAl", QRect(kLeft + 180, 220, 160, 30), 10);
    // Six characters, digits only, keep the number at 999999 or below, so it fits an int. An empty
    // box remains possible and is caught in print.
    m_txtPagina = field(this, "txtPagina", QRect(kLeft + 360, 220, 100, 30), 6);
    fields::keyFilter(m_txtPagina, fields::KeyFilter::Digits);
    caption(this, "titProprietario", QStringLiteral("Proprietario delle armi da inventariare:"),
            QRect(kLeft, 262, kWidth, 20));
    m_txtProprietario = field(this, "txtProprietario", QRect(kLeft, 284, kWidth, 30), 50);
    m_txtProprietario->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The range's own name is only a starting value; the text can be edited and is what selects
    // the weapons.
    m_txtProprietario->setText(currentSettings().rangeName);
    hints.append({m_txtDal, QStringLiteral("Il primo giorno da stampare (gg/mm/aaaa)")});
    hints.append({m_txtAl, QStringLiteral("L'ultimo giorno da stampare (gg/mm/aaaa)")});
    hints.append({m_txtPagina, QStringLiteral("Il numero della prima pagina: prosegue da quelle già stampate")});
    hints.append({m_txtProprietario, QStringLiteral("Le armi il cui proprietario contiene questo testo: di norma il "
                                                    "nome del poligono")});
    // Two of the three buttons are enough: choosing the inventory switches one of these off, and
    // that toggles it too. A move between these two runs the slot twice, which does no harm, as it
    // only sets states again.
    connect(m_optPresenze, &QRadioButton::toggled, this, &TfrmRegistriUfficiali::registerChosen);
    connect(m_optMunizioni, &QRadioButton::toggled, this, &TfrmRegistriUfficiali::registerChosen);

    QLabel *lblNota = look::textLabel(
        this, QStringLiteral("lblNota"),
        QStringLiteral("Le pagine sono numerate di seguito a quelle già stampate di questo registro e di quest'anno, "
                       "così da corrispondere ai fogli numerati e vidimati. Ogni stampa viene annotata nel file "
                       "Stampe_Registri.txt; l'anteprima non viene annotata."),
        QRect(kLeft, 324, kWidth, 64), look::verdana(9), look::kDarkBlue, Qt::AlignLeft | Qt::AlignTop);
    lblNota->setWordWrap(true);

    auto *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(kLeft, 400, 140, 40));
    auto *btnAnteprima = look::button(this, QStringLiteral("btnAnteprima"), QStringLiteral("Anteprima"),
                                      QRect((kWindowSize.width() - 140) / 2, 400, 140, 40));
    auto *btnStampa = look::button(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                                   QRect(kWindowSize.width() - kLeft - 140, 400, 140, 40));
    hints.append({btnAnnulla, QStringLiteral("Chiude la finestra senza stampare")});
    hints.append({btnAnteprima, QStringLiteral("Mostra le pagine senza stamparle e senza annotarle")});
    hints.append({btnStampa, QStringLiteral("Stampa le pagine e le annota in Stampe_Registri.txt")});
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmRegistriUfficiali::btnAnnullaClick);
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmRegistriUfficiali::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRegistriUfficiali::btnStampaClick);
    // This has to come before statusHints, which takes the finished list of hints, and before the
    // default dates, since it creates m_txtChiusura.
    buildClose(hints);

    auto *panInfo = new QLabel(QStringLiteral("Registri ufficiali"), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(4, kWindowSize.height() - 30, kWindowSize.width() - 8, 26);
    look::statusLook(panInfo, 9, look::translucent(look::kPositionBlue, 150), 4);
    fields::statusHints(panInfo, hints, {this});
    fields::enterChain({m_txtDal, m_txtAl, m_txtPagina, btnStampa});

    // The whole year, up to today in the year that is running.
    const QDate today = Clock::today();
    m_txtDal->setText(formatDate(QDate(year, 1, 1)));
    // For the running year the interval stops at today; for another year it runs to 31 December.
    // The day to close gets the same default, though btnChiusuraClick refuses a day after today.
    m_txtAl->setText(formatDate(today.year() == year ? today : QDate(year, 12, 31)));
    m_txtChiusura->setText(formatDate(today.year() == year ? today : QDate(year, 12, 31)));
    // The buttons were connected after the first one was checked, so the fields' enabled state has
    // to be set once by hand.
    registerChosen();
}

void TfrmRegistriUfficiali::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Skipping it keeps a page number already typed from being overwritten and the
    // warning from appearing again.
    if (!event->spontaneous()) {
        m_txtDal->setFocus(Qt::OtherFocusReason);
        if (!proposeFirstPage()) Messages::warning(this, kLogUnreadable);
    }
}

// The names returned are the keys of the print log, so the choice decides which numbering is
// carried on. With neither of the other two checked, the attendance register is the answer.
QString TfrmRegistriUfficiali::chosenRegister() const
{
    if (m_optInventario->isChecked()) return kWeaponInventory;
    return m_optMunizioni->isChecked() ? kAmmunitionRegister : kAttendanceRegister;
}

// The inventory has no interval but needs an owner, and the other two registers the reverse, so
// just the fields that count are enabled. Each register has its own numbering, which is why the
// page is proposed anew on a change.
void TfrmRegistriUfficiali::registerChosen()
{
    const bool interval = !m_optInventario->isChecked();
    m_txtDal->setEnabled(interval);
    m_txtAl->setEnabled(interval);
    m_txtProprietario->setEnabled(!interval);
    // During construction the window is not visible yet, so the log is left to showEvent instead
    // of being read twice.
    if (isVisible()) proposeFirstPage();
}

// Puts the page after the last one logged into the box, replacing what was typed: with 15 printed
// it proposes 16, with nothing printed 1. An unreadable log also gives 1, so the result tells the
// caller whether the number means anything.
bool TfrmRegistriUfficiali::proposeFirstPage()
{
    const PrintLog log = readPrintLog(ArchivePath(kPrintLog));
    m_txtPagina->setText(QString::number(log.lastPage(chosenRegister(), m_year) + 1));
    return log.ok;
}

void TfrmRegistriUfficiali::btnStampaClick()
{
    print(false);
}

void TfrmRegistriUfficiali::btnAnteprimaClick()
{
    print(true);
}

// What a prepare method hands over: the laid-out pages with their count, the position and hash of
// the records on them for the log, and the span of earlier pages when this is a reprint. An empty
// optional means that the user cancelled or has already been told why there is nothing to print.
struct TfrmRegistriUfficiali::Prepared
{
    OfficialPages pages;
    QList<std::pair<qint64, QByteArray>> records;
    QString reprintOf;
};

// Reads the visits of the heading's interval, marks those that differ from their first print, and
// lays them out. The page numbers start at heading.firstPage, so the caller must have settled that
// first. The log is passed in so that marks, reprint and numbering rest on the same reading of it.
std::optional<TfrmRegistriUfficiali::Prepared> TfrmRegistriUfficiali::prepareAttendance(const PrintLog &log,
                                                                                        const OfficialHeading &heading)
{
    const QString registerPath = ArchivePath(*registerFileName(QString::number(m_year)));
    AttendanceRead read;
    {
        ProgressWindow progress(this, kReading);
        read = readAttendance(registerPath, heading.from, heading.to, progress.stepper());
    }
    // Cancelling is the user's own choice and stays silent; a failed read gets a message. Both
    // come before the test for no rows, so that an incomplete read is not reported as an empty
    // interval.
    if (read.end == WorkEnd::Cancelled) return std::nullopt;
    if (read.end == WorkEnd::Failed) {
        Messages::archiveFailure(this);
        return std::nullopt;
    }
    if (read.rows.isEmpty()) {
        Messages::information(this, kNoVisits);
        return std::nullopt;
    }
    // The marks must be set before attendancePages lays out the rows. The comparison uses first
    // prints only, so a record that was changed and then reprinted still counts against its first
    // version.
    markCorrections(read.rows, log.firstPrints(kAttendanceRegister, m_year), registerPath);

    Prepared prepared;
    QList<qint64> positions;
    positions.reserve(read.rows.size());
    for (const AttendanceRow &row : std::as_const(read.rows)) {
        positions.append(row.position);
        prepared.records.append({row.position, row.hash});
    }
    // A visit already on paper makes this a reprint of the pages that hold it.
    if (const auto earlier = log.pagesHolding(kAttendanceRegister, m_year, positions))
        prepared.reprintOf = pageSpan(earlier->first, earlier->second);
    // The heading comes in as const, so the reprint note goes into a copy that keeps the other
    // fields, including a seal set by the day close.
    OfficialHeading withReprint = heading;
    withReprint.reprintOf = prepared.reprintOf;
    prepared.pages = attendancePages(withReprint, read.rows);
    return prepared;
}

// Reads the weapons whose owner matches the typed text. Blank text is refused before the reading
// starts. The log is not consulted, so an inventory carries no reprint note and each one counts as
// a first print.
std::optional<TfrmRegistriUfficiali::Prepared> TfrmRegistriUfficiali::prepareInventory(const OfficialHeading &heading)
{
    if (m_txtProprietario->text().trimmed().isEmpty()) {
        Messages::warning(this, kNoOwner);
        m_txtProprietario->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    InventoryRead read;
    {
        ProgressWindow progress(this, kReadingWeapons);
        read = readInventory(ArchivePath(kWeaponArchive), m_txtProprietario->text(), progress.stepper());
    }
    if (read.end == WorkEnd::Cancelled) return std::nullopt;
    if (read.end == WorkEnd::Failed) {
        Messages::archiveFailure(this);
        return std::nullopt;
    }
    if (read.rows.isEmpty()) {
        Messages::information(this, kNoWeapons);
        return std::nullopt;
    }
    // The empty last member is reprintOf.
    return Prepared{inventoryPages(heading, read.rows), read.records, {}};
}

// Builds the ledgers from the balances at the opening of the year and the year's movements; the
// interval only selects what is shown. Both sources must be readable, because a running balance
// with a part missing would be wrong on each line that follows.
std::optional<TfrmRegistriUfficiali::Prepared> TfrmRegistriUfficiali::prepareAmmunition(const PrintLog &log,
                                                                                        const OfficialHeading &heading)
{
    const QString folder = programFolder();
    bool openingOk = true;
    const Balances opening = openingBalances(folder, m_year, &openingOk);
    const MovementsRead read = readMovements(folder, m_year);
    if (!openingOk || !read.ok) {
        Messages::archiveFailure(this);
        return std::nullopt;
    }
    const QList<CalibreLedger> ledgers = calibreLedgers(opening, read.movements, heading.from, heading.to);
    Prepared prepared;
    QList<qint64> numbers;
    // A movement's number serves as its position in the log, so hashes and reprints work as they
    // do for visits. The same numbers are used to search the log below.
    for (const CalibreLedger &ledger : ledgers)
        for (const LedgerLine &line : ledger.lines) {
            numbers.append(line.movement.number);
            prepared.records.append({line.movement.number, line.movement.hash});
        }
    // Unreadable entries alone are still worth printing: they are passed to ammunitionPages rather
    // than hidden behind a message that there are no movements.
    if (ledgers.isEmpty() && read.unreadable.isEmpty()) {
        Messages::information(this, kNoMovements);
        return std::nullopt;
    }
    if (const auto earlier = log.pagesHolding(kAmmunitionRegister, m_year, numbers))
        prepared.reprintOf = pageSpan(earlier->first, earlier->second);
    OfficialHeading withReprint = heading;
    withReprint.reprintOf = prepared.reprintOf;
    prepared.pages = ammunitionPages(withReprint, ledgers, read.unreadable);
    return prepared;
}

// Both days must lie in m_year, because the register files and the page numbering are those of one
// year. The first day may equal the last, which prints a single day.
std::optional<std::pair<QDate, QDate>> TfrmRegistriUfficiali::typedInterval()
{
    const std::optional<QDate> from = parseDate(m_txtDal->text().trimmed());
    const std::optional<QDate> to = parseDate(m_txtAl->text().trimmed());
    if (!from || !to || from->year() != m_year || to->year() != m_year) {
        Messages::warning(
            this, QStringLiteral("Attenzione: indicare due date valide (gg/mm/aaaa) dell'anno %1.").arg(m_year));
        (from && from->year() == m_year ? m_txtAl : m_txtDal)->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (*from > *to) {
        Messages::warning(this, QStringLiteral("Attenzione: la data iniziale è successiva a quella finale."));
        m_txtDal->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return std::pair{*from, *to};
}

// Settings are fetched on each call, so a heading shows the office data current at that moment.
// The seal and the reprint note stay at their defaults here; the callers add them where needed.
OfficialHeading TfrmRegistriUfficiali::headingOf(const QString &registerName, const QDate &from, const QDate &to,
                                                 int firstPage) const
{
    const OfficeSettings settings = currentSettings();
    OfficialHeading heading;
    heading.rangeName = settings.rangeName;
    heading.address = settings.address;
    heading.licence = settings.licence;
    heading.title = registerName == kWeaponInventory      ? QStringLiteral("Inventario delle armi")
                    : registerName == kAmmunitionRegister ? QStringLiteral("Registro delle munizioni")
                                                          : QStringLiteral("Registro delle presenze");
    heading.year = m_year;
    heading.from = from;
    heading.to = to;
    heading.firstPage = firstPage;
    return heading;
}

// Returns true only when a real print job has finished, since callers take true as leave to write
// to the log. Preview therefore returns false even when it succeeds, and so does a cancelled
// printer choice.
bool TfrmRegistriUfficiali::printPages(const ReportPage &page, bool preview)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(page.documentName);
    printer.setPageLayout(page.pageLayout);
    if (preview) {
        if (!Dialogs::preview(this, printer, [&](QPrinter &target) { return page.print(target) > 0; }))
            Messages::error(this, kPrintFailure);
        return false;
    }
    if (!Dialogs::choosePrinter(this, printer)) return false;
    int done = 0;
    {
        ProgressWindow progress(this, kPrinting);
        done = Dialogs::printReport(page, printer, progress.stepper());
        // Cancelling is tested before the result, so a user who stops the job gets no failure
        // message. The return still destroys the progress window on its way out.
        if (progress.cancelled()) return false;
    }
    // Pages sent are not enough; the job as a whole must also have ended well, or numbers would be
    // logged for sheets that were not printed.
    if (done == 0 || !Dialogs::printJobDone(printer)) {
        Messages::error(this, kPrintFailure);
        return false;
    }
    return true;
}

// Common path of print and preview: interval, log, first page, pages, output, log entry. Each
// check that fails returns before anything is printed or written.
void TfrmRegistriUfficiali::print(bool preview)
{
    const QString registerName = chosenRegister();
    const QDate today = Clock::today();
    // The inventory keeps today as both ends. Its heading is cleared of dates below, but the log
    // line still needs two valid ones, or parsePrint would drop it and its page numbers would be
    // lost.
    std::pair<QDate, QDate> interval{today, today};
    if (registerName != kWeaponInventory) {
        const std::optional<std::pair<QDate, QDate>> typed = typedInterval();
        if (!typed) return;
        interval = *typed;
    }
    const QString logPath = ArchivePath(kPrintLog);
    const PrintLog log = readPrintLog(logPath);
    // A preview stops here as well, because the correction marks and the reprint note are also
    // taken from the log.
    if (!log.ok) {
        Messages::warning(this, kLogUnreadable);
        return;
    }
    const int printed = log.lastPage(registerName, m_year);
    bool pageOk = false;
    const int firstPage = m_txtPagina->text().toInt(&pageOk);
    if (!pageOk || firstPage < 1) {
        Messages::warning(this, QStringLiteral("Attenzione: indicare il numero della prima pagina."));
        m_txtPagina->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Numbers already on paper are never given again: two sheets with one number would not match
    // the stamped ones.
    if (!preview && firstPage <= printed) {
        Messages::warning(this, QStringLiteral("Attenzione: le pagine fino alla %1 sono già state stampate: la prima "
                                               "pagina deve essere almeno la %2.")
                                    .arg(printed)
                                    .arg(printed + 1));
        m_txtPagina->setText(QString::number(printed + 1));
        m_txtPagina->setFocus(Qt::OtherFocusReason);
        return;
    }

    OfficialHeading heading = headingOf(registerName, interval.first, interval.second, firstPage);
    if (registerName == kWeaponInventory) heading.from = heading.to = QDate();
    const std::optional<Prepared> prepared = registerName == kWeaponInventory      ? prepareInventory(heading)
                                             : registerName == kAmmunitionRegister ? prepareAmmunition(log, heading)
                                                                                   : prepareAttendance(log, heading);
    // This return also ends a successful preview, which is how it stays out of the log.
    if (!prepared || !printPages(prepared->pages.page, preview)) return;

    // The last page is inclusive: four pages from 16 give 16 + 4 - 1 = 19, and the next proposal
    // is 20.
    const RegisterPrint entry{registerName,     m_year,         interval.first,
                              interval.second,  firstPage,      firstPage + prepared->pages.pages - 1,
                              Clock::utcNow(),  computerName(), prepared->reprintOf,
                              prepared->records};
    if (!appendPrint(logPath, entry)) Messages::warning(this, kNotLogged);
    // Reads the log again, so the box moves on past the pages just added. If the entry could not
    // be written, the old number comes back, as the warning says.
    proposeFirstPage();
}

// Adds the lower part of the window, for closing a day and checking the closes. It appends to the
// constructor's hint list, so it must run before that list is passed on. The second button's left
// edge is 560 - 24 - 170 = 366, which lines its right edge up with the print button above.
void TfrmRegistriUfficiali::buildClose(QList<QPair<QWidget *, QString>> &hints)
{
    caption(this, "titChiusura", QStringLiteral("Chiusura della giornata:"), QRect(kLeft, 456, kWidth, 20));
    m_txtChiusura = field(this, "txtChiusura", QRect(kLeft, 482, 130, 30), 10);
    auto *btnChiusura = look::button(this, QStringLiteral("btnChiusura"), QStringLiteral("Chiusura giornata"),
                                     QRect(kLeft + 142, 477, 170, 40));
    auto *btnVerificaChiusure =
        look::button(this, QStringLiteral("btnVerificaChiusure"), QStringLiteral("Verifica chiusure"),
                     QRect(kWindowSize.width() - kLeft - 170, 477, 170, 40));
    hints.append({m_txtChiusura, QStringLiteral("Il giorno da chiudere (gg/mm/aaaa), di norma oggi")});
    hints.append({btnChiusura, QStringLiteral("Stampa le presenze e le munizioni del giorno e ne annota l'impronta "
                                              "nel file delle chiusure")});
    hints.append({btnVerificaChiusure, QStringLiteral("Controlla che nessuna giornata chiusa sia stata modificata "
                                                      "dopo la chiusura")});
    connect(btnChiusura, &QPushButton::clicked, this, &TfrmRegistriUfficiali::btnChiusuraClick);
    connect(btnVerificaChiusure, &QPushButton::clicked, this, &TfrmRegistriUfficiali::btnVerificaChiusureClick);
}

// Closes one day: lays out its visits and movements, computes the close from the records and page
// numbers, writes its value on the pages, prints them, and only then logs the prints and appends
// the close. Up to the printing, a return leaves both files unchanged, so the user can simply
// start again.
void TfrmRegistriUfficiali::btnChiusuraClick()
{
    const std::optional<QDate> day = parseDate(m_txtChiusura->text().trimmed());
    // A day still to come is refused because records could be added to it after the close. Today
    // is allowed.
    if (!day || day->year() != m_year || *day > Clock::today()) {
        Messages::warning(this, QStringLiteral("Attenzione: indicare una data valida (gg/mm/aaaa) dell'anno %1, non "
                                               "successiva a oggi.")
                                    .arg(m_year));
        m_txtChiusura->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString folder = programFolder();
    const CloseFile closes = readCloses(folder, m_year);
    const QString logPath = ArchivePath(kPrintLog);
    const PrintLog log = readPrintLog(logPath);
    // Both files are needed: the closes to chain on and to find a repeated day, the log for the
    // next page numbers. When both fail, the message names the closes.
    if (!closes.ok || !log.ok) {
        Messages::warning(this, closes.ok ? kLogUnreadable : kClosesUnreadable);
        return;
    }
    // A day is closed once: a second close would make two values of one day.
    if (std::any_of(closes.closes.cbegin(), closes.closes.cend(), [&](const DailyClose &c) { return c.day == *day; })) {
        Messages::warning(this, QStringLiteral("Attenzione: la giornata del %1 è già stata chiusa. Per controllarla "
                                               "usare Verifica chiusure.")
                                    .arg(formatDate(*day)));
        return;
    }
    const std::optional<DayRecords> records = readDayRecords(folder, m_year, *day);
    if (!records) {
        Messages::archiveFailure(this);
        return;
    }

    // The pages are laid out first with room for the close's value at their foot; the value
    // covers their numbers, and is written in before they are printed.
    const QString sealPlaceholder = QStringLiteral("Chiusura del %1").arg(formatDate(*day));
    std::optional<Prepared> attendance;
    std::optional<Prepared> ammunition;
    // The numbers come straight from the log, not from the box in the window, which belongs to the
    // chosen register and may have been edited.
    const int attendanceFirst = log.lastPage(kAttendanceRegister, m_year) + 1;
    const int ammunitionFirst = log.lastPage(kAmmunitionRegister, m_year) + 1;
    // A register with nothing on the day gets no pages. Calling its prepare method would show the
    // message for an empty interval and return nothing, which would stop the close.
    if (!records->visits.isEmpty()) {
        OfficialHeading heading = headingOf(kAttendanceRegister, *day, *day, attendanceFirst);
        heading.seal = sealPlaceholder;
        attendance = prepareAttendance(log, heading);
        // The records exist, so an empty result means a cancelled or failed reading, and closing
        // with one register missing would be wrong.
        if (!attendance) return;
    }
    if (!records->movements.isEmpty()) {
        OfficialHeading heading = headingOf(kAmmunitionRegister, *day, *day, ammunitionFirst);
        heading.seal = sealPlaceholder;
        ammunition = prepareAmmunition(log, heading);
        if (!ammunition) return;
    }
    // Two pages from 8 give "8-9"; a register without pages gives an empty text.
    const auto pagesOf = [](const std::optional<Prepared> &p, int first) {
        return p ? pageSpan(first, first + p->pages.pages - 1) : QString();
    };
    const DailyClose close = nextClose(closes, *day, *records, Clock::utcNow(), computerName(),
                                       pagesOf(attendance, attendanceFirst), pagesOf(ammunition, ammunitionFirst));
    // Both registers go out as one job, attendance first. They share the landscape layout set
    // here, since only their bands are taken over and not their own page settings.
    ReportPage pages;
    pages.pageLayout.setOrientation(QPageLayout::Landscape);
    pages.documentName = sealPlaceholder;
    for (const std::optional<Prepared> *prepared : {&attendance, &ammunition})
        if (*prepared) pages.bands += (*prepared)->pages.page.bands;
    // The value exists only now, after nextClose has taken in the page spans. It goes into the
    // seal objects already on the pages, so the layout and the page count stay as they were
    // computed.
    for (ReportBand &band : pages.bands)
        for (ReportObject &object : band.objects)
            if (object.name == QLatin1String("lblSigillo"))
                object.text = sealPlaceholder + QStringLiteral(": ") + close.seal();
    // A day with neither visits nor movements has no bands; it skips the printer and is still
    // closed. Otherwise a cancelled or failed print ends here with nothing recorded.
    if (!pages.bands.isEmpty() && !printPages(pages, false)) return;

    bool logged = true;
    for (const auto &[name, prepared, first] : {std::tuple{kAttendanceRegister, &attendance, attendanceFirst},
                                                std::tuple{kAmmunitionRegister, &ammunition, ammunitionFirst}}) {
        if (!*prepared) continue;
        // appendPrint stands on the left of && so that the second register is still logged when
        // the first one failed. The other way round, the short circuit would skip it.
        logged = appendPrint(logPath, RegisterPrint{name, m_year, *day, *day, first,
                                                    first + (*prepared)->pages.pages - 1, Clock::utcNow(),
                                                    computerName(), (*prepared)->reprintOf, (*prepared)->records}) &&
                 logged;
    }
    // The prints are logged first because the sheets already exist: even if the close cannot be
    // written, their numbers stay taken. A later attempt then continues after them and marks its
    // pages as a reprint.
    if (!appendClose(folder, m_year, close)) {
        Messages::error(this, QStringLiteral("Attenzione: le pagine sono state stampate, ma non è stato possibile "
                                             "annotare la chiusura nel file %1.")
                                  .arg(*closeFileName(QString::number(m_year))));
        return;
    }
    // A failed print entry does not undo the close, which is already written, so the user gets the
    // warning and the confirmation as well.
    if (!logged) Messages::warning(this, kNotLogged);
    Messages::information(
        this, QStringLiteral("La giornata del %1 è stata chiusa (impronta %2).").arg(formatDate(*day), close.seal()));
    proposeFirstPage();
}

// Has the year's closes compared with the records and shows the outcome. Unreadable files are
// reported apart from findings, so that a check that could not run is not taken for a good result.
void TfrmRegistriUfficiali::btnVerificaChiusureClick()
{
    bool ok = false;
    const QList<CloseFinding> findings = verifyCloses(programFolder(), m_year, &ok);
    if (!ok) {
        Messages::warning(this, kClosesUnreadable);
        return;
    }
    // The closes are read here for their number, which tells a year without closes from one where
    // none has changed. Both give no findings, but they need different messages.
    const CloseFile closes = readCloses(programFolder(), m_year);
    if (findings.isEmpty()) {
        const qsizetype count = closes.closes.size();
        Messages::information(
            this, count == 0   ? QStringLiteral("Nessuna giornata dell'anno %1 è stata chiusa.").arg(m_year)
                  : count == 1 ? QStringLiteral("La giornata chiusa dell'anno %1 non è stata modificata dopo la "
                                                "chiusura.")
                                     .arg(m_year)
                               : QStringLiteral("Le %1 giornate chiuse dell'anno %2 non sono state modificate dopo la "
                                                "chiusura.")
                                     .arg(count)
                                     .arg(m_year));
        return;
    }
    QStringList lines;
    // A finding may have no valid day; its text then stands alone, without a date before it.
    for (const CloseFinding &finding : findings)
        lines.append((finding.day.isValid() ? formatDate(finding.day) + QStringLiteral(": ") : QString()) +
                     finding.text);
    Messages::warning(this, QStringLiteral("Attenzione: giornate modificate dopo la chiusura.\n\r\n\r") +
                                lines.join(QStringLiteral("\n\r")));
}

void TfrmRegistriUfficiali::btnAnnullaClick()
{
    reject();
}

void TfrmRegistriUfficiali::imgGuidaClick()
{
    openGuida(this, help::HelpTopic::RegistriUfficiali);
}

} // namespace velmora
