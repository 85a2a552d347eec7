#pragma once

#include "records/RecordLayout.h"

#include <QString>

#include <span>

namespace velmora {

// What a column holds, for the typed cells of the .xlsx workbook; the .xls writes every kind as
// stored.
enum class CellKind { Text, Date, Amount };

// One column of an archive's export: the header and width it has in the spreadsheet, the record
// field it holds, and its column in the preview grid with the width there.
struct ExportColumn
{
    const char *header; // UTF-8
    int exportWidth;
    const char *field;
    const char *gridColumn;
    int gridWidth;
    CellKind kind = CellKind::Text;
};

// What makes an export one archive's: the records it reads, the file it writes in the program
// folder, the worksheet's name and the columns in order. Fields that are in no column (the
// shooter's sex, the rounds fired of a visit, the attachments) are neither shown nor exported.
struct ExportSheet
{
    const RecordLayout *layout;
    QString outputFile; // the .xls; the workbook is the same name ending in .xlsx
    QString worksheet;
    std::span<const ExportColumn> columns;
};

const ExportSheet &shooterSheet(); // Archivio_Tiratori.xls, "Riepilogo Tiratori"
const ExportSheet &weaponSheet();  // Schedario_Armi.xls, "Schedario Armi"
const ExportSheet &accessSheet();  // Registro_Accessi_Tiratori.xls, "Registro Accessi Tiratori"

// The typed workbook's file name: the .xls's with .xlsx (Archivio_Tiratori.xlsx).
QString workbookFile(const ExportSheet &sheet);

} // namespace velmora
