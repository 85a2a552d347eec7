/*
 * Shows the stored versions of one card in a modal window and returns the one chosen for restoring
 * as a Record. openStorico reads the history, runs the window and converts the chosen bytes.
 * Inside the window, selecting a row makes showVersion compare that version with the newest, and
 * cmdRipristinaClick keeps its bytes and closes. A row's index in the list is also its index in
 * m_history.versions, so the list must keep the order in which fillVersions adds it. The archive
 * is only read here.
 */
#include "kit/Storico.h"

#include "history/FieldCaptions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "platform/Palette.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora {
namespace {
using history::CardVersion;

const QString kTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Only a Written version shows its time, converted to local time; the other two origins get a
// fixed phrase in its place.
QString whenWritten(const CardVersion &version)
{
    switch (version.origin) {
    case CardVersion::Origin::Written:
        return version.time.toLocalTime().toString(kTimeFormat);
    case CardVersion::Origin::BeforeHistory:
        return QStringLiteral("Prima dello storico");
    case CardVersion::Origin::Outside:
        return QStringLiteral("Fuori dal programma");
    }
    return {};
}

// The oldest version has no earlier one to differ from, so it gets a phrase instead of field
// captions: one for a card known to have been inserted, another for a card whose beginning is not
// in the history.
QString changedFields(const RecordLayout &layout, const CardVersion &version, bool oldest)
{
    if (oldest) return version.inserted ? QStringLiteral("Nuova scheda") : QStringLiteral("Prima versione nota");
    QStringList captions;
    for (int field : version.changed)
        captions.append(history::fieldCaption(layout, field));
    return captions.join(QStringLiteral(", "));
}

// Leaves out the editable flag, so the grid is read-only. The caller must pass the item to a
// table, which then owns it.
QTableWidgetItem *cell(const QString &text, bool marked)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (marked) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setBackground(palette::kBisque);
    }
    return item;
}
} // namespace

// Keeps a pointer to the layout, not a copy, so the layout must outlive the window. The history is
// moved in and belongs to the window.
TfrmStorico::TfrmStorico(QWidget *owner, const RecordLayout &layout, qint64 position, history::CardHistory history)
    : QDialog(owner), m_layout(&layout), m_history(std::move(history))
{
    setObjectName(QStringLiteral("TfrmStorico"));
    setWindowTitle(QStringLiteral(" Velmora - Storico della scheda"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(980, 680);
    look::applyGradient(this);

    auto *lblTitolo = new QLabel(QStringLiteral("Storico della scheda n. %1").arg(position), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(look::verdana(12, true));

    m_lstVersioni = new QTreeWidget(this);
    m_lstVersioni->setObjectName(QStringLiteral("lstVersioni"));
    m_lstVersioni->setRootIsDecorated(false);
    m_lstVersioni->setHeaderLabels({QStringLiteral("Data e ora"), QStringLiteral("Postazione"),
                                    QStringLiteral("Utente"), QStringLiteral("Campi modificati")});
    m_lstVersioni->setColumnWidth(0, 170);
    m_lstVersioni->setColumnWidth(1, 150);
    m_lstVersioni->setColumnWidth(2, 120);

    // One row per field of the layout, fixed from here on; showVersion only replaces the cells.
    m_grdCampi = new QTableWidget(m_layout->fieldCount(), 3, this);
    m_grdCampi->setObjectName(QStringLiteral("grdCampi"));
    m_grdCampi->setHorizontalHeaderLabels(
        {QStringLiteral("Campo"), QStringLiteral("Versione scelta"), QStringLiteral("Versione attuale")});
    m_grdCampi->verticalHeader()->hide();
    m_grdCampi->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grdCampi->setSelectionMode(QAbstractItemView::NoSelection);

    m_cmdRipristina = new QPushButton(QStringLiteral("Ripristina versione"), this);
    m_cmdRipristina->setObjectName(QStringLiteral("cmdRipristina"));
    auto *cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdRipristina);
    buttons->addWidget(cmdChiudi);
    auto *column = new QVBoxLayout(this);
    column->addWidget(lblTitolo);
    column->addWidget(m_lstVersioni, 2);
    column->addWidget(m_grdCampi, 3);
    column->addLayout(buttons);

    // Connected before fillVersions runs, because the selection made at its end is what first
    // fills the grid. With no current item the index is -1.
    connect(m_lstVersioni, &QTreeWidget::currentItemChanged, this,
            [this] { showVersion(m_lstVersioni->indexOfTopLevelItem(m_lstVersioni->currentItem())); });
    connect(m_cmdRipristina, &QPushButton::clicked, this, &TfrmStorico::cmdRipristinaClick);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    fillVersions();
}

// With three versions, row 0 is the current card, row 1 is selected at the start and row 2, the
// oldest, carries the phrase from changedFields. Computer and user stay blank for versions that
// were not Written.
void TfrmStorico::fillVersions()
{
    const QList<CardVersion> &versions = m_history.versions;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const CardVersion &version = versions.at(i);
        const bool written = version.origin == CardVersion::Origin::Written;
        auto *row = new QTreeWidgetItem(m_lstVersioni, {whenWritten(version), written ? version.computer : QString(),
                                                        written ? version.user : QString(),
                                                        changedFields(*m_layout, version, i == versions.size() - 1)});
        // The list of changed captions can be wider than its column, so the tooltip repeats it in
        // full.
        row->setToolTip(3, row->text(3));
    }
    // The newest is the card as stored: an older one is what the operator came for.
    m_lstVersioni->setCurrentItem(m_lstVersioni->topLevelItem(versions.size() > 1 ? 1 : 0));
}

// An index outside the list disables the button and leaves the grid as it was. For row 0 the
// newest version is compared with itself.
void TfrmStorico::showVersion(int index)
{
    const QList<CardVersion> &versions = m_history.versions;
    const bool chosen = index >= 0 && index < versions.size();
    // The current version needs no restoring.
    m_cmdRipristina->setEnabled(chosen && index > 0);
    if (!chosen || versions.isEmpty()) return;
    const RecordView version(*m_layout, versions.at(index).bytes.constData());
    const RecordView current(*m_layout, versions.first().bytes.constData());
    const QList<int> differing = differingFields(version, current);
    for (int field = 0; field < m_layout->fieldCount(); ++field) {
        const bool marked = differing.contains(field);
        // setItem deletes the cell it replaces, so repeated selections do not pile up items.
        m_grdCampi->setItem(field, 0, cell(history::fieldCaption(*m_layout, field), marked));
        m_grdCampi->setItem(field, 1, cell(version.text(field), marked));
        m_grdCampi->setItem(field, 2, cell(current.text(field), marked));
    }
}

void TfrmStorico::cmdRipristinaClick()
{
    const int index = m_lstVersioni->indexOfTopLevelItem(m_lstVersioni->currentItem());
    // Accepts only an older version: -1 means no selection and 0 is the card as it already stands.
    if (index <= 0 || index >= m_history.versions.size()) return;
    // Must be set before the window closes, as openStorico takes the result from it after exec
    // returns.
    m_restored = m_history.versions.at(index).bytes;
    accept();
}

std::optional<Record> openStorico(QWidget *owner, const QString &archivePath, const RecordLayout &layout,
                                  qint64 position)
{
    history::CardHistory history = history::readCardHistory(archivePath, layout, position);
    // A history that was read but holds no versions is reported like a failed read, so the window
    // always opens with at least one row.
    if (history.status != history::CardHistory::Status::Read || history.versions.isEmpty()) {
        Messages::archiveFailure(owner);
        return std::nullopt;
    }
    TfrmStorico window(owner, layout, position, std::move(history));
    look::centreOnOwner(&window);
    // Closing with "Chiudi" or from the title bar does not end in Accepted, so the card screen
    // gets nothing.
    if (window.exec() != QDialog::Accepted || !window.restored()) return std::nullopt;
    return Record(layout, *window.restored());
}

} // namespace velmora
