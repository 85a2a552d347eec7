// How much slower a full decode of a large register is than reading its bytes: every list,
// search, export and statistic reads the whole yearly file field by field.
// Usage: bench_archive [records]   (default 100000, about 220 MB in a temporary folder)
#include "BenchTiming.h"
#include "DemoRecords.h"
#include "records/Archive.h"
#include "records/KnownFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace velmora;

namespace {
constexpr int kRuns = 5; // the best of five: the machine is shared

// Sequential read() in big chunks, touching the bytes read.
double rawRead(const QString &path, quint64 *checksum)
{
    QElapsedTimer timer;
    timer.start();
    OsFile file = OsFile::open(nativePath(path), OsFile::Access::ReadOnly);
    const auto size = file.size();
    if (!size) return -1;
    std::vector<unsigned char> chunk(4 << 20);
    for (std::int64_t offset = 0; offset < *size; offset += std::int64_t(chunk.size())) {
        const std::int64_t n = qMin<std::int64_t>(std::int64_t(chunk.size()), *size - offset);
        if (!file.readAt(offset, chunk.data(), n)) return -1;
        for (std::int64_t i = 0; i < n; i += 64)
            *checksum += chunk[size_t(i)];
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// The same read with the page cache of this one file dropped first, so that it comes from the disk.
double coldRead(const QString &path, quint64 *checksum)
{
    const bool dropped = OsFile::open(nativePath(path), OsFile::Access::ReadOnly).dropCache();
    return dropped ? rawRead(path, checksum) : -1;
}

// Archive::ReadAll handing over every record; with `decode`, every field of every record is
// decoded as the lists read them.
double readAll(const QString &path, bool decode, qint64 *records, qint64 *characters)
{
    QElapsedTimer timer;
    timer.start();
    Archive archive(path, accessLayout());
    if (!archive.OpenArchive()) return -1;
    const int fields = decode ? accessLayout().fieldCount() : 0;
    *records = *characters = 0;
    const bool ok = archive.ReadAll([&](qint64, const RecordView &record) {
        for (int f = 0; f < fields; ++f)
            *characters += record.text(f).size();
        ++*records;
        return true;
    });
    return ok && archive.CloseArchive() ? double(timer.nsecsElapsed()) / 1e9 : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2026.vis"));
    QElapsedTimer timer;
    timer.start();
    if (records <= 0 || !dir.isValid() || !demo::writeRegister(path, records)) {
        std::fprintf(stderr, "cannot write the register in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const double megabytes = double(QFileInfo(path).size()) / 1e6;
    std::printf("register file:              %d records of %d bytes, %.1f MB (made in %.1f s)\n", records,
                accessLayout().recordSize(), megabytes, double(timer.elapsed()) / 1e3);

    quint64 checksum = 0;
    qint64 visited = 0, decoded = 0, characters = 0, unused = 0;
    const double cold = coldRead(path, &checksum);
    double raw = 1e9, walk = 1e9, decode = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        raw = qMin(raw, rawRead(path, &checksum));
        walk = qMin(walk, readAll(path, false, &visited, &unused));
        decode = qMin(decode, readAll(path, true, &decoded, &characters));
    }
    if (cold < 0 || raw < 0 || walk < 0 || decode < 0 || visited != records || decoded != records) {
        std::fprintf(stderr, "reading the register failed\n");
        return 1;
    }
    std::printf("raw read, from the disk:    %.3f s  (%.0f MB/s; the file's page cache dropped first)\n", cold,
                megabytes / cold);
    std::printf("raw read, page cache:       %.3f s  (%.0f MB/s)\n", raw, megabytes / raw);
    std::printf("ReadAll, no field decoded:  %.3f s  (%.0f MB/s)\n", walk, megabytes / walk);
    std::printf("ReadAll + text() of all:    %.3f s  (%.0f MB/s; %.0f records/s; %lld fields, %lld characters)\n",
                decode, megabytes / decode, records / decode,
                static_cast<long long>(records) * accessLayout().fieldCount(), static_cast<long long>(characters));
    std::printf("ratio decode / raw read:    %.2f  (against the read from the disk: %.2f)\n", decode / raw,
                decode / cold);
    velmora::bench::printRow("every field of every record decoded", decode * 1e3, raw * 1e3);
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(checksum));
    return 0;
}
