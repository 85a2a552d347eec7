#pragma once

#include "export/ExportWindow.h"

namespace velmora {

// The register of the year open on the register screen into Registro_Accessi_Tiratori.xls.
class TfrmExpVisite final : public ExportWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmExpVisite)
public:
    TfrmExpVisite(QWidget *owner, const QString &registerPath);
};

} // namespace velmora
