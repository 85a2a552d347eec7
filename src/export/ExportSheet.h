#pragma once

#include "records/RecordLayout.h"

#include <QString>

#include <span>

namespace velmora {

// One column of an archive's export: the header and width it has in the spreadsheet, the record
// field it holds, and its column in the preview grid with the width there.
struct ExportColumn
{
    const char *header; // UTF-8
    int exportWidth;
    const char *field;
    const char *gridColumn;
    int gridWidth;
};

// What makes an export one archive's: the records it reads, the file it writes in the program
// folder, the worksheet's name and the columns in order. Fields that are in no column (the
// shooter's sex, the rounds fired of a visit, the attachments) are neither shown nor exported.
struct ExportSheet
{
    const RecordLayout *layout;
    QString outputFile;
    QString worksheet;
    std::span<const ExportColumn> columns;
};

const ExportSheet &shooterSheet(); // Archivio_Tiratori.xls, "Riepilogo Tiratori"
const ExportSheet &weaponSheet();  // Schedario_Armi.xls, "Schedario Armi"
const ExportSheet &accessSheet();  // Registro_Accessi_Tiratori.xls, "Registro Accessi Tiratori"

} // namespace velmora
