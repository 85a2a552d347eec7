#pragma once

#include "export/ExportWindow.h"

namespace velmora {

// The weapon card file into Schedario_Armi.xls (opened from the weapon card screen).
class TfrmExpArmi final : public ExportWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmExpArmi)
public:
    explicit TfrmExpArmi(QWidget *owner = nullptr);
};

} // namespace velmora
