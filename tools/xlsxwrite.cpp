// velmora-xlsx: writes one .xlsx workbook with libxlsxwriter from the cells the program sends on
// standard input. It runs as a process of its own because libxlsxwriter reaches its zip writer
// (libminizip) by the same function names QuaZip exports for the backups: in one process one of
// the two would call the other's functions.
//
// Usage: velmora-xlsx <workbook> <scratch folder>
// Input, integers in the machine's byte order, texts UTF-8 as Excel is to show them:
//   'S' name-length name column-count (width header-length header)...   a new worksheet
//   'T' row column length text        'D' row column year month day     'N' row column value
//   'E'                                the workbook is complete: write it
// Each worksheet's first row is its headers, bold and frozen, with a filter over every row written.
// Exit status 0 only when the whole workbook was written; at the end of the input without 'E' it
// writes nothing.
#include <xlsxwriter.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

template <class T> bool readValue(T &value)
{
    return std::fread(&value, sizeof value, 1, stdin) == 1;
}

bool readText(std::string &text)
{
    std::uint32_t length = 0;
    if (!readValue(length) || length > (1u << 24)) return false;
    text.resize(length);
    return length == 0 || std::fread(text.data(), 1, length, stdin) == length;
}

struct Writer
{
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *bold = nullptr, *date = nullptr, *amount = nullptr;
    std::uint32_t columns = 0, lastRow = 0;
    bool ok = true;

    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR) ok = false;
    }
    void finishSheet()
    {
        if (sheet && columns > 0) check(worksheet_autofilter(sheet, 0, 0, lastRow, lxw_col_t(columns - 1)));
        sheet = nullptr;
    }
    bool addSheet()
    {
        std::string name;
        if (!readText(name) || !readValue(columns) || columns > LXW_COL_MAX) return false;
        finishSheet();
        sheet = workbook_add_worksheet(book, name.c_str());
        if (!sheet) return false;
        lastRow = 0;
        worksheet_freeze_panes(sheet, 1, 0);
        for (std::uint32_t c = 0; c < columns; ++c) {
            double width = 0;
            std::string header;
            if (!readValue(width) || !readText(header)) return false;
            check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr));
            check(worksheet_write_string(sheet, 0, lxw_col_t(c), header.c_str(), bold));
        }
        return true;
    }
    bool cell(char kind)
    {
        std::uint32_t row = 0, column = 0;
        if (!sheet || !readValue(row) || !readValue(column)) return false;
        if (row > lastRow) lastRow = row;
        if (kind == 'T') {
            // Only ever a string cell: a text beginning with "=" stays the text typed.
            std::string text;
            if (!readText(text)) return false;
            check(worksheet_write_string(sheet, row, lxw_col_t(column), text.c_str(), nullptr));
        } else if (kind == 'D') {
            std::int32_t year = 0, month = 0, day = 0;
            if (!readValue(year) || !readValue(month) || !readValue(day)) return false;
            lxw_datetime when{year, month, day, 0, 0, 0.0};
            check(worksheet_write_datetime(sheet, row, lxw_col_t(column), &when, date));
        } else {
            double value = 0;
            if (!readValue(value)) return false;
            check(worksheet_write_number(sheet, row, lxw_col_t(column), value, amount));
        }
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: velmora-xlsx <cartella di lavoro> <cartella temporanea>\n");
        return 2;
    }
    lxw_workbook_options options{};
    // Rows go to scratch files in the destination's folder, never all in memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = argv[2];
    // No Zip64: a worksheet of Excel's million rows stays far below 4 GB, and older Excel warns on it.
    options.use_zip64 = LXW_FALSE;
    Writer w;
    w.book = workbook_new_opt(argv[1], &options);
    if (!w.book) return 1;
    w.bold = workbook_add_format(w.book);
    format_set_bold(w.bold);
    w.date = workbook_add_format(w.book);
    format_set_num_format(w.date, "dd/mm/yyyy");
    w.amount = workbook_add_format(w.book);
    format_set_num_format(w.amount, "0.00");

    bool complete = false;
    for (char kind; !complete && w.ok && readValue(kind);) {
        switch (kind) {
        case 'S':
            w.ok = w.addSheet() && w.ok;
            break;
        case 'T':
        case 'D':
        case 'N':
            w.ok = w.cell(kind) && w.ok;
            break;
        case 'E':
            complete = true;
            break;
        default:
            w.ok = false;
        }
    }
    if (!complete || !w.ok) {
        // Nothing is written: the program removes the name it reserved.
        lxw_workbook_free(w.book);
        return 1;
    }
    w.finishSheet();
    return workbook_close(w.book) == LXW_NO_ERROR && w.ok ? 0 : 1;
}
