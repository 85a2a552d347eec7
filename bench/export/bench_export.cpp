// Prints how long the register export takes over 100,000 cards: opening the export window (the
// file read into its grid, the grid shown and painted) and writing the spreadsheet file, each next
// to the time a raw read of the register takes.
// Usage: bench_export [records]   (default 100000, about 220 MB in a temporary folder)
#include "BenchTiming.h"
#include "DemoRecords.h"
#include "export/ExpVisite.h"
#include "export/ExportGridModel.h"
#include "export/SpreadsheetWriter.h"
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

    std::printf("register of %lld cards (%.0f MB), best of %d runs\n", seen,
                double(seen) * accessLayout().recordSize() / 1e6, kRuns);
    std::printf("  raw read (ReadAll)                 %8.1f ms\n", raw);
    std::printf("  cells read into the export table   %8.1f ms  (%.1f x the raw read)\n", table, table / raw);
    std::printf("  export window open, grid painted   %8.1f ms  (%.1f x the raw read, %d rows)\n", window, window / raw,
                rows);
    std::printf("  spreadsheet file written           %8.1f ms  (%.1f x the raw read, %.1f MB%s)\n", file, file / raw,
                size / 1e6, written ? "" : ", FAILED");
    return rows == records && written ? 0 : 1;
}
