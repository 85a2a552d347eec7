#pragma once

#include "checks/CheckWindow.h"

namespace velmora {

// Checks a codice fiscale typed or handed over by a card screen; the verdict is only shown.
class TfrmCodFisc final : public CheckWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCodFisc)
public:
    explicit TfrmCodFisc(QWidget *owner = nullptr);

    void btnControllaClick() override;
};

} // namespace velmora
