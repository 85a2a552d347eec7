#pragma once

#include "kit/ListWindow.h"

class QLabel;

namespace velmora {

// The access summary asked on TfrmMenuRiepilogo: the register entries of the interval (of every
// shooter, or of the shooters whose name holds the filter) in file order, their number, and the
// print of both. It reads the request from its owner's controls while it fills.
class TfrmRiepilogo final : public ListWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmRiepilogo)
public:
    explicit TfrmRiepilogo(QWidget *owner);

    void FormShow() override;
    void txtTrovaKeyDown(QKeyEvent *event) override;
    void btnStampaClick() override;

signals:
    // The register could not be read: the window closes and the request screen reports it.
    void fillFailed();

private:
    void arrange();

    QLabel *m_titTipologia = nullptr;
    QLabel *m_lblIntervallo = nullptr;
    QLabel *m_lblTotCosti = nullptr;
};

} // namespace velmora
