#pragma once

#include "render/ReportPage.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace velmora {

// What heads every page of an official register.
struct OfficialHeading
{
    QString rangeName;
    QString address;
    QString licence; // "Licenza / sezione"
    QString title;   // "Registro delle presenze"
    int year = 0;
    QDate from; // the interval printed; invalid for a register of no interval (the inventory)
    QDate to;
    int firstPage = 1;
    QString reprintOf; // "12-15" on a reprint
    // Printed small at the foot of every page, under the page number: the daily close's value.
    QString seal;
};

struct OfficialColumn
{
    QString heading;
    qreal width; // millimetres; the columns fill the 277 mm of the page
    bool bold = false;
};

// One entry of a register: its first line in the columns, lines under it (a text from
// `underLeft`, with a text at the row's right end), and notes across the row.
struct OfficialRow
{
    QStringList cells;
    QList<std::pair<QString, QString>> under;
    QStringList notes;
    QStringList italicNotes;
};

struct OfficialPages
{
    ReportPage page;
    int pages = 0;
};

// A4 landscape pages: the heading, the column headings, the rows (a row is never split across two
// pages), and at the foot of each page the box the inspecting officer dates and signs and the
// page's number ("Pagina 37"), counted on from the heading's first page. Texts print as they are
// typed: nothing in a card is read as a placeholder.
OfficialPages officialPages(const OfficialHeading &heading, const QList<OfficialColumn> &columns,
                            const QList<OfficialRow> &rows, qreal underLeft = 0);

} // namespace velmora
