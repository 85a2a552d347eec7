#pragma once

#include "desk/DeskStatus.h"
#include "kit/CardScreen.h"
#include "media/AllegaCartella.h"
#include "shooters/MembershipCardPrint.h"

class QLineEdit;

namespace velmora {

class CardForm;
class StatusStrip;

// The shooter archive's work screen: one card of Archivio_Tiratori.pro at a time with its photo,
// browsed and saved by the card protocol, and the door to every window about shooters.
class TfrmTiratori final : public CardScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTiratori)
public:
    explicit TfrmTiratori(QWidget *parent = nullptr);

    // Where the screen shows each field of the shooter record.
    static const CardBinding &fieldBinding();
    // What a card without a photo shows, at the photo frame's size.
    static QImage photoPlaceholder();

    QString archivePath() const override;
    void ClearCard() override;
    // A stored card shows with the shooter's status in the strip.
    void LoadCard(qint64 position, const Record &record) override;

    void btnEmailClick();
    // Everything kept about the shooter of the stored card on view, written into a folder the
    // operator chooses.
    void cmdDatiPersonaliClick();
    // The membership card of the card on view, saved or not.
    MembershipCard membershipCardOnView() const;

protected:
    QList<SaveCheck> saveChecks() const override;
    QWidget *duplicateFocus() const override;
    // A saved card is a stored one: the strip judges it from now on.
    QString cardSaved(qint64 position, bool appended) override;

private:
    void buildFields(CardForm &form);
    void setUpFieldBehaviour();
    void connectWindows();
    // The strip judged again: the registers read for the unpaid visits (`countUnpaid`), or only
    // the dates, which the operator may be changing.
    void showStatus(bool countUnpaid);

    PhotoFrame *m_imgFoto = nullptr;
    AttachmentLabels m_attachments;
    QList<QLineEdit *> m_fields; // in Enter and tab order
    StatusStrip *m_panStato = nullptr;
    // The unpaid visits of the stored card on view; none for a new card or while one loads.
    std::optional<desk::Unpaid> m_unpaid;
};

} // namespace velmora
