#pragma once

#include "kit/SearchWindow.h"

namespace velmora {

// Search in the weapons file. Caller modes: "armi" shows the card on the weapon screen;
// "registro_arma01" to "registro_arma06" write the weapon's one-line description into the
// register card's weapon field of the same number.
class TfrmTrovaArmi final : public SearchWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaArmi)
public:
    explicit TfrmTrovaArmi(QWidget *owner = nullptr);
};

// A fresh search over `owner`, in caller mode "armi" or "registro_arma01" .. "registro_arma06" (kit/CallerModes.h).
void openTrovaArmi(QWidget *owner, const QString &mode);

} // namespace velmora
