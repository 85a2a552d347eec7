#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class CardForm;

// One document attached to a card: its name in Documenti_Allegati and its description.
struct Attachment
{
    QString file;
    QString description;
};
inline constexpr int kAttachmentSlots = 3;
using Attachments = std::array<Attachment, kAttachmentSlots>;

// The three documents attached to the shooter or weapon card on screen. The window edits a copy
// of the card's attachments; "Applica e chiudi" hands them back to its opener, and the card's Save
// stores them. A browsed document is copied into Documenti_Allegati at once, under its own name.
class TfrmAllegaCartella final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAllegaCartella)
public:
    static constexpr int kSlots = kAttachmentSlots;

    explicit TfrmAllegaCartella(QWidget *owner = nullptr, const Attachments &current = {});

    // The slots, trimmed, as "Applica e chiudi" took them; nothing until then.
    const std::optional<Attachments> &applied() const { return m_applied; }

    // Slots are numbered 1 to 3, as their controls.
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildSlot(int slot, int top);
    // Copies a browsed file into the attachment folder under a progress window; false, with the
    // failure said, when it was not copied.
    bool copyAttachment(const QString &source);

    struct Slot
    {
        QLineEdit *txtFile = nullptr;
        QLineEdit *txtDesc = nullptr;
        QPushButton *btnApri = nullptr;
    };
    std::array<Slot, kSlots> m_slots;
    std::optional<Attachments> m_applied;
};

// Opens the window over a card screen on the card's attachments; what was applied, if anything.
std::optional<Attachments> openAllegaCartella(QWidget *owner, const Attachments &current);

// The hidden labels in which a card screen keeps its card's attachments (File01 ... Desc03).
struct AttachmentLabels
{
    std::array<QLabel *, kAttachmentSlots> files{};
    std::array<QLabel *, kAttachmentSlots> descriptions{};
};
// Lays them on the screen: lblFile01 ... lblFile03, then lblDesc01 ... lblDesc03.
AttachmentLabels attachmentLabels(CardForm &form);
// The attachment window on what the labels hold; what it applies goes back into them.
void editAttachments(QWidget *owner, const AttachmentLabels &labels);

} // namespace velmora
