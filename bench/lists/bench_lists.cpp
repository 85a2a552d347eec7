// Prints how long the list fill, the monthly count and the access summary take over a register of
// 100,000 cards, next to the time it takes just to read the file, and how long the list window and
// the summary window need to open on them. With --big (or VELMORA_BENCH_BIG=1) it also writes a
// register of 2,000,000 visits (about 4.4 GB) in the temporary folder and gives the time and the
// peak memory of a list over it, unsorted and sorted; the file is deleted afterwards.

#include "BenchTiming.h"
#include "lists/ListCatalogue.h"
#include "lists/ListFill.h"
#include "lists/RecordFilter.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Record.h"
#include "records/RecordLayout.h"
#include "statistics/AccessSummary.h"
#include "statistics/MonthCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#ifdef VELMORA_BENCH_VIEW
#include "kit/ListWindow.h"
#include "statistics/Riepilogo.h"

#include <QApplication>
#endif

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <numeric>

using namespace velmora;
using velmora::bench::bestOf;
using velmora::bench::printRow;
using velmora::bench::readEveryRecord;

namespace {

constexpr int kRecords = 100000;
constexpr int kBigRecords = 2000000;
// The big register is built and written this many cards at a time, so that its bytes never sit in
// memory whole.
constexpr int kBlock = 100000;

// Cards `first` to `first + count - 1` of the benchmark register, as stored bytes.
QByteArray registerBlock(int first, int count)
{
    static const char *const names[] = {"Rossi Mario",   "Bianchi Luca",  "Verdi Anna", "Esposito Gennaro",
                                        "Romano Giulia", "Colombo Marco", "Ricci Sara", "Marino Paolo"};
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * accessLayout().recordSize());
    Record record(accessLayout());
    for (int i = first; i < first + count; ++i) {
        const QDate day = QDate(2026, 1, 1).addDays(i / 300);
        record.setText(u"DataEnt", formatDate(day));
        record.setText(
            u"OraEnt",
            QStringLiteral("%1:%2").arg(8 + i % 10, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
        record.setText(u"NumScheda", QStringLiteral("%1/2026").arg(i + 1));
        record.setText(u"Tiratore", QString::fromLatin1(names[i % 8]) + QStringLiteral(" %1").arg(i));
        record.setText(u"Cel", QStringLiteral("333%1").arg(i, 7, 10, QLatin1Char('0')));
        record.setText(u"CodFisc", QStringLiteral("RSSMRA80A01H501U"));
        record.setText(u"Porto", QStringLiteral("Porto d'armi uso sportivo n. %1").arg(i));
        record.setText(u"Tessera", QStringLiteral("T-%1").arg(i % 5000));
        record.setText(u"FineTes", QStringLiteral("31/12/2026"));
        record.setText(u"Arma01", QStringLiteral("Beretta 92 cal. 9x21 matr. A%1").arg(i));
        record.setText(u"Colpi01", QStringLiteral("50"));
        if (i % 7 != 0) {
            record.setText(u"DataUsc", formatDate(day));
            record.setText(u"OraUsc", QStringLiteral("12:00"));
        } else {
            record.setText(u"DataUsc", QString());
            record.setText(u"OraUsc", QString());
        }
        record.setText(u"Importo", QStringLiteral("%1,50").arg(i % 40));
        record.setText(u"Pagato", i % 5 ? kYes : kNo);
        bytes.append(record.bytes());
    }
    return bytes;
}

// Appending card by card flushes each one; the file is written a block at a time instead.
bool writeRegister(const QString &path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (int first = 0; first < records; first += kBlock) {
        const QByteArray bytes = registerBlock(first, qMin(kBlock, records - first));
        if (file.write(bytes) != bytes.size()) return false;
    }
    return file.flush();
}

// The process's peak resident memory so far, in kilobytes.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr char kFillChild[] = "--fill-child";

// The list over the big register, no filter, read in a process of its own so that its peak memory
// is this list's and not what the rest of the benchmark left behind. getrusage's peak of a started
// process keeps the size of the one that started it (it carries across exec), so the list is read
// in a process forked from this small one. Prints the best time in milliseconds, the peak memory
// and the memory before the fill in kilobytes, and the line count.
int fillChild(const QString &kind, const QString &path)
{
    std::fflush(stdout);
    const pid_t reader = fork();
    if (reader < 0) return 1;
    if (reader > 0) {
        int status = 0;
        return waitpid(reader, &status, 0) == reader && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    const bool sorted = kind == QLatin1String("sorted");
    const long before = peakKilobytes();
    qsizetype lines = 0;
    const double ms = bestOf([&] { lines = readList(path, accessListLayout(), {}, sorted).lines->size(); }, 2);
    std::printf("%.1f %ld %ld %lld\n", ms, peakKilobytes(), before, static_cast<long long>(lines));
    std::fflush(stdout);
    _exit(lines == kBigRecords ? 0 : 1);
}

struct ChildFill
{
    double ms = -1;
    double peakMB = 0;
    double beforeMB = 0;
    long long lines = 0;
};

ChildFill runFillChild(const QString &kind, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFillChild), kind, path});
    ChildFill fill;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return fill;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4) return fill;
    fill.ms = figures.at(0).toDouble();
    fill.peakMB = figures.at(1).toDouble() / 1024;
    fill.beforeMB = figures.at(2).toDouble() / 1024;
    fill.lines = figures.at(3).toLongLong();
    return fill;
}

int bigRegister()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2026.vis"));
    const double bytes = double(kBigRecords) * accessLayout().recordSize();
    if (!dir.isValid() || QStorageInfo(dir.path()).bytesAvailable() < qint64(bytes) + (qint64(1) << 30)) {
        std::fprintf(stderr, "no room for the big register in %s\n", qPrintable(dir.path()));
        return 1;
    }
    QElapsedTimer made;
    made.start();
    if (!writeRegister(path, kBigRecords)) {
        std::fprintf(stderr, "cannot write the big register\n");
        return 1;
    }
    std::printf("\nregister of %d visits, %.2f GB (written in %.1f s)\n", kBigRecords, bytes / 1e9,
                made.nsecsElapsed() / 1e9);
    qint64 seen = 0;
    const double raw = bestOf([&] { seen = readEveryRecord(path, accessLayout()); }, 3);
    const ChildFill unsorted = runFillChild(QStringLiteral("unsorted"), path);
    const ChildFill sorted = runFillChild(QStringLiteral("sorted"), path);
    dir.remove();
    if (seen != kBigRecords || unsorted.ms < 0 || sorted.ms < 0) {
        std::fprintf(stderr, "the big register's list failed\n");
        return 1;
    }
    printRow("raw read of the file", raw, raw);
    printRow("list, no filter, unsorted", unsorted.ms, raw, 3);
    std::printf("  %-52s %9.0f MB (before the fill %.0f MB; at most 300 MB: %s)\n", "  peak memory", unsorted.peakMB,
                unsorted.beforeMB, unsorted.peakMB <= 300 ? "met" : "MISSED");
    printRow("list, no filter, sorted", sorted.ms, raw);
    std::printf("  %-52s %9.0f MB (before the fill %.0f MB)\n", "  peak memory", sorted.peakMB, sorted.beforeMB);
    return 0;
}

#ifdef VELMORA_BENCH_VIEW
// A whole list window over the register, no filter: fill, model, first paint.
double openListWindow(const QString &path, qsizetype &shown)
{
    QElapsedTimer timer;
    timer.start();
    ListWindow window(nullptr, {.objectName = QStringLiteral("TfrmBench"),
                                .layout = &accessListLayout(),
                                .source = [path](QWidget *) { return path; },
                                .sorted = false,
                                .printTitle = [] { return QString(); }});
    window.show();
    window.grab();
    shown = window.lineCount();
    return timer.nsecsElapsed() / 1e6;
}

// The access summary's window on the whole year: fill, model, first paint.
double openSummaryWindow(qsizetype &shown)
{
    QElapsedTimer timer;
    timer.start();
    TfrmRiepilogo window(nullptr, {QStringLiteral("2026"), {QDate(2026, 1, 1), QDate(2026, 12, 31), QString()}});
    window.show();
    window.grab();
    shown = window.lineCount();
    return timer.nsecsElapsed() / 1e6;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], kFillChild) == 0)
        return fillChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bool big = (argc > 1 && qstrcmp(argv[1], "--big") == 0) || qEnvironmentVariableIntValue("VELMORA_BENCH_BIG");
#ifdef VELMORA_BENCH_VIEW
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    const QString path = ArchivePath(registerFileName(QStringLiteral("2026")).value_or(QString()));
    if (!dir.isValid() || !writeRegister(path, kRecords)) {
        std::fprintf(stderr, "cannot write the register\n");
        return 1;
    }

    unsigned sink = 0;
    const double raw = bestOf([&] { sink += unsigned(readEveryRecord(path, accessLayout())); });

    // What 100,000 lines of that length cost in memory alone: the floor of a list that builds them all.
    const double allocation = bestOf([&] {
        QStringList texts;
        texts.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            texts.append(QString(152, QLatin1Char(' ')));
        sink += unsigned(texts.size());
    });

    qsizetype lines = 0;
    const double noFilter = bestOf([&] { lines = readList(path, accessListLayout(), {}, false).lines->size(); });
    const qsizetype all = lines;
    const double everyLine = bestOf([&] { lines = fillList(path, accessListLayout(), {}, false).lines.size(); });
    const double sortedFill = bestOf([&] { lines = readList(path, accessListLayout(), {}, true).lines->size(); });
    const double dayList =
        bestOf([&] { lines = readList(path, accessListLayout(), notGoneOut(), false).lines->size(); });
    const qsizetype notOut = lines;
    SearchFilters search(accessLayout());
    search.add(QStringLiteral("Tiratore"), QStringLiteral("rossi"));
    const double oneFilter =
        bestOf([&] { lines = readList(path, accessListLayout(), search.filter(), true).lines->size(); });
    const qsizetype found = lines;
    int counted = 0;
    const double monthCount = bestOf([&] {
        const MonthCounts counts = countMonths(path, QStringLiteral("2026"));
        counted = std::accumulate(counts.months.begin(), counts.months.end(), 0);
    });
    const SummaryRequest wholeYear{QDate(2026, 1, 1), QDate(2026, 12, 31), QString()};
    const double summaryRead = bestOf([&] {
        const SummaryFilter summary(wholeYear);
        lines = readList(path, accessListLayout(), summary.filter(), false).lines->size();
    });
    const qsizetype summaryAll = lines;
    const double summaryBuilt = bestOf([&] { lines = fillSummary(path, wholeYear).lines.size(); });
    const double oneShooter = bestOf([&] {
        const SummaryFilter summary({QDate(2026, 3, 1), QDate(2026, 9, 30), QStringLiteral("rossi")});
        lines = readList(path, accessListLayout(), summary.filter(), false).lines->size();
    });

    char row[96];
    std::printf("register of %d cards, %.1f MB; best of 5 runs\n", kRecords,
                double(kRecords) * accessLayout().recordSize() / 1e6);
    printRow("raw read of the file", raw, raw);
    printRow("allocating 100,000 line strings alone", allocation, raw);
    std::snprintf(row, sizeof row, "list fill, no filter (%lld lines)", static_cast<long long>(all));
    printRow(row, noFilter, raw);
    printRow("  the same with every line built", everyLine, raw);
    printRow("list fill, no filter, sorted", sortedFill, raw);
    std::snprintf(row, sizeof row, "list fill, not gone out (%lld lines)", static_cast<long long>(notOut));
    printRow(row, dayList, raw);
    std::snprintf(row, sizeof row, "list fill, one search filter (%lld lines)", static_cast<long long>(found));
    printRow(row, oneFilter, raw, 1.5);
    std::snprintf(row, sizeof row, "monthly count (%d entries)", counted);
    printRow(row, monthCount, raw);
    std::snprintf(row, sizeof row, "summary of a whole year, read (%lld lines)", static_cast<long long>(summaryAll));
    printRow(row, summaryRead, raw);
    printRow("  the same with every line built", summaryBuilt, raw);
    std::snprintf(row, sizeof row, "summary, one shooter (%lld lines)", static_cast<long long>(lines));
    printRow(row, oneShooter, raw);
#ifdef VELMORA_BENCH_VIEW
    double window = 1e9;
    double summaryWindow = 1e9;
    qsizetype windowLines = 0;
    qsizetype summaryLines = 0;
    for (int i = 0; i < 3; ++i) {
        window = qMin(window, openListWindow(path, windowLines));
        summaryWindow = qMin(summaryWindow, openSummaryWindow(summaryLines));
    }
    std::snprintf(row, sizeof row, "list window opened (%lld lines)", static_cast<long long>(windowLines));
    printRow(row, window, raw, 3);
    std::snprintf(row, sizeof row, "summary window opened, whole year (%lld lines)",
                  static_cast<long long>(summaryLines));
    printRow(row, summaryWindow, raw, 3);
#endif
    if (big && bigRegister() != 0) return 1;
    return sink == 0 ? 1 : 0;
}
