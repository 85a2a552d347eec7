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
#include "register/AttendanceRegister.h"
#include "register/PrintLog.h"
#include "register/WeaponInventory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace velmora {
namespace {
constexpr QSize kWindowSize(560, 500);
constexpr int kLeft = 24;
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
const QString kNoOwner = QStringLiteral("Attenzione: indicare il proprietario delle armi da inventariare.");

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
    m_optInventario = new QRadioButton(QStringLiteral("Inventario delle armi del poligono"), this);
    m_optInventario->setObjectName(QStringLiteral("optInventario"));
    m_optInventario->setGeometry(kLeft, 136, kWidth, 24);
    m_optInventario->setFont(look::verdana(10, true));
    hints.append({m_optPresenze, QStringLiteral("Chi è entrato, quando, con quali armi e quanti colpi")});
    hints.append({m_optInventario, QStringLiteral("Le armi del poligono: matricola, tipo, calibro, anno e luogo "
                                                  "di custodia")});

    caption(this, "titDal", QStringLiteral("Dal giorno:"), QRect(kLeft, 172, 160, 20));
    caption(this, "titAl", QStringLiteral("Al giorno:"), QRect(kLeft + 180, 172, 160, 20));
    caption(this, "titPagina", QStringLiteral("Prima pagina:"), QRect(kLeft + 360, 172, 152, 20));
    m_txtDal = field(this, "txtDal", QRect(kLeft, 194, 160, 30), 10);
    m_txtAl = field(this, "txtAl", QRect(kLeft + 180, 194, 160, 30), 10);
    m_txtPagina = field(this, "txtPagina", QRect(kLeft + 360, 194, 100, 30), 6);
    fields::keyFilter(m_txtPagina, fields::KeyFilter::Digits);
    caption(this, "titProprietario", QStringLiteral("Proprietario delle armi da inventariare:"),
            QRect(kLeft, 236, kWidth, 20));
    m_txtProprietario = field(this, "txtProprietario", QRect(kLeft, 258, kWidth, 30), 50);
    m_txtProprietario->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_txtProprietario->setText(currentSettings().rangeName);
    hints.append({m_txtDal, QStringLiteral("Il primo giorno da stampare (gg/mm/aaaa)")});
    hints.append({m_txtAl, QStringLiteral("L'ultimo giorno da stampare (gg/mm/aaaa)")});
    hints.append({m_txtPagina, QStringLiteral("Il numero della prima pagina: prosegue da quelle già stampate")});
    hints.append({m_txtProprietario, QStringLiteral("Le armi il cui proprietario contiene questo testo: di norma il "
                                                    "nome del poligono")});
    connect(m_optPresenze, &QRadioButton::toggled, this, &TfrmRegistriUfficiali::registerChosen);

    QLabel *lblNota = look::textLabel(
        this, QStringLiteral("lblNota"),
        QStringLiteral("Le pagine sono numerate di seguito a quelle già stampate di questo registro e di quest'anno, "
                       "così da corrispondere ai fogli numerati e vidimati. Ogni stampa viene annotata nel file "
                       "Stampe_Registri.txt; l'anteprima non viene annotata."),
        QRect(kLeft, 300, kWidth, 64), look::verdana(9), look::kDarkBlue, Qt::AlignLeft | Qt::AlignTop);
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

    auto *panInfo = new QLabel(QStringLiteral("Registri ufficiali"), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(4, kWindowSize.height() - 30, kWindowSize.width() - 8, 26);
    look::statusLook(panInfo, 9, look::translucent(look::kPositionBlue, 150), 4);
    fields::statusHints(panInfo, hints, {this});
    fields::enterChain({m_txtDal, m_txtAl, m_txtPagina, btnStampa});

    // The whole year, up to today in the year that is running.
    const QDate today = Clock::today();
    m_txtDal->setText(formatDate(QDate(year, 1, 1)));
    m_txtAl->setText(formatDate(today.year() == year ? today : QDate(year, 12, 31)));
    registerChosen();
}

void TfrmRegistriUfficiali::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
    if (!event->spontaneous()) {
        m_txtDal->setFocus(Qt::OtherFocusReason);
        if (!proposeFirstPage()) Messages::warning(this, kLogUnreadable);
    }
}

QString TfrmRegistriUfficiali::chosenRegister() const
{
    return m_optInventario->isChecked() ? kWeaponInventory : kAttendanceRegister;
}

void TfrmRegistriUfficiali::registerChosen()
{
    const bool attendance = m_optPresenze->isChecked();
    m_txtDal->setEnabled(attendance);
    m_txtAl->setEnabled(attendance);
    m_txtProprietario->setEnabled(!attendance);
    if (isVisible()) proposeFirstPage();
}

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

struct TfrmRegistriUfficiali::Prepared
{
    OfficialPages pages;
    QList<std::pair<qint64, QByteArray>> records;
    QString reprintOf;
};

std::optional<TfrmRegistriUfficiali::Prepared> TfrmRegistriUfficiali::prepareAttendance(const PrintLog &log,
                                                                                        const OfficialHeading &heading)
{
    const QString registerPath = ArchivePath(*registerFileName(QString::number(m_year)));
    AttendanceRead read;
    {
        ProgressWindow progress(this, kReading);
        read = readAttendance(registerPath, heading.from, heading.to, progress.stepper());
    }
    if (read.end == WorkEnd::Cancelled) return std::nullopt;
    if (read.end == WorkEnd::Failed) {
        Messages::archiveFailure(this);
        return std::nullopt;
    }
    if (read.rows.isEmpty()) {
        Messages::information(this, kNoVisits);
        return std::nullopt;
    }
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
        prepared.reprintOf = earlier->first == earlier->second
                                 ? QString::number(earlier->first)
                                 : QStringLiteral("%1-%2").arg(earlier->first).arg(earlier->second);
    OfficialHeading withReprint = heading;
    withReprint.reprintOf = prepared.reprintOf;
    prepared.pages = attendancePages(withReprint, read.rows);
    return prepared;
}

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
    return Prepared{inventoryPages(heading, read.rows), read.records, {}};
}

void TfrmRegistriUfficiali::print(bool preview)
{
    const bool attendance = m_optPresenze->isChecked();
    const QDate today = Clock::today();
    std::optional<QDate> from = today;
    std::optional<QDate> to = today;
    if (attendance) {
        from = parseDate(m_txtDal->text().trimmed());
        to = parseDate(m_txtAl->text().trimmed());
        if (!from || !to || from->year() != m_year || to->year() != m_year) {
            Messages::warning(
                this, QStringLiteral("Attenzione: indicare due date valide (gg/mm/aaaa) dell'anno %1.").arg(m_year));
            (from && from->year() == m_year ? m_txtAl : m_txtDal)->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (*from > *to) {
            Messages::warning(this, QStringLiteral("Attenzione: la data iniziale è successiva a quella finale."));
            m_txtDal->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const QString logPath = ArchivePath(kPrintLog);
    const PrintLog log = readPrintLog(logPath);
    if (!log.ok) {
        Messages::warning(this, kLogUnreadable);
        return;
    }
    const QString registerName = chosenRegister();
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

    const OfficeSettings settings = currentSettings();
    OfficialHeading heading;
    heading.rangeName = settings.rangeName;
    heading.address = settings.address;
    heading.licence = settings.licence;
    heading.title = attendance ? QStringLiteral("Registro delle presenze") : QStringLiteral("Inventario delle armi");
    heading.year = m_year;
    if (attendance) {
        heading.from = *from;
        heading.to = *to;
    }
    heading.firstPage = firstPage;
    const std::optional<Prepared> prepared = attendance ? prepareAttendance(log, heading) : prepareInventory(heading);
    if (!prepared) return;
    const ReportPage &page = prepared->pages.page;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(page.documentName);
    printer.setPageLayout(page.pageLayout);
    if (preview) {
        if (!Dialogs::preview(this, printer, [&](QPrinter &target) { return page.print(target) > 0; }))
            Messages::error(this, kPrintFailure);
        return;
    }
    if (!Dialogs::choosePrinter(this, printer)) return;
    int done = 0;
    {
        ProgressWindow progress(this, kPrinting);
        done = Dialogs::printReport(page, printer, progress.stepper());
        if (progress.cancelled()) return;
    }
    if (done == 0 || !Dialogs::printJobDone(printer)) {
        Messages::error(this, kPrintFailure);
        return;
    }

    const RegisterPrint entry{registerName,
                              m_year,
                              *from,
                              *to,
                              firstPage,
                              firstPage + prepared->pages.pages - 1,
                              Clock::utcNow(),
                              computerName(),
                              prepared->reprintOf,
                              prepared->records};
    if (!appendPrint(logPath, entry)) Messages::warning(this, kNotLogged);
    proposeFirstPage();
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
