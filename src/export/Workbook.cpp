#include "export/Workbook.h"

#include "export/ExportTable.h"
#include "platform/Clock.h"
#include "records/Amount.h"
#include "records/Dates.h"
#include "records/Win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <filesystem>
#include <system_error>

namespace velmora {
namespace {
// Excel's 1900 date system starts there: an earlier date has no date cell.
constexpr int kFirstDateYear = 1900;

// What the writer is handed before it takes it: a few hundred kilobytes of cells at a time.
constexpr qsizetype kSendAt = 256 * 1024;

QString &writerProgram()
{
    static QString program;
    return program;
}

// libxlsxwriter writes each worksheet into a scratch file without checking those writes, so a disk
// that fills up would leave rows missing or cut in a workbook reported as written. The file is
// read back before it replaces anything: every entry whole by its checksum, and each worksheet
// with exactly the rows written into it, the last one closed.
bool isWholeWorkbook(const QString &path, const QList<int> &rowsPerSheet)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) return false;
    static const QByteArray sheetPrefix("xl/worksheets/sheet");
    int sheets = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QByteArray name = zip.getCurrentFileName().toUtf8();
        const bool sheet = name.startsWith(sheetPrefix) && name.endsWith(".xml");
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) return false;
        QByteArray window; // the end of what was read, enough for a row tag across two reads
        qint64 rows = 0;
        std::vector<char> buffer(256 * 1024);
        for (qint64 got; (got = entry.read(buffer.data(), qint64(buffer.size()))) != 0;) {
            if (got < 0) return false;
            if (!sheet) continue;
            const qsizetype carried = window.size();
            window.append(buffer.data(), got);
            rows += window.count("<row ") - QByteArrayView(window).first(carried).count("<row ");
            window = window.right(64 * 1024);
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK) return false;
        if (!sheet) continue;
        ++sheets;
        bool numbered = false;
        const int index = name.sliced(sheetPrefix.size(), name.size() - sheetPrefix.size() - 4).toInt(&numbered) - 1;
        if (!numbered || index < 0 || index >= rowsPerSheet.size() || rows != rowsPerSheet.at(index)) return false;
        const qsizetype end = window.lastIndexOf("</sheetData>");
        if (end < 0 || !QByteArrayView(window).first(end).endsWith(rows > 0 ? "</row>" : "<sheetData>")) return false;
    }
    return zip.getZipError() == UNZ_OK && sheets == rowsPerSheet.size();
}
} // namespace

QByteArray workbookText(const QString &text)
{
    if (!text.contains(QStringLiteral("_x"), Qt::CaseInsensitive)) return text.toUtf8();
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    return QString(text).replace(escape, QStringLiteral("_x005F_\\1")).toUtf8();
}

void Workbook::setWriterProgram(const QString &path)
{
    writerProgram() = path;
}

Workbook::Workbook(const QString &path) : m_path(path), m_currentYear(Clock::today().year())
{
    const QFileInfo target(path);
    m_temporary = std::make_unique<QTemporaryFile>(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!m_temporary->open()) return;
    // The name is kept (and removed with the object); the writer writes the file by name.
    m_temporary->close();
    QString program = writerProgram();
    if (program.isEmpty()) program = QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-xlsx");
    m_writer = std::make_unique<QProcess>();
    m_writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_writer->setStandardOutputFile(QProcess::nullDevice());
    m_writer->start(program, {});
    m_ok = m_writer->waitForStarted(30000);
    putText(QDir::toNativeSeparators(m_temporary->fileName()).toUtf8());
    putText(QDir::toNativeSeparators(target.absolutePath()).toUtf8());
}

Workbook::~Workbook()
{
    // Without the end mark the writer writes nothing; the temporary file then removes its name.
    if (m_writer && m_writer->state() != QProcess::NotRunning) {
        m_writer->closeWriteChannel();
        if (!m_writer->waitForFinished(30000)) m_writer->kill();
        m_writer->waitForFinished(30000);
    }
}

template <class T> void Workbook::put(const T &value)
{
    m_pending.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void Workbook::putText(const QByteArray &utf8)
{
    put(quint32(utf8.size()));
    m_pending.append(utf8);
}

void Workbook::send(bool all)
{
    if (!m_ok || (!all && m_pending.size() < kSendAt)) return;
    if (m_writer->write(m_pending) != m_pending.size()) m_ok = false;
    m_pending.clear();
    // Waits for the writer to take it: a register of any size never piles up here.
    while (m_ok && m_writer->bytesToWrite() > 0)
        if (!m_writer->waitForBytesWritten(-1)) m_ok = false;
}

bool Workbook::addSheet(const QString &name, const QList<WorkbookColumn> &columns)
{
    if (!m_ok) return false;
    m_pending.append('S');
    putText(name.toUtf8());
    put(quint32(columns.size()));
    for (const WorkbookColumn &column : columns) {
        put(column.width);
        putText(workbookText(column.header));
    }
    m_rowsPerSheet.append(columns.isEmpty() ? 0 : 1);
    m_lastCellRow = 0;
    m_hasSheet = true;
    send(false);
    return m_ok;
}

void Workbook::noteCell(int row)
{
    if (row == m_lastCellRow) return;
    m_lastCellRow = row;
    ++m_rowsPerSheet.last();
}

void Workbook::cell(char kind, int row, int column)
{
    noteCell(row);
    m_pending.append(kind);
    put(quint32(row));
    put(quint32(column));
}

void Workbook::text(int row, int column, const QString &text)
{
    if (!m_hasSheet || text.isEmpty()) return;
    // Always a string cell (worksheet_write_string): never a formula, whatever the text.
    cell('T', row, column);
    putText(workbookText(text));
    send(false);
}

void Workbook::date(int row, int column, const QDate &date)
{
    if (!m_hasSheet) return;
    cell('D', row, column);
    put(qint32(date.year()));
    put(qint32(date.month()));
    put(qint32(date.day()));
    send(false);
}

void Workbook::amount(int row, int column, double value)
{
    if (!m_hasSheet) return;
    cell('N', row, column);
    put(value);
    send(false);
}

void Workbook::stored(int row, int column, CellKind kind, QByteArrayView bytes)
{
    // A date is read from the bytes as they are; only what is written as text is decoded.
    if (kind == CellKind::Date) {
        if (const auto when = readStoredDateBytes(bytes, m_currentYear); when && when->year() >= kFirstDateYear) {
            date(row, column, *when);
            return;
        }
        kind = CellKind::Text;
    }
    typed(row, column, kind, decodeWin1252(bytes.data(), bytes.size()));
}

void Workbook::typed(int row, int column, CellKind kind, const QString &text)
{
    switch (kind) {
    case CellKind::Date:
        if (const auto when = readStoredDate(text, m_currentYear); when && when->year() >= kFirstDateYear) {
            date(row, column, *when);
            return;
        }
        break;
    case CellKind::Amount:
        if (const auto value = readAmount(text)) {
            amount(row, column, *value);
            return;
        }
        break;
    case CellKind::Text:
        break;
    }
    this->text(row, column, text);
}

bool Workbook::commit()
{
    if (!m_ok || !m_hasSheet) return false;
    m_pending.append('E');
    send(true);
    if (!m_ok) return false;
    m_writer->closeWriteChannel();
    const bool written =
        m_writer->waitForFinished(-1) && m_writer->exitStatus() == QProcess::NormalExit && m_writer->exitCode() == 0;
    if (!written || !isWholeWorkbook(m_temporary->fileName(), m_rowsPerSheet)) return false;
    // The temporary file was made for this program's eyes only; the workbook is for the office,
    // readable like the .xls beside it.
    if (!m_temporary->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                     QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return false;
    // A rename within one folder replaces the previous file in one step on POSIX and on Windows.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(m_temporary->fileName().toStdU16String()),
                            std::filesystem::path(m_path.toStdU16String()), error);
    if (error) return false;
    m_temporary->setAutoRemove(false);
    return true;
}

bool saveWorkbook(const QString &path, const ExportTable &table, const ProgressStep &progress)
{
    const ExportSheet &sheet = table.sheet();
    Workbook book(path);
    QList<WorkbookColumn> columns;
    for (const ExportColumn &column : sheet.columns)
        columns.append({QString::fromUtf8(column.header), column.exportWidth / 7.0});
    if (!book.addSheet(sheet.worksheet, columns)) return false;
    int row = 0;
    const WorkEnd rows = table.forEachRow(
        [&](const RecordView &record) {
            ++row;
            for (int column = 0; column < table.columnCount(); ++column)
                book.stored(row, column, sheet.columns[size_t(column)].kind, table.cellBytes(record, column));
            return book.ok();
        },
        progress);
    return rows == WorkEnd::Done && book.commit();
}

} // namespace velmora
