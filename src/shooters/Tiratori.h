#pragma once

#include "kit/CardScreen.h"
#include "media/AllegaCartella.h"

class QLineEdit;

namespace velmora {

class CardForm;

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

    QString archivePath() const override;
    void ClearCard() override;

    void btnEmailClick();

protected:
    QList<SaveCheck> saveChecks() const override;
    QWidget *duplicateFocus() const override;

private:
    void buildFields(CardForm &form);
    void setUpFieldBehaviour();
    void connectWindows();

    PhotoFrame *m_imgFoto = nullptr;
    AttachmentLabels m_attachments;
    QList<QLineEdit *> m_fields; // in Enter and tab order
};

} // namespace velmora
