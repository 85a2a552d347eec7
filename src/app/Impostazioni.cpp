#include "app/Impostazioni.h"

#include "backup/Backup.h"
#include "backup/BackupPlace.h"
#include "checks/Guida.h"
#include "history/ArchiveCheck.h"
#include "kit/Dialogs.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/ProgressWindow.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace velmora {

const QString kSettingsUnreadable =
    QStringLiteral("Attenzione: il file delle impostazioni non è leggibile: valgono le impostazioni predefinite.");

namespace {
const QString kHorizonRefused = QStringLiteral("Attenzione: indicare un numero di giorni compreso tra 1 e 365.");
const QString kNotSaved =
    QStringLiteral("Attenzione: non è stato possibile salvare le impostazioni nella cartella del programma.");

const QString kSameDisk = QStringLiteral("Un backup sullo stesso disco del programma non sopravvive a un guasto del "
                                         "disco: scegliere una chiavetta USB o una cartella di rete.");

constexpr QSize kWindowSize(560, 736);
constexpr int kButtonsTop = 646;
constexpr int kLeft = 24;
constexpr int kWidth = kWindowSize.width() - 2 * kLeft;
} // namespace

TfrmImpostazioni::TfrmImpostazioni(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_file(SettingsFile::inProgramFolder()), m_loaded(m_file.load())
{
    setObjectName(QStringLiteral("TfrmImpostazioni"));
    setWindowTitle(QStringLiteral(" Impostazioni"));
    setFixedSize(kWindowSize);
    look::applyGradient(this);

    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("impostazioni.svg"), QRect(kLeft, 16, 56, 56));
    QLabel *lblTitolo = look::textLabel(
        this, QStringLiteral("lblTitolo"), QStringLiteral("Dati del poligono e preavviso delle scadenze"),
        QRect(kLeft + 72, 16, kWidth - 72 - 40, 56), look::verdana(11, true), Qt::white);
    lblTitolo->setWordWrap(true);
    // Each control's hint in the status line at the window's foot, as on the work screens.
    QList<QPair<QWidget *, QString>> hints;
    auto *imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), this,
                                       QRect(kWindowSize.width() - kLeft - 30, 16, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmImpostazioni::imgGuidaClick);
    hints.append({imgGuida, QStringLiteral("Guida all'utilizzo delle impostazioni")});

    m_txtNome = addField("txtNome", QStringLiteral("Nome del poligono:"), 88, kWidth, 80);
    m_txtIndirizzo = addField("txtIndirizzo", QStringLiteral("Indirizzo:"), 148, kWidth, 120);
    m_txtTelefono = addField("txtTelefono", QStringLiteral("Telefono:"), 208, 240, 30);
    m_txtEmail = addField("txtEmail", QStringLiteral("E-mail:"), 268, kWidth, 80);
    m_txtLicenza = addField("txtLicenza", QStringLiteral("Licenza / sezione:"), 328, kWidth, 120);
    m_txtGiorni = addField("txtGiorni", QStringLiteral("Giorni di preavviso delle scadenze (da 1 a 365):"), 388, 80, 3);
    m_txtGiorni->setAlignment(Qt::AlignCenter);
    fields::keyFilter(m_txtGiorni, fields::KeyFilter::Digits);
    hints.append({m_txtNome, QStringLiteral("Il nome del poligono, stampato sulle lettere e sui registri")});
    hints.append({m_txtIndirizzo, QStringLiteral("L'indirizzo del poligono, con CAP e comune")});
    hints.append({m_txtTelefono, QStringLiteral("Il numero di telefono del poligono")});
    hints.append({m_txtEmail, QStringLiteral("L'indirizzo di posta elettronica del poligono")});
    hints.append({m_txtLicenza, QStringLiteral("Gli estremi della licenza del poligono o della sezione, stampati in "
                                               "testa ai registri ufficiali")});
    hints.append({m_txtGiorni, QStringLiteral("Quanti giorni prima della scadenza di tessere, certificati medici e "
                                              "porti d'armi il programma avvisa")});

    m_txtCartellaBackup = addField("txtCartellaBackup", QStringLiteral("Cartella dei backup:"), 448, kWidth - 44, 260);
    auto *cmdSfoglia = look::button(this, QStringLiteral("cmdSfoglia"), QStringLiteral("..."),
                                    QRect(kLeft + kWidth - 36, 470, 36, 30));
    connect(cmdSfoglia, &QPushButton::clicked, this, &TfrmImpostazioni::cmdSfogliaClick);
    QLabel *lblStessoDisco = look::textLabel(this, QStringLiteral("lblStessoDisco"), kSameDisk,
                                             QRect(kLeft, 504, kWidth, 40), look::verdana(8), look::kDarkBlue);
    lblStessoDisco->setWordWrap(true);
    m_txtGiorniBackup =
        addField("txtGiorniBackup",
                 QStringLiteral("Giorni dopo i quali il menu di avvio chiede un backup (da 1 a 365):"), 556, 80, 3);
    m_txtGiorniBackup->setAlignment(Qt::AlignCenter);
    fields::keyFilter(m_txtGiorniBackup, fields::KeyFilter::Digits);
    hints.append({m_txtCartellaBackup, QStringLiteral("Dove il programma scrive i backup dei dati; vuota: la cartella "
                                                      "Backup nella cartella del programma")});
    hints.append({cmdSfoglia, QStringLiteral("Sceglie la cartella dei backup")});
    hints.append({m_txtGiorniBackup, QStringLiteral("Dopo quanti giorni senza un backup riuscito il menu di avvio lo "
                                                    "segnala in rosso")});

    auto *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(kLeft, kButtonsTop, 112, 40));
    auto *btnBackup = look::button(this, QStringLiteral("btnBackup"), QStringLiteral("Backup..."),
                                   QRect(kLeft + 124, kButtonsTop, 112, 40));
    auto *btnVerifica = look::button(this, QStringLiteral("btnVerifica"), QStringLiteral("Verifica archivi"),
                                     QRect(kLeft + 248, kButtonsTop, 140, 40));
    auto *btnSalva = look::button(this, QStringLiteral("btnSalva"), QStringLiteral("Salva"),
                                  QRect(kWindowSize.width() - kLeft - 112, kButtonsTop, 112, 40));
    hints.append({btnBackup, QStringLiteral("Apre la finestra dei backup: l'elenco e un backup fatto subito")});
    connect(btnBackup, &QPushButton::clicked, this, &TfrmImpostazioni::btnBackupClick);
    hints.append({btnAnnulla, QStringLiteral("Chiude la finestra senza salvare")});
    hints.append(
        {btnVerifica, QStringLiteral("Controlla che ogni archivio corrisponda al suo storico delle modifiche")});
    connect(btnVerifica, &QPushButton::clicked, this, &TfrmImpostazioni::btnVerificaClick);
    hints.append({btnSalva, QStringLiteral("Salva le impostazioni e chiude la finestra")});
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmImpostazioni::btnAnnullaClick);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmImpostazioni::btnSalvaClick);

    auto *panInfo = new QLabel(QStringLiteral("Impostazioni del poligono"), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(4, kWindowSize.height() - 30, kWindowSize.width() - 8, 26);
    look::statusLook(panInfo, 9, look::translucent(look::kPositionBlue, 150), 4);
    fields::statusHints(panInfo, hints, {this});

    const QList<QWidget *> order = {m_txtNome,   m_txtIndirizzo,      m_txtTelefono,     m_txtEmail, m_txtLicenza,
                                    m_txtGiorni, m_txtCartellaBackup, m_txtGiorniBackup, btnSalva};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        fields::enterMovesTo(order[i], order[i + 1]);
    setTabOrder(m_txtNome, m_txtIndirizzo);
    setTabOrder(m_txtIndirizzo, m_txtTelefono);
    setTabOrder(m_txtTelefono, m_txtEmail);
    setTabOrder(m_txtEmail, m_txtLicenza);
    setTabOrder(m_txtLicenza, m_txtGiorni);
    setTabOrder(m_txtGiorni, m_txtCartellaBackup);
    setTabOrder(m_txtCartellaBackup, m_txtGiorniBackup);
    setTabOrder(m_txtGiorniBackup, btnSalva);
    setTabOrder(btnSalva, btnAnnulla);

    const OfficeSettings &s = m_loaded.settings;
    m_txtNome->setText(s.rangeName);
    m_txtIndirizzo->setText(s.address);
    m_txtTelefono->setText(s.telephone);
    m_txtEmail->setText(s.email);
    m_txtLicenza->setText(s.licence);
    m_txtGiorni->setText(QString::number(s.horizonDays));
    m_txtCartellaBackup->setText(QDir::toNativeSeparators(s.backupFolder));
    m_txtGiorniBackup->setText(QString::number(s.backupDays));
}

QLineEdit *TfrmImpostazioni::addField(const char *name, const QString &caption, int top, int width, int maxLength)
{
    look::textLabel(this, QStringLiteral("tit") + QLatin1String(name).mid(3), caption, QRect(kLeft, top, kWidth, 20),
                    look::verdana(9, true), look::kDarkBlue);
    auto *field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(kLeft, top + 22, width, 30);
    field->setFont(look::verdana(10, true));
    field->setMaxLength(maxLength);
    fields::backgroundHighlight(field, fields::kWhite);
    return field;
}

void TfrmImpostazioni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
    m_txtNome->setFocus(Qt::OtherFocusReason);
    // Said once, when the window opens: the fields show the defaults, and a save replaces the file.
    if (m_loaded.state == SettingsFile::State::Unreadable && !m_told) {
        m_told = true;
        Messages::warning(this, kSettingsUnreadable);
    }
}

std::optional<int> TfrmImpostazioni::daysIn(QLineEdit *field)
{
    const std::optional<int> days = SettingsFile::horizonFromText(field->text());
    if (!days) {
        Messages::warning(this, kHorizonRefused);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return days;
}

void TfrmImpostazioni::btnSalvaClick()
{
    const std::optional<int> horizon = daysIn(m_txtGiorni);
    if (!horizon) return;
    const std::optional<int> backupDays = daysIn(m_txtGiorniBackup);
    if (!backupDays) return;
    OfficeSettings settings = m_loaded.settings;
    settings.rangeName = m_txtNome->text();
    settings.address = m_txtIndirizzo->text();
    settings.telephone = m_txtTelefono->text();
    settings.email = m_txtEmail->text();
    settings.licence = m_txtLicenza->text();
    settings.horizonDays = *horizon;
    settings.backupFolder = QDir::fromNativeSeparators(m_txtCartellaBackup->text().trimmed());
    settings.backupDays = *backupDays;
    if (!m_file.save(settings)) {
        Messages::error(this, kNotSaved);
        return;
    }
    m_saved = true;
    accept();
}

void TfrmImpostazioni::btnVerificaClick()
{
    QList<history::ArchiveCheck> checks;
    {
        ProgressWindow progress(this, QStringLiteral("Verifica degli archivi in corso..."));
        checks = history::checkProgramFolder(programFolder(), progress.stepper());
        if (progress.cancelled()) return;
    }
    const QString report = history::folderReport(checks);
    if (std::all_of(checks.cbegin(), checks.cend(), [](const history::ArchiveCheck &c) { return c.intact(); }))
        Messages::information(this, report);
    else
        Messages::warning(this, report);
}

void TfrmImpostazioni::btnAnnullaClick()
{
    reject();
}

void TfrmImpostazioni::btnBackupClick()
{
    TfrmBackup window(this);
    window.exec();
}

void TfrmImpostazioni::cmdSfogliaClick()
{
    OfficeSettings typed = m_loaded.settings;
    typed.backupFolder = QDir::fromNativeSeparators(m_txtCartellaBackup->text().trimmed());
    const QString chosen =
        Dialogs::existingFolder(this, QStringLiteral("Cartella dei backup"), backup::backupFolderPath(typed));
    if (!chosen.isEmpty()) m_txtCartellaBackup->setText(QDir::toNativeSeparators(chosen));
}

void TfrmImpostazioni::imgGuidaClick()
{
    openGuida(this, help::HelpTopic::Impostazioni);
}

} // namespace velmora
