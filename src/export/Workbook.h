#pragma once

#include "export/ExportSheet.h"
#include "records/Progress.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class QProcess;
class QTemporaryFile;

namespace velmora {

class ExportTable;

// A column of a worksheet: its header and its width in Excel's characters.
struct WorkbookColumn
{
    QString header;
    double width;
};

// An .xlsx workbook of typed cells, written with libxlsxwriter by the program velmora-xlsx
// (tools/xlsxwrite.cpp says why in a process of its own) under a temporary name in the folder of
// `path`, its scratch files there too, so that a folder the program may write is the only place
// needed. commit() reads the file back and only then puts it in the place of `path`: until then,
// and after any failure, the previous file stays as it was.
//
// Worksheets are written a row at a time, in order, and never held whole in memory. Every text
// is a text cell, never a formula, whatever it begins with; a date is a date cell shown
// dd/mm/yyyy and an amount a number shown with two decimals. Each worksheet's first row holds
// the headers, bold and frozen, with a filter over the rows below.
class Workbook
{
public:
    explicit Workbook(const QString &path);
    ~Workbook();
    // The writer program; by default velmora-xlsx beside the running program. Tests and
    // benchmarks, which run elsewhere, name the one of the build.
    static void setWriterProgram(const QString &path);
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // Starts the next worksheet (the earlier one is finished) and writes its header row.
    bool addSheet(const QString &name, const QList<WorkbookColumn> &columns);
    // The cells of the current worksheet; `row` 1 is the first below the headers. Empty texts
    // leave the cell empty.
    void text(int row, int column, const QString &text);
    void date(int row, int column, const QDate &date);
    void amount(int row, int column, double value);
    // A stored field (Windows-1252 bytes) as a cell of its kind: a date by the stored-date rule,
    // an amount by the amount rule, and as text, as stored, when it is neither.
    void stored(int row, int column, CellKind kind, QByteArrayView bytes);
    // The same for a text already decoded.
    void typed(int row, int column, CellKind kind, const QString &text);

    // False once a write has failed: there is no point in going on.
    bool ok() const { return m_ok; }
    // Finishes the file and renames it into place; false when anything failed, the file then
    // left out.
    bool commit();

private:
    void cell(char kind, int row, int column);
    template <class T> void put(const T &value);
    void putText(const QByteArray &utf8);
    // Hands what is pending to the writer once there is enough of it (`all`: whatever there is).
    void send(bool all);
    // Counts the rows given a cell, which are the rows the file holds: the read-back compares.
    void noteCell(int row);

    QString m_path;
    std::unique_ptr<QTemporaryFile> m_temporary;
    std::unique_ptr<QProcess> m_writer;
    QByteArray m_pending;
    bool m_hasSheet = false;
    int m_lastCellRow = -1;
    QList<int> m_rowsPerSheet;
    int m_currentYear = 0;
    bool m_ok = false;
};

// The text as libxlsxwriter must be handed it (UTF-8) so that Excel and LibreOffice show it as
// typed: a run such as "_x0041_" is how the format writes a character by its code, and a typed
// one gets its underscore written that way ("_x005F_x0041_") so that it is not read as "A".
QByteArray workbookText(const QString &text);

// The workbook of an export, beside its .xls: the same columns, headers and rows, the widths in
// characters (the .xls width / 7), the dates and amounts typed.
bool saveWorkbook(const QString &path, const ExportTable &table, const ProgressStep &progress = {});

} // namespace velmora
