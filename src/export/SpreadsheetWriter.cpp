#include "export/SpreadsheetWriter.h"

#include "export/ExportTable.h"
#include "records/Win1252.h"

#include <QSaveFile>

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
constexpr char kDataCell[] = "<td style=\"text-align: left;\">";
// A cell the spreadsheet program would compute (see startsLikeAFormula), given the Text number
// format in the dialect of each: Excel reads mso-number-format, LibreOffice Calc reads sdnum
// (language;format language, 0 being the system's;format code). A text cell is shown as typed.
constexpr char kTextCell[] = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
constexpr char kCellEnd[] = "</td>";
constexpr char kRowStart[] = "<tr>";
constexpr char kRowEnd[] = "</tr>";
constexpr char kTail[] = "</table>"
                         "</body>"
                         "</html>";

// Gathers the pieces in a buffer and hands it to the file a few hundred kilobytes at a time:
// the file of a large register runs to tens of megabytes and is never held whole.
class PieceWriter
{
public:
    explicit PieceWriter(QFileDevice &file) : m_file(file) { m_buffer.reserve(kFlushAt + 4096); }

    QByteArray &buffer() { return m_buffer; }
    void piece(QByteArrayView bytes) { m_buffer.append(bytes); }
    void text(const QString &text) { appendEscaped(m_buffer, encodeWin1252(text)); }
    // False once a write has failed: there is no point in going on.
    bool flushIfFull()
    {
        if (m_buffer.size() >= kFlushAt) flush();
        return m_ok;
    }
    bool finish()
    {
        flush();
        return m_ok && m_file.flush();
    }

private:
    void flush()
    {
        if (m_ok && !m_buffer.isEmpty()) m_ok = m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
    }

    static constexpr qsizetype kFlushAt = 256 * 1024;
    QFileDevice &m_file;
    QByteArray m_buffer;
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
    qsizetype plain = 0; // start of the run not yet appended
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char *reference = nullptr;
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
        out.append(bytes.sliced(plain, i - plain));
        out.append(reference);
        plain = i + 1;
    }
    out.append(bytes.sliced(plain));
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
                appendEscaped(out.buffer(), cell);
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
