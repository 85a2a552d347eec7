#pragma once

#include "kit/CardScreen.h"
#include "media/AllegaCartella.h"

class QLineEdit;

namespace velmora {

class CardForm;

// The weapons file's work screen: one card of Schedario_Armi.pro at a time with its photo,
// browsed and saved by the card protocol, and the door to every window about weapons.
class TfrmArmi final : public CardScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmArmi)
public:
    explicit TfrmArmi(QWidget *parent = nullptr);

    // Where the screen shows each field of the weapon record.
    static const CardBinding &fieldBinding();

    QString archivePath() const override;
    void ClearCard() override;

protected:
    QList<SaveCheck> saveChecks() const override;
    QWidget *duplicateFocus() const override;

private:
    void buildPhotoArea(CardForm &form);
    void buildFields(CardForm &form);
    void setUpFieldBehaviour();
    void connectWindows();

    PhotoFrame *m_imgFoto = nullptr;
    AttachmentLabels m_attachments;
    QList<QLineEdit *> m_fields; // in Enter and tab order
};

} // namespace velmora
