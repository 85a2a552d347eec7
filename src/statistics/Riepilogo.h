#pragma once

#include "kit/ListWindow.h"
#include "statistics/AccessSummary.h"

class QLabel;

namespace velmora {

// What TfrmMenuRiepilogo asks the summary: the year whose register is read, and in it the
// interval and the shooter filter.
struct RiepilogoRequest
{
    QString year;
    SummaryRequest summary;
};

// The access summary asked on TfrmMenuRiepilogo: the register entries of the interval (of every
// shooter, or of the shooters whose name holds the filter) in file order, their number, and the
// print of both.
class TfrmRiepilogo final : public ListWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmRiepilogo)
public:
    TfrmRiepilogo(QWidget *owner, const RiepilogoRequest &request);

    void FormShow() override;
    void txtTrovaKeyDown(QKeyEvent *event) override;
    void btnStampaClick() override;

signals:
    // The register could not be read: the window closes and the request screen reports it.
    void fillFailed();

protected:
    WorkEnd openingFill() override;

private:
    void arrange();

    SummaryRequest m_request;
    QLabel *m_shooter = nullptr;
    QLabel *m_lblIntervallo = nullptr;
    QLabel *m_accessTotal = nullptr;
};

// Shows the summary over `owner` until it is closed; false when the register could not be read.
bool openRiepilogo(QWidget *owner, const RiepilogoRequest &request);

} // namespace velmora
