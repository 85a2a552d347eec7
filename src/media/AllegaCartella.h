#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The three documents attached to the shooter or weapon card on screen. The window edits copies
// of the card's six hidden labels (lblFile01 ... lblDesc03); "Applica e chiudi" hands them back
// to the card screen its mode names ("tiratori", "armi"), and the card's Save stores them. A
// browsed document is copied into Documenti_Allegati at once, under its own name.
class TfrmAllegaCartella final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAllegaCartella)
public:
    static constexpr int kSlots = 3;

    explicit TfrmAllegaCartella(QWidget *owner = nullptr);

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

    struct Slot
    {
        QLineEdit *txtFile = nullptr;
        QLineEdit *txtDesc = nullptr;
        QPushButton *btnApri = nullptr;
    };
    std::array<Slot, kSlots> m_slots;
    QLabel *m_lblMemory;
};

// Opens the window over a card screen with the card's attachments; `mode` names the screen.
void openAllegaCartella(QWidget *owner, const QString &mode);

} // namespace velmora
