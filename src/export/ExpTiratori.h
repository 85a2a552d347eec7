#pragma once

#include "export/ExportWindow.h"

namespace velmora {

// The shooter archive into Archivio_Tiratori.xls (opened from the shooter card screen).
class TfrmExpTiratori final : public ExportWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmExpTiratori)
public:
    explicit TfrmExpTiratori(QWidget *owner = nullptr);
};

} // namespace velmora
