// Prints how long the register export takes over 100,000 cards: opening the export window (the
// file read into its grid, the grid shown and painted) and writing the spreadsheet file, each next
// to the time a raw read of the register takes.
// Usage: bench_export [records]   (default 100000, about 220 MB in a temporary folder)
#include "BenchTiming.h"
#include "DemoRecords.h"
#include "export/ExpVisite.h"
#include "export/ExportGridModel.h"
#include "export/SpreadsheetWriter.h"
#include "export/Workbook.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace velmora;
using velmora::bench::bestOf;
using velmora::bench::printRow;
using velmora::bench::readEveryRecord;

namespace {
constexpr int kRuns = 5; // bestOf's default: the best of five
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    Workbook::setWriterProgram(QStringLiteral(VELMORA_XLSX_WRITER));
    const QString path = dir.filePath(QStringLiteral("2026.vis"));
    if (!dir.isValid() || records <= 0 || !demo::writeRegister(path, records)) {
        std::fprintf(stderr, "cannot write the register\n");
        return 1;
    }

    qint64 seen = 0;
    const double raw = bestOf([&] { seen = readEveryRecord(path, accessLayout()); });

    const double table = bestOf([&] {
        ExportTable cells(accessSheet());
        cells.read(path);
    });

    // The export window as the register screen opens it, on the register's path.
    QWidget owner;
    int rows = 0;
    const double window = bestOf([&] {
        TfrmExpVisite export_(&owner, path);
        export_.show();
        export_.grab(); // one full paint of the grid
        rows = export_.findChild<QTableView *>(QStringLiteral("grdRecords"))->model()->rowCount();
    });

    TfrmExpVisite opened(&owner, path);
    opened.show();
    const auto *model =
        qobject_cast<const ExportGridModel *>(opened.findChild<QTableView *>(QStringLiteral("grdRecords"))->model());
    bool written = false;
    const double file = bestOf([&] { written = saveSpreadsheet(opened.outputPath(), model->table()); });
    const qint64 size = QFileInfo(opened.outputPath()).size();
    // The same contents handed to /dev/null: the file written less its copy into the page cache and
    // its flush to the disk, which it waits for before it takes the previous file's place.
    QFile discard(QStringLiteral("/dev/null"));
    bool formatted = discard.open(QIODevice::WriteOnly);
    const double contents = bestOf([&] { formatted = writeSpreadsheet(discard, model->table()) && formatted; });

    // The typed workbook beside it: every cell through libxlsxwriter, zipped, renamed into place.
    const QString workbook = dir.filePath(workbookFile(accessSheet()));
    bool workbookWritten = false;
    const double xlsx = bestOf([&] { workbookWritten = saveWorkbook(workbook, model->table()); });
    const qint64 workbookSize = QFileInfo(workbook).size();

    std::printf("register of %lld cards (%.0f MB), best of %d runs; %d grid rows, export file %.1f MB%s\n", seen,
                double(seen) * accessLayout().recordSize() / 1e6, kRuns, rows, size / 1e6, written ? "" : ", FAILED");
    printRow("raw read (ReadAll)", raw, raw);
    printRow("export: cells into the table", table, raw);
    printRow("export: window opened, grid painted", window, raw, 3);
    printRow("export: file written", file, raw, 6);
    printRow(formatted ? "  of which the contents alone (to /dev/null)" : "  contents to /dev/null FAILED", contents,
             raw);
    std::printf("  workbook %.1f MB%s\n", workbookSize / 1e6, workbookWritten ? "" : ", FAILED");
    printRow("export: .xlsx workbook written", xlsx, raw);
    return rows == records && written && workbookWritten ? 0 : 1;
}
