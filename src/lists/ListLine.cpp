/*
 * Turns records into list lines and puts those lines in order. A layout looks up its field indexes
 * once; after that, lineLength measures a line and writeLine fills exactly that many characters,
 * either in a new string (BuildLine) or in storage reused from record to record (LineBuffer).
 * Sorting has two routes: sortLines compares finished lines, while LineKeys packs the stored bytes
 * into equal-sized keys and sorts their indexes. Both fold letters through foldAZ and pad with the
 * same blanks, so a change to one route must be made in the other too.
 */
#include "lists/ListLine.h"

#include "lists/FieldText.h"
#include "records/Text.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace velmora {

// Keeps a pointer to `record`, which must outlive the layout. The last column's width is left out
// of the fixed length: widths 10 and 5 with labels of 0, 3 and 2 characters give 10 + 3 + 5 + 2 =
// 20.
ListLayout::ListLayout(const RecordLayout &record, QList<ListColumn> columns)
    : m_record(&record), m_columns(std::move(columns))
{
    Q_ASSERT_X(!m_columns.isEmpty(), "ListLayout", "a layout needs a column");
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const ListColumn &column = m_columns.at(i);
        const int index = record.indexOf(column.field);
        Q_ASSERT_X(index >= 0, "ListLayout", "unknown record field");
        m_fields.append(index);
        const bool last = i == m_columns.size() - 1;
        Q_ASSERT_X(last || column.width >= 0, "ListLayout", "only the last column goes without a width");
        m_fixedLength += column.label.size() + (last ? 0 : column.width);
    }
}

// The final `true` makes leftJustified cut as well as pad: "Rossi" becomes "Ros" at width 3, and
// gains three spaces at width 8.
QString PadCut(const QString &text, int width)
{
    return trimControl(text).leftJustified(width, QLatin1Char(' '), true);
}

namespace {
// Every column's stored text as the line shows it: trimmed, then cut to its width.
QByteArrayView columnBytes(const RecordView &record, int field, qsizetype width)
{
    const QByteArrayView text = trimControlBytes(record.rawBytes(field));
    return width == ListColumn::kUnbounded ? text : text.first(qMin<qsizetype>(text.size(), width));
}

// Must agree with what writeLine writes, since both callers size their buffer by it. One stored
// byte gives one UTF-16 unit, so a byte count serves as a character count.
qsizetype lineLength(const ListLayout &layout, const RecordView &record)
{
    return layout.fixedLength() + trimControlBytes(record.rawBytes(layout.fieldIndexes().constLast())).size();
}

// PadCut of every field, written straight into the line: a fill builds one line per record of the
// archive and this keeps it at one allocation a line, or none.
void writeLine(const ListLayout &layout, const RecordView &record, char16_t *out)
{
    const QList<ListColumn> &columns = layout.columns();
    const QList<int> &fields = layout.fieldIndexes();
    const qsizetype last = columns.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const ListColumn &column = columns.at(i);
        out = std::copy_n(column.label.utf16(), column.label.size(), out);
        const qsizetype width = i == last ? ListColumn::kUnbounded : column.width;
        const QByteArrayView text = columnBytes(record, fields.at(i), width);
        decodeWin1252Into(text.data(), text.size(), out);
        // `out` still points at the start of the field here: at width 8, a text of 5 gets 3 blanks
        // and the next label starts 8 further on. The last column needs no step, as nothing
        // follows it.
        if (width != ListColumn::kUnbounded) {
            std::fill(out + text.size(), out + width, u' ');
            out += width;
        }
    }
}
} // namespace

QString BuildLine(const ListLayout &layout, const RecordView &record)
{
    // The string starts uninitialized, so writeLine has to fill every character of it.
    QString line(lineLength(layout, record), Qt::Uninitialized);
    writeLine(layout, record, reinterpret_cast<char16_t *>(line.data()));
    return line;
}

QStringView LineBuffer::build(const ListLayout &layout, const RecordView &record)
{
    const qsizetype length = lineLength(layout, record);
    // The buffer grows but doesn't shrink, so a short line may be followed by the tail of an
    // earlier, longer one. The returned view therefore carries its own length.
    if (qsizetype(m_text.size()) < length) m_text.resize(size_t(length));
    writeLine(layout, record, m_text.data());
    return QStringView(m_text.data(), length);
}

namespace {
char16_t foldAZ(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
} // namespace

// Folding goes upwards, so '_' (95) sorts after every letter a-z, which counts as 65 to 90. When
// one line is the start of the other, the shorter comes first: "ab" before "ABC".
bool lineLess(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = foldAZ(a.at(i).unicode());
        const char16_t cb = foldAZ(b.at(i).unicode());
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

void sortLines(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) { return lineLess(a, b); });
}

} // namespace velmora

namespace velmora {
namespace {
// Each stored byte as the sorted lists compare it: its character, a-z counted as A-Z.
const std::array<char16_t, 256> &foldedBytes()
{
    // Built once, on the first call, so that a comparison costs a lookup instead of a decoding.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> folded{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            decodeWin1252Into(&byte, 1, &folded[size_t(b)]);
            folded[size_t(b)] = foldAZ(folded[size_t(b)]);
        }
        return folded;
    }();
    return table;
}

// -1, 0 or 1 as `a` sorts before, with or after `b`, both of `n` bytes.
int compareFolded(const unsigned char *a, const unsigned char *b, qsizetype n)
{
    const std::array<char16_t, 256> &folded = foldedBytes();
    for (qsizetype i = 0; i < n; ++i) {
        // Equal bytes need no lookup; different ones may still fold to the same character, as 'a'
        // and 'A' do.
        if (a[i] == b[i]) continue;
        const char16_t ca = folded[a[i]];
        const char16_t cb = folded[b[i]];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}
} // namespace

// `layout` must outlive the keys. With padded widths of 10 and 5 and a last field of 40 bytes, a
// key takes 15 + 1 + 40 = 56 bytes, its length byte at offset 15.
LineKeys::LineKeys(const ListLayout &layout) : m_layout(&layout)
{
    const QList<ListColumn> &columns = layout.columns();
    for (qsizetype i = 0; i + 1 < columns.size(); ++i)
        m_fixed += columns.at(i).width;
    m_stride = m_fixed + 1 + qMin(255, layout.record().capacity(layout.fieldIndexes().constLast()));
}

void LineKeys::append(const RecordView &record)
{
    const size_t at = m_bytes.size();
    m_bytes.resize(at + size_t(m_stride));
    // Taken after the resize, which may move the storage. Bytes beyond the last column's text stay
    // zero, and less() doesn't reach them.
    char *out = m_bytes.data() + at;
    const QList<ListColumn> &columns = m_layout->columns();
    const QList<int> &fields = m_layout->fieldIndexes();
    const qsizetype last = columns.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const QByteArrayView text = columnBytes(record, fields.at(i), columns.at(i).width);
        out = std::copy_n(text.data(), text.size(), out);
        out = std::fill_n(out, columns.at(i).width - text.size(), ' ');
    }
    const QByteArrayView text = columnBytes(record, fields.at(last), ListColumn::kUnbounded);
    *out++ = char(text.size());
    std::copy_n(text.data(), text.size(), out);
    ++m_count;
}

qsizetype LineKeys::lineLength(qsizetype index) const
{
    // Without the cast, a length of 200 would read as -56 where char is signed.
    return m_layout->fixedLength() + static_cast<unsigned char>(key(index)[m_fixed]);
}

// The padded columns decide first, then the part of the last column both keys have, then its
// length. The length byte itself must stay out of the first comparison, or a shorter text would
// win over an alphabetically earlier one.
bool LineKeys::less(qsizetype a, qsizetype b) const
{
    const auto *ka = reinterpret_cast<const unsigned char *>(key(a));
    const auto *kb = reinterpret_cast<const unsigned char *>(key(b));
    if (const int fixed = compareFolded(ka, kb, m_fixed)) return fixed < 0;
    const qsizetype lengthA = ka[m_fixed];
    const qsizetype lengthB = kb[m_fixed];
    if (const int last = compareFolded(ka + m_fixed + 1, kb + m_fixed + 1, qMin(lengthA, lengthB))) return last < 0;
    return lengthA < lengthB;
}

// Sorts indexes and leaves the keys where they are: for keys "b", "a", "B" the result is 1, 0, 2.
std::vector<qsizetype> LineKeys::order() const
{
    std::vector<qsizetype> keys(static_cast<size_t>(m_count));
    std::iota(keys.begin(), keys.end(), qsizetype(0));
    std::stable_sort(keys.begin(), keys.end(), [this](qsizetype a, qsizetype b) { return less(a, b); });
    return keys;
}

} // namespace velmora
