// Prints how long finding one shooter's visits takes over ten yearly registers of 100,000 visits
// each (the personal data's one pass per file), next to a raw read of the same ten files.
// Usage: bench_personaldata [records per register]   (default 100000, about 2.2 GB in a temporary folder)
#include "BenchTiming.h"
#include "DemoRecords.h"
#include "records/Archive.h"
#include "shooters/PersonalData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;
using velmora::bench::bestOf;
using velmora::bench::printRow;
using velmora::bench::readEveryRecord;

namespace {
constexpr int kRegisters = 10;
constexpr int kRuns = 3;
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    QStringList paths;
    for (int year = 2017; year < 2017 + kRegisters; ++year) {
        paths << dir.filePath(QStringLiteral("%1.vis").arg(year));
        if (!dir.isValid() || records <= 0 || !demo::writeRegister(paths.last(), records)) {
            std::fprintf(stderr, "cannot write the registers\n");
            return 1;
        }
    }
    // The shooter of the first visit: a regular, with visits all through the year.
    Archive first(paths.first(), accessLayout());
    Record visit(accessLayout());
    if (!first.OpenArchive() || !first.ReadRecord(1, visit) || !first.CloseArchive()) return 1;
    const QString code = visit.text(u"CodFisc");
    const QString name = visit.text(u"Tiratore");

    qint64 seen = 0;
    const double raw = bestOf(
        [&] {
            seen = 0;
            for (const QString &path : paths)
                seen += readEveryRecord(path, accessLayout());
        },
        kRuns);
    qsizetype matched = 0, namesakes = 0;
    bool ok = true;
    const double collect = bestOf(
        [&] {
            QList<VisitEntry> byCode, byName;
            for (const QString &path : paths)
                ok = findVisits(path, code, name, byCode, byName) && ok;
            matched = byCode.size();
            namesakes = byName.size();
        },
        kRuns);
    std::printf("%d registers, %lld visits (%.0f MB), best of %d runs; %lld visits found by codice fiscale, %lld "
                "namesakes%s\n",
                kRegisters, seen, double(seen) * accessLayout().recordSize() / 1e6, kRuns, qint64(matched),
                qint64(namesakes), ok ? "" : ", FAILED");
    printRow("raw read of the ten registers (ReadAll)", raw, raw);
    printRow("personal data: the visits of one shooter", collect, raw, 1.5);
    return ok && matched > 0 ? 0 : 1;
}
