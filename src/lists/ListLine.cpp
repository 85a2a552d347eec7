#include "lists/ListLine.h"

#include "lists/FieldText.h"
#include "records/Text.h"

#include <algorithm>

namespace velmora {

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

QString PadCut(const QString &text, int width)
{
    return trimControl(text).leftJustified(width, QLatin1Char(' '), true);
}

QString BuildLine(const ListLayout &layout, const RecordView &record)
{
    // PadCut of every field, written straight into the line: a fill builds one line per record
    // of the archive and this keeps it at one allocation a line.
    const QList<ListColumn> &columns = layout.columns();
    const QList<int> &fields = layout.fieldIndexes();
    const qsizetype last = columns.size() - 1;
    const QByteArrayView lastText = trimControlBytes(record.rawBytes(fields.at(last)));
    QString line(layout.fixedLength() + lastText.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(line.data());
    for (qsizetype i = 0; i <= last; ++i) {
        const ListColumn &column = columns.at(i);
        std::copy_n(column.label.utf16(), column.label.size(), out);
        out += column.label.size();
        if (i == last) {
            decodeWin1252Into(lastText.data(), lastText.size(), out);
        } else {
            const QByteArrayView text = trimControlBytes(record.rawBytes(fields.at(i)));
            const qsizetype kept = qMin<qsizetype>(text.size(), column.width);
            decodeWin1252Into(text.data(), kept, out);
            std::fill(out + kept, out + column.width, u' ');
            out += column.width;
        }
    }
    return line;
}

namespace {
char16_t foldAZ(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
} // namespace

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
