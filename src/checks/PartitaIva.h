#pragma once

#include "checks/CheckWindow.h"

namespace velmora {

// Checks a partita IVA and, for a valid one, names the VAT office that issued it.
class TfrmPartitaIva final : public CheckWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmPartitaIva)
public:
    explicit TfrmPartitaIva(QWidget *owner = nullptr);

    void btnControllaClick() override;
};

} // namespace velmora
