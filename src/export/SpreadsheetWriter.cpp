#include "export/SpreadsheetWriter.h"

#include "export/ExportTable.h"
#include "records/Win1252.h"

#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

constexpr char kHead[] = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                         "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                         "xmlns=\"http://www.w3.org/TR/REC-html40\">"
                         "<head>"
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                         "<!--[if gte mso 9]><xml>"
                         "<x:ExcelWorkbook>"
                         "<x:ExcelWorksheets>"
                         "<x:ExcelWorksheet>"
                         "<x:Name>";
constexpr char kWorksheetOptions[] = "</x:Name>"
                                     "<x:WorksheetOptions>"
                                     "<x:Selected/>"
                                     "<x:Panes>"
                                     "<x:Pane>"
                                     "<x:Number>1</x:Number>"
                                     "<x:ActiveRow>3</x:ActiveRow>"
                                     "</x:Pane>"
                                     "</x:Panes>"
                                     "<x:ProtectContents>False</x:ProtectContents>"
                                     "<x:ProtectObjects>False</x:ProtectObjects>"
                                     "<x:ProtectScenarios>False</x:ProtectScenarios>"
                                     "</x:WorksheetOptions>"
                                     "</x:ExcelWorksheet>"
                                     "</x:ExcelWorksheets>"
                                     "</x:ExcelWorkbook>"
                                     "</xml><![endif]-->"
                                     "</head>"
                                     "<body>"
                                     "<table x:str>"
                                     "<tr>";
constexpr char kHeaderCell[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
constexpr QByteArrayView kDataCell("<td style=\"text-align: left;\">");
// A cell the spreadsheet program would compute (see startsLikeAFormula), given the Text number
// format in the dialect of each: Excel reads mso-number-format, LibreOffice Calc reads sdnum
// (language;format language, 0 being the system's;format code). A text cell is shown as typed.
constexpr QByteArrayView kTextCell("<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">");
constexpr QByteArrayView kCellEnd("</td>");
constexpr QByteArrayView kRowStart("<tr>");
constexpr QByteArrayView kRowEnd("</tr>");
constexpr char kTail[] = "</table>"
                         "</body>"
                         "</html>";

// Hands `bytes` to `append` in runs, with & < > " replaced by their character references.
template <typename Append> void escapeInto(QByteArrayView bytes, Append &&append)
{
    qsizetype plain = 0; // start of the run not yet appended
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QByteArrayView reference;
        switch (bytes[i]) {
        case '&':
            reference = "&amp;";
            break;
        case '<':
            reference = "&lt;";
            break;
        case '>':
            reference = "&gt;";
            break;
        case '"':
            reference = "&quot;";
            break;
        default:
            continue;
        }
        append(bytes.sliced(plain, i - plain));
        append(reference);
        plain = i + 1;
    }
    append(bytes.sliced(plain));
}

// The longest character reference, for the room an escaped text may take.
constexpr qsizetype kLongestReference = 6;

// Gathers the pieces in a buffer and hands it to the file a few hundred kilobytes at a time:
// the file of a large register runs to a hundred megabytes and is never held whole. A register
// row is some fifty pieces, so a piece is a copy into room made beforehand, without the checks
// and growth of a QByteArray append.
class PieceWriter
{
public:
    explicit PieceWriter(QFileDevice &file) : m_file(file), m_buffer(kFlushAt + 4096) {}

    void piece(QByteArrayView bytes)
    {
        makeRoom(bytes.size());
        m_used = std::copy_n(bytes.data(), bytes.size(), m_buffer.data() + m_used) - m_buffer.data();
    }
    void escaped(QByteArrayView bytes)
    {
        makeRoom(bytes.size() * kLongestReference);
        char *out = m_buffer.data() + m_used;
        escapeInto(bytes, [&out](QByteArrayView run) { out = std::copy_n(run.data(), run.size(), out); });
        m_used = out - m_buffer.data();
    }
    void text(const QString &text) { escaped(encodeWin1252(text)); }
    // False once a write has failed: there is no point in going on.
    bool flushIfFull()
    {
        if (m_used >= kFlushAt) flush();
        return m_ok;
    }
    bool finish()
    {
        flush();
        return m_ok && m_file.flush();
    }

private:
    void makeRoom(qsizetype bytes)
    {
        if (m_used + bytes <= qsizetype(m_buffer.size())) return;
        flush();
        if (bytes > qsizetype(m_buffer.size())) m_buffer.resize(size_t(bytes));
    }
    void flush()
    {
        if (m_ok && m_used > 0) m_ok = m_file.write(m_buffer.data(), m_used) == m_used;
        m_used = 0;
    }

    static constexpr qsizetype kFlushAt = 256 * 1024;
    QFileDevice &m_file;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
    bool m_ok = true;
};

} // namespace

bool startsLikeAFormula(QByteArrayView bytes)
{
    if (bytes.isEmpty()) return false;
    switch (bytes.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
        return true;
    default:
        return false;
    }
}

QString exportFailureMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

void appendEscaped(QByteArray &out, QByteArrayView bytes)
{
    escapeInto(bytes, [&out](QByteArrayView run) { out.append(run); });
}

bool writeSpreadsheet(QFileDevice &file, const ExportTable &table, const ProgressStep &progress)
{
    const ExportSheet &sheet = table.sheet();
    PieceWriter out(file);
    out.piece(kHead);
    out.text(sheet.worksheet);
    out.piece(kWorksheetOptions);
    for (const ExportColumn &column : sheet.columns) {
        out.piece(kHeaderCell);
        out.piece(QByteArray::number(column.exportWidth));
        out.piece(">");
        out.text(QString::fromUtf8(column.header));
        out.piece(kCellEnd);
    }
    out.piece(kRowEnd);
    const WorkEnd rows = table.forEachRow(
        [&](const RecordView &record) {
            out.piece(kRowStart);
            for (int column = 0; column < table.columnCount(); ++column) {
                const QByteArrayView cell = table.cellBytes(record, column);
                out.piece(startsLikeAFormula(cell) ? kTextCell : kDataCell);
                out.escaped(cell);
                out.piece(kCellEnd);
            }
            out.piece(kRowEnd);
            return out.flushIfFull();
        },
        progress);
    out.piece(kTail);
    return out.finish() && rows == WorkEnd::Done;
}

bool saveSpreadsheet(const QString &path, const ExportTable &table, const ProgressStep &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!writeSpreadsheet(file, table, progress)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace velmora
