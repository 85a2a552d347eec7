#pragma once

#include "records/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// One column of a list line. The first column has no label; the last has no width (its text is
// trimmed and neither padded nor cut); every other column has a label and a width.
struct ListColumn
{
    static constexpr int kUnbounded = -1;

    QString label;
    QString field; // record field name, e.g. "Tiratore"
    int width = kUnbounded;
};

// The columns of a list window over one kind of record. With a fixed-pitch font the fixed widths
// keep the labels of every line in the same character positions, on screen and on paper.
class ListLayout
{
public:
    ListLayout(const RecordLayout &record, QList<ListColumn> columns);

    const RecordLayout &record() const { return *m_record; }
    const QList<ListColumn> &columns() const { return m_columns; }
    // Field index of each column, in column order.
    const QList<int> &fieldIndexes() const { return m_fields; }
    // The length of a line without the text of its last field.
    qsizetype fixedLength() const { return m_fixedLength; }

private:
    const RecordLayout *m_record;
    QList<ListColumn> m_columns;
    QList<int> m_fields;
    qsizetype m_fixedLength = 0;
};

// The text trimmed of blanks and control characters, then padded with spaces or cut so that it
// has exactly `width` characters.
QString PadCut(const QString &text, int width);

// The list line of a record: column 1 padded, every middle column as label + padded field, the
// last as label + trimmed field.
QString BuildLine(const ListLayout &layout, const RecordView &record);

// The same line written into a buffer kept from record to record, for the readers that look at
// the line of every record of an archive and keep none of them.
class LineBuffer
{
public:
    // The line of `record`, valid until the next call.
    QStringView build(const ListLayout &layout, const RecordView &record);

private:
    std::vector<char16_t> m_text;
};

// The order of sorted lists: character codes compared one by one, the letters a-z counting as
// A-Z (no locale: accented letters stay where their codes put them).
bool lineLess(QStringView a, QStringView b);
// Sorts in that order; lines that compare equal keep their file order.
void sortLines(QStringList &lines);

// What decides the place of records' lines in a sorted list, for many records at once: the stored
// bytes of every column as the line shows it (cut and padded, the last trimmed), without the
// labels, which stand at the same place in every line and so never decide. Compared a character
// at a time as lineLess compares the lines, the keys put the records in the order their lines
// would take, in one byte a character and without building a line.
class LineKeys
{
public:
    explicit LineKeys(const ListLayout &layout);

    void append(const RecordView &record);
    qsizetype size() const { return m_count; }
    // The length of the line of the key's record.
    qsizetype lineLength(qsizetype key) const;
    // The keys in the order of their lines; keys of equal lines keep the order they came in.
    std::vector<qsizetype> order() const;

private:
    const char *key(qsizetype index) const { return m_bytes.data() + index * m_stride; }
    bool less(qsizetype a, qsizetype b) const;

    const ListLayout *m_layout;
    qsizetype m_fixed = 0;  // the padded columns' characters
    qsizetype m_stride = 0; // those, the last column's length byte and its room
    qsizetype m_count = 0;
    std::vector<char> m_bytes;
};

} // namespace velmora
