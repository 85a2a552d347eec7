/*
 * Runs the window where the user chooses, describes and opens a record's attached files. Handlers
 * take slot numbers from 1, while m_slots and Attachments count from 0, hence the `slot - 1`
 * throughout. Browsing copies the file into the attachment folder at once; applying only gathers
 * the texts, and cancelling drops them without touching the folder. A card keeps the values in
 * hidden labels: editAttachments reads them into the window and writes them back only after an
 * apply.
 */
#include "media/AllegaCartella.h"

#include "kit/CardForm.h"
#include "kit/Dialogs.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/ProgressWindow.h"
#include "kit/Shell.h"
#include "media/AttachmentFolder.h"
#include "platform/Palette.h"
#include "records/Text.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace velmora {
namespace {
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");
const QString kInvalidName = QStringLiteral("Attenzione: il nome del file allegato non è valido.");
const QString kCopyFailed =
    QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.");

constexpr int kBannerHeight = 64;
constexpr int kSlotTop = 74;
// Slot 2 starts at 74 + 136 = 210. Each box is 10 shorter than the pitch, which leaves the gap
// between slots.
constexpr int kSlotPitch = 136;

// Pads the number to two digits: "txtFile" and 3 give "txtFile03".
QString numbered(const char *prefix, int slot)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

QString ordinal(int slot)
{
    return QString::number(slot) + QStringLiteral("°");
}

QLineEdit *edit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setFont(look::verdana(9));
    return field;
}
} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *owner, const Attachments &current)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    setFixedSize(634, 534);
    look::applyGradient(this);
    look::pictureLabel(this, QStringLiteral("imgBanner"), QStringLiteral("banner_allegati.svg"),
                       QRect(0, 0, width(), kBannerHeight));
    for (int slot = 1; slot <= kSlots; ++slot)
        buildSlot(slot, kSlotTop + (slot - 1) * kSlotPitch);

    QPushButton *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(314, 486, 150, 36));
    QPushButton *btnApplica =
        look::button(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), QRect(474, 486, 150, 36));
    // In a dialog, Enter would otherwise press an auto-default button while the user is typing a
    // description.
    btnAnnulla->setAutoDefault(false);
    btnApplica->setAutoDefault(false);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);

    // Comes after buildSlot has connected textChanged, so that filling in a name also enables its
    // open button. An empty name changes nothing and leaves the button disabled, as built.
    for (int slot = 0; slot < kSlots; ++slot) {
        m_slots[slot].txtFile->setText(trimControl(current[slot].file));
        m_slots[slot].txtDesc->setText(trimControl(current[slot].description));
    }
}

void TfrmAllegaCartella::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnScreen(this);
}

// One slot in a white box: the name row (name, clear, browse, open) and the description row.
void TfrmAllegaCartella::buildSlot(int slot, int top)
{
    auto *panFile = new look::RoundedBox(this);
    panFile->setObjectName(numbered("panFile", slot));
    panFile->setGeometry(10, top, 614, kSlotPitch - 10);
    // The labels and fields are children of the window, not of the box, so the box has to lie
    // beneath them.
    panFile->lower();
    // Every slot uses two label numbers: slot 2 has lblCampo03 for the name and lblCampo04 for the
    // description.
    look::textLabel(this, numbered("lblCampo", 2 * slot - 1),
                    QStringLiteral("Nome %1 file allegato:").arg(ordinal(slot)), QRect(22, top + 8, 380, 18),
                    look::verdana(9, true), palette::kFileBrown);
    Slot &s = m_slots[slot - 1];
    s.txtFile = edit(this, numbered("txtFile", slot), QRect(22, top + 28, 368, 26));
    // The name can't be typed: it changes by browsing or clearing, which keeps it tied to a file
    // that went through attachmentStep.
    s.txtFile->setReadOnly(true);
    s.txtFile->setFocusPolicy(Qt::NoFocus);
    s.txtFile->setFont(look::verdana(9, true));
    s.txtFile->setStyleSheet(QStringLiteral("color: grey;"));

    auto *imgCancella = new PictureButton(numbered("imgCancella", slot), QStringLiteral("cancella.svg"), this);
    imgCancella->setGeometry(396, top + 30, 22, 22);
    imgCancella->setToolTip(QStringLiteral("Svuota il nome del file allegato"));
    QPushButton *btnSfoglia =
        look::button(this, numbered("btnSfoglia", slot), QStringLiteral("Sfoglia..."), QRect(426, top + 27, 94, 28));
    s.btnApri = look::button(this, numbered("btnApri", slot), QStringLiteral("Apri"), QRect(526, top + 27, 86, 28));
    s.btnApri->setEnabled(false);
    btnSfoglia->setAutoDefault(false);
    s.btnApri->setAutoDefault(false);

    look::textLabel(this, numbered("lblCampo", 2 * slot),
                    QStringLiteral("Descrizione %1 file allegato:").arg(ordinal(slot)), QRect(22, top + 64, 380, 18),
                    look::verdana(9, true), palette::kFileBrown);
    s.txtDesc = edit(this, numbered("txtDesc", slot), QRect(22, top + 84, 590, 26));

    // `slot` is captured by value, since the handlers run long after this call has returned.
    connect(s.txtFile, &QLineEdit::textChanged, this, [this, slot] { txtFileChange(slot); });
    connect(imgCancella, &PictureButton::clicked, this, [this, slot] { imgCancellaClick(slot); });
    connect(btnSfoglia, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
    connect(s.btnApri, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    const Slot &s = m_slots[slot - 1];
    s.btnApri->setEnabled(!trimControl(s.txtFile->text()).isEmpty());
}

// The slot's text is set last, so leaving early (no file picked, an invalid name, a failed or
// cancelled copy) keeps the earlier attachment. When the file already lies in the folder, nothing
// is copied and only its name is taken.
void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const QString source = Dialogs::openFileName(this, QStringLiteral("Selezionare il file da allegare:"),
                                                 QStringLiteral("Tutti i file (*)"));
    if (source.isEmpty()) return;
    QLineEdit *txtFile = m_slots[slot - 1].txtFile;
    const QString name = QFileInfo(source).fileName();
    switch (attachmentStep(source)) {
    case AttachmentStep::BadName:
        Messages::warning(this, kInvalidName);
        return;
    case AttachmentStep::AlreadyInFolder:
        break;
    case AttachmentStep::AskOverwrite:
        // No keeps the folder's file, which the slot then refers to.
        if (Messages::confirm(this, kOverwrite) && !copyAttachment(source)) return;
        break;
    case AttachmentStep::Copy:
        if (!copyAttachment(source)) return;
        break;
    }
    // Only the bare name is stored; btnApriClick finds the folder again through attachmentPath.
    // Setting it also triggers txtFileChange.
    txtFile->setText(name);
}

// The progress window lives as long as this call, and its stepper lets the user stop the copy.
// False covers both failure and cancel, as the caller treats them alike.
bool TfrmAllegaCartella::copyAttachment(const QString &source)
{
    ProgressWindow progress(this, QStringLiteral("Copia del documento in corso..."));
    if (copyIntoAttachments(source, progress.stepper())) return true;
    // A cancelled copy has left the folder and the slot as they were, and says nothing.
    if (!progress.cancelled()) Messages::warning(this, kCopyFailed);
    return false;
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    const QString name = trimControl(m_slots[slot - 1].txtFile->text());
    // Checked again on opening, because the name may have come with the caller's values and not
    // from browsing.
    if (!isSafeAttachmentName(name)) {
        Messages::warning(this, kInvalidName);
        return;
    }
    // A file URL: the shell opens that one document, whatever characters its name holds.
    Shell::OpenDocument(QUrl::fromLocalFile(attachmentPath(name)).toString(QUrl::FullyEncoded));
}

// Empties the name, which disables the open button through textChanged. The description and the
// file in the folder stay.
void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    m_slots[slot - 1].txtFile->clear();
}

void TfrmAllegaCartella::btnApplicaClick()
{
    Attachments chosen;
    for (int slot = 0; slot < kSlots; ++slot)
        chosen[slot] = {trimControl(m_slots[slot].txtFile->text()), trimControl(m_slots[slot].txtDesc->text())};
    // Set before the window closes, as openAllegaCartella reads it once exec() returns.
    m_applied = chosen;
    accept();
}

// Leaves m_applied unset, which is how the caller learns that nothing is to change.
void TfrmAllegaCartella::btnAnnullaClick()
{
    reject();
}

// Blocks until the window closes. The result of exec() isn't needed: an empty optional already
// means cancelled.
std::optional<Attachments> openAllegaCartella(QWidget *owner, const Attachments &current)
{
    TfrmAllegaCartella window(owner, current);
    window.exec();
    return window.applied();
}

// Names count from 1 and array places from 0: lblFile01 goes to files[0].
AttachmentLabels attachmentLabels(CardForm &form)
{
    AttachmentLabels labels;
    for (int slot = 1; slot <= kAttachmentSlots; ++slot)
        labels.files[slot - 1] = form.hiddenLabel(numbered("lblFile", slot));
    for (int slot = 1; slot <= kAttachmentSlots; ++slot)
        labels.descriptions[slot - 1] = form.hiddenLabel(numbered("lblDesc", slot));
    return labels;
}

void editAttachments(QWidget *owner, const AttachmentLabels &labels)
{
    Attachments current;
    for (int slot = 0; slot < kAttachmentSlots; ++slot)
        current[slot] = {labels.files[slot]->text(), labels.descriptions[slot]->text()};
    const std::optional<Attachments> applied = openAllegaCartella(owner, current);
    // After a cancel, the labels keep their texts. After an apply, all are written, empty ones
    // too, so a cleared slot is cleared on the card as well.
    if (!applied) return;
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        labels.files[slot]->setText(applied->at(slot).file);
        labels.descriptions[slot]->setText(applied->at(slot).description);
    }
}

} // namespace velmora
