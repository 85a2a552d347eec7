#pragma once

#include "records/Progress.h"

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace velmora {

class ExportTable;

// The text a failed export is reported with (the two lines are separated by LF CR LF CR).
QString exportFailureMessage();

// The spreadsheet file of an export: an HTML table in the dialect Excel opens as a worksheet,
// Windows-1252, all on one line: the workbook head naming the worksheet, a header row with the
// columns' headers and widths, then one row per row of the table.
//
// Every header and cell is written with & < > " as character references, so that whatever a
// card holds ("<b>", "</td></tr><tr>") shows in its cell exactly as typed and never adds cells,
// rows or markup to the file. A cell that starts like a formula is marked as text, so that a
// note such as =HYPERLINK(...) shows as typed instead of becoming a live link. Everything else
// is written as stored: dates stay dd/mm/yyyy text, amounts keep their comma, flags stay "Sì"
// and "No".
// False when any write fails, the last flush included, when the archive cannot be read, or when
// `progress` (told of the rows written) cancels.
bool writeSpreadsheet(QFileDevice &file, const ExportTable &table, const ProgressStep &progress = {});

// Writes the spreadsheet to `path` beside the previous one and puts it in that one's place only
// once it is complete: a failed or cancelled export leaves the previous file as it was.
bool saveSpreadsheet(const QString &path, const ExportTable &table, const ProgressStep &progress = {});

// True for a cell text that a spreadsheet program would compute instead of show: one that begins
// with = + - or @ (Excel takes all four as the start of a formula, LibreOffice Calc the first).
bool startsLikeAFormula(QByteArrayView bytes);

// Appends `bytes` (Windows-1252) to `out` with & < > " as character references.
void appendEscaped(QByteArray &out, QByteArrayView bytes);

} // namespace velmora
