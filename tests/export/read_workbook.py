"""Prints an .xlsx workbook as JSON, the way a spreadsheet program reads it, for the export tests.

For each worksheet: its name, the frozen cell, the filter's range, the column widths, and every
cell of every row with its type ("s" text, "n" number, "d" date, "f" formula), its value (a date
as yyyy-mm-dd), its number format and whether it is bold.
"""
import json
import re
import sys

import openpyxl

# Excel and LibreOffice read "_xHHHH_" inside a text as the character of that code (ECMA-376's
# ST_Xstring); openpyxl 3.0 leaves inline texts as they are, so the rule is applied here.
ESCAPED = re.compile(r"_x([0-9A-Fa-f]{4})_")


def cell_of(cell):
    value = cell.value
    kind = cell.data_type
    if cell.is_date and value is not None:
        kind = "d"
        value = value.date().isoformat()
    elif isinstance(value, str) and kind != "f":
        value = ESCAPED.sub(lambda m: chr(int(m.group(1), 16)), value)
    return {"t": kind, "v": value, "f": cell.number_format, "b": bool(cell.font and cell.font.b)}


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        sheets.append({
            "name": sheet.title,
            "freeze": sheet.freeze_panes,
            "filter": sheet.auto_filter.ref,
            "widths": {key: dim.width for key, dim in sheet.column_dimensions.items()},
            "rows": [[cell_of(cell) for cell in row] for row in sheet.iter_rows()],
        })
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
