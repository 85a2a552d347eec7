/*
 * Shows the operator the backups found in the configured folder and offers to make one, put one
 * back, close or open the guide. fillList rebuilds the list from disk: at construction, after a
 * backup and after a restore that did not succeed. Each row carries its zip's file name as hidden
 * data, and a restore parses that name again, so the row text is for display. The work is handed
 * to runBackup and runRestore, which also tell the operator how it went. A completed restore
 * closes the window and then ends the program.
 */
#include "backup/Backup.h"

#include "backup/BackupPlace.h"
#include "backup/BackupWork.h"
#include "checks/Guida.h"
#include "desk/OfficeSettings.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "records/Archive.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

namespace velmora {
namespace {
constexpr QSize kWindowSize(700, 520);
constexpr int kLeft = 24;
// Equal margins on both sides: 700 - 2 * 24 leaves 652 pixels.
constexpr int kWidth = kWindowSize.width() - 2 * kLeft;

// "Tiratori 120, Armi 40, munizioni 2026 12, registro 2026 300": the cards each archive held when
// the backup was made.
QString cardCounts(const backup::Manifest &manifest)
{
    QStringList counts;
    for (const backup::ManifestFile &f : manifest.files) {
        // A record count marks an archive, so photos, settings and other plain files are passed
        // over. An empty archive still appears, with 0, because its count is set.
        if (!f.records) continue;
        const bool movements = f.name.endsWith(QLatin1String(".mun"));
        QString what = f.name == kShooterArchive  ? QStringLiteral("Tiratori")
                       : f.name == kWeaponArchive ? QStringLiteral("Armi")
                       : movements                ? QStringLiteral("munizioni ") + f.name.left(4)
                                                  : QStringLiteral("registro ") + f.name.left(4);
        counts.append(what + QLatin1Char(' ') + QString::number(*f.records));
    }
    return counts.join(QStringLiteral(", "));
}
} // namespace

// The widgets are children of the dialog, so Qt deletes them with it. fillList comes last because
// it writes to both the folder label and the list.
TfrmBackup::TfrmBackup(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TfrmBackup"));
    setWindowTitle(QStringLiteral(" Backup"));
    setFixedSize(kWindowSize);
    look::applyGradient(this);

    look::textLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Backup dei dati del poligono"),
                    QRect(kLeft, 16, kWidth - 40, 32), look::verdana(11, true), Qt::white);
    // Gathered while the widgets are made and handed over together at the end, once panInfo exists
    // to show the texts.
    QList<QPair<QWidget *, QString>> hints;
    auto *imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), this,
                                       QRect(kWindowSize.width() - kLeft - 30, 16, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmBackup::imgGuidaClick);
    hints.append({imgGuida, QStringLiteral("Guida all'utilizzo dei backup")});

    // Starts empty: fillList writes the path, and word wrap lets a long one take a second line.
    m_lblCartella = look::textLabel(this, QStringLiteral("lblCartella"), QString(), QRect(kLeft, 60, kWidth, 40),
                                    look::verdana(9, true), look::kDarkBlue);
    m_lblCartella->setWordWrap(true);

    m_lstBackup = new QTreeWidget(this);
    m_lstBackup->setObjectName(QStringLiteral("lstBackup"));
    m_lstBackup->setGeometry(kLeft, 108, kWidth, 300);
    m_lstBackup->setRootIsDecorated(false);
    m_lstBackup->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Dimensione"), QStringLiteral("Schede")});
    m_lstBackup->header()->setStretchLastSection(true);
    m_lstBackup->setColumnWidth(0, 250);
    m_lstBackup->setColumnWidth(1, 100);
    m_lstBackup->setFont(look::verdana(9));
    hints.append({m_lstBackup, QStringLiteral("I backup verificati, dal più recente, con le schede di ogni archivio")});

    auto *btnChiudi =
        look::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(kLeft, 428, 140, 40));
    auto *btnEsegui = look::button(this, QStringLiteral("btnEsegui"), QStringLiteral("Esegui backup ora"),
                                   QRect(kWindowSize.width() - kLeft - 200, 428, 200, 40));
    auto *btnRipristina = look::button(this, QStringLiteral("btnRipristina"), QStringLiteral("Ripristina"),
                                       QRect(kLeft + 160, 428, 140, 40));
    hints.append({btnChiudi, QStringLiteral("Chiude la finestra")});
    hints.append({btnRipristina, QStringLiteral("Rimette i dati del backup scelto, dopo un backup dei dati attuali "
                                                "che permette di annullare")});
    hints.append({btnEsegui, QStringLiteral("Copia ora i dati nella cartella dei backup e verifica la copia")});
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmBackup::btnChiudiClick);
    connect(btnEsegui, &QPushButton::clicked, this, &TfrmBackup::btnEseguiClick);
    connect(btnRipristina, &QPushButton::clicked, this, &TfrmBackup::btnRipristinaClick);

    auto *panInfo = new QLabel(QStringLiteral("Backup dei dati"), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(4, kWindowSize.height() - 30, kWindowSize.width() - 8, 26);
    look::statusLook(panInfo, 9, look::translucent(look::kPositionBlue, 150), 4);
    fields::statusHints(panInfo, hints, {this});
    fillList();
}

// Opens each listed zip to read its manifest, so the time taken grows with the number of backups.
// The contents of the other entries are not checked here.
void TfrmBackup::fillList()
{
    const QString folder = backup::backupFolderPath(currentSettings());
    m_lblCartella->setText(QStringLiteral("Cartella dei backup: %1").arg(QDir::toNativeSeparators(folder)));
    // Clearing deletes the old rows and with them the selection, which is set again at the end.
    m_lstBackup->clear();
    // A fixed locale keeps the sizes in Italian form whatever the system language: 1536 bytes
    // reads "1,5 kB".
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    for (const backup::BackupEntry &entry : backup::listBackups(folder)) {
        const std::optional<backup::Manifest> manifest = backup::readManifest(QDir(folder).filePath(entry.fileName));
        QString when = entry.created.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (entry.beforeRestore) when += QStringLiteral(" (prima del ripristino)");
        // The list owns the row. A zip whose manifest cannot be read still gets one, marked
        // "illeggibile", rather than vanishing.
        auto *item = new QTreeWidgetItem(
            m_lstBackup, {when, italian.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat),
                          manifest ? cardCounts(*manifest) : QStringLiteral("illeggibile")});
        // btnRipristinaClick finds the zip through this name; the visible date may carry a suffix
        // and is not parsed.
        item->setData(0, Qt::UserRole, entry.fileName);
    }
    // listBackups puts the newest first, so the newest is the one selected.
    if (m_lstBackup->topLevelItemCount() > 0) m_lstBackup->setCurrentItem(m_lstBackup->topLevelItem(0));
}

// Centres again at each show, so the window follows an owner that has moved.
void TfrmBackup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
}

// The list is refilled whatever the outcome: a good backup adds a row, and its rotation may have
// deleted older zips.
void TfrmBackup::btnEseguiClick()
{
    runBackup(this, BackupOccasion::Now);
    fillList();
}

void TfrmBackup::btnRipristinaClick()
{
    // Null when the list is empty. The entry rebuilt from the name has size 0, which does no harm:
    // runRestore uses just the file name and the date.
    const QTreeWidgetItem *item = m_lstBackup->currentItem();
    const std::optional<backup::BackupEntry> entry =
        item ? backup::parseBackupName(item->data(0, Qt::UserRole).toString()) : std::nullopt;
    if (!entry) {
        Messages::warning(this, QStringLiteral("Scegliere nell'elenco il backup da ripristinare."));
        return;
    }
    // False covers a refusal, a "no" to the question, a cancel and a failure. The list is refilled
    // because a restore that stopped partway may have left its preliminary backup in the folder.
    if (!runRestore(this, *entry)) {
        fillList();
        return;
    }
    // The data on disk are no longer those the program was working on, so it must not go on after
    // this.
    accept();
    Routing::EndProgram();
}

void TfrmBackup::btnChiudiClick()
{
    accept();
}

void TfrmBackup::imgGuidaClick()
{
    openGuida(this, help::HelpTopic::Backup);
}

} // namespace velmora
