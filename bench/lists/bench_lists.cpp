// Prints how long the list fill, the monthly count and the access summary take over a register of
// 100,000 cards, next to the time it takes just to read the file, and how long the list view
// needs to take and show the lines.

#include "BenchTiming.h"
#include "lists/ListCatalogue.h"
#include "lists/ListFill.h"
#include "lists/RecordFilter.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/Record.h"
#include "records/RecordLayout.h"
#include "statistics/AccessSummary.h"
#include "statistics/MonthCount.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#ifdef VELMORA_BENCH_VIEW
#include "kit/ListWindow.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#endif

#include <cstdio>
#include <functional>
#include <numeric>

using namespace velmora;
using velmora::bench::bestOf;
using velmora::bench::readEveryRecord;

namespace {

constexpr int kRecords = 100000;

bool writeRegister(const QString &path)
{
    static const char *const names[] = {"Rossi Mario",   "Bianchi Luca",  "Verdi Anna", "Esposito Gennaro",
                                        "Romano Giulia", "Colombo Marco", "Ricci Sara", "Marino Paolo"};
    Archive archive(path, accessLayout());
    if (!archive.OpenArchive()) return false;
    // Appending card by card flushes each one; build the file in one go instead.
    QByteArray bytes;
    bytes.reserve(qsizetype(kRecords) * accessLayout().recordSize());
    Record record(accessLayout());
    for (int i = 0; i < kRecords; ++i) {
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
    QFile file(path);
    return archive.CloseArchive() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

#ifdef VELMORA_BENCH_VIEW
// The lines into a string model and a list view like the list window's, shown and painted once.
double showInView(const QStringList &lines)
{
    QElapsedTimer timer;
    timer.start();
    QListView view;
    view.setUniformItemSizes(true);
    QStringListModel model;
    model.setStringList(lines);
    view.setModel(&model);
    view.resize(801, 273);
    view.show();
    view.grab(); // one full paint
    return timer.nsecsElapsed() / 1e6;
}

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
#endif

int main(int argc, char **argv)
{
#ifdef VELMORA_BENCH_VIEW
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2026.vis"));
    if (!dir.isValid() || !writeRegister(path)) {
        std::fprintf(stderr, "cannot write the register\n");
        return 1;
    }

    unsigned sink = 0;
    const double raw = bestOf([&] { sink += unsigned(readEveryRecord(path, accessLayout())); });

    // What 100,000 lines of that length cost in memory alone, as a floor for the fill.
    const double allocation = bestOf([&] {
        QStringList texts;
        texts.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            texts.append(QString(152, QLatin1Char(' ')));
        sink += unsigned(texts.size());
    });

    qsizetype lines = 0;
    const double noFilter = bestOf([&] { lines = fillList(path, accessListLayout(), {}, false).lines.size(); });
    const qsizetype all = lines;
    const double sortedFill = bestOf([&] { lines = fillList(path, accessListLayout(), {}, true).lines.size(); });
    const double dayList =
        bestOf([&] { lines = fillList(path, accessListLayout(), notGoneOut(), false).lines.size(); });
    const qsizetype notOut = lines;
    SearchFilters search(accessLayout());
    search.add(QStringLiteral("Tiratore"), QStringLiteral("rossi"));
    const double oneFilter =
        bestOf([&] { lines = fillList(path, accessListLayout(), search.filter(), true).lines.size(); });

    std::printf("register of %d cards, %.1f MB\n", kRecords, double(kRecords) * accessLayout().recordSize() / 1e6);
    std::printf("raw read of the file              %8.1f ms\n", raw);
    std::printf("allocating 100,000 lines alone    %8.1f ms\n", allocation);
    std::printf("fill, no filter (%lld lines)      %8.1f ms  (%.2f x raw)\n", (long long)all, noFilter, noFilter / raw);
    std::printf("fill, no filter, sorted           %8.1f ms  (%.2f x raw)\n", sortedFill, sortedFill / raw);
    std::printf("fill, not gone out (%lld lines)   %8.1f ms  (%.2f x raw)\n", (long long)notOut, dayList,
                dayList / raw);
    std::printf("fill, one search filter (%lld lines) %5.1f ms  (%.2f x raw)\n", (long long)lines, oneFilter,
                oneFilter / raw);
    int counted = 0;
    const double monthCount = bestOf([&] {
        const MonthCounts counts = countMonths(path, QStringLiteral("2026"));
        counted = std::accumulate(counts.months.begin(), counts.months.end(), 0);
    });
    const double wholeYear = bestOf([&] {
        lines = fillSummary(path, {QDate(2026, 1, 1), QDate(2026, 12, 31), QString()}).lines.size();
    });
    const qsizetype summaryAll = lines;
    const double oneShooter = bestOf([&] {
        lines = fillSummary(path, {QDate(2026, 3, 1), QDate(2026, 9, 30), QStringLiteral("rossi")}).lines.size();
    });
    std::printf("monthly count (%d entries)         %8.1f ms  (%.2f x raw)\n", counted, monthCount, monthCount / raw);
    std::printf("summary, whole year (%lld lines)  %8.1f ms  (%.2f x raw)\n", (long long)summaryAll, wholeYear,
                wholeYear / raw);
    std::printf("summary, one shooter (%lld lines)  %8.1f ms  (%.2f x raw)\n", (long long)lines, oneShooter,
                oneShooter / raw);
#ifdef VELMORA_BENCH_VIEW
    const QStringList all100k = fillList(path, accessListLayout(), {}, false).lines;
    double view = 1e9;
    double window = 1e9;
    qsizetype windowLines = 0;
    for (int i = 0; i < 3; ++i) {
        view = qMin(view, showInView(all100k));
        window = qMin(window, openListWindow(path, windowLines));
    }
    std::printf("%lld lines into model + view, shown  %6.1f ms\n", (long long)all100k.size(), view);
    std::printf("list window opened (%lld lines)    %8.1f ms  (fill, model, first paint)\n", (long long)windowLines,
                window);
#endif
    return sink == 0 ? 1 : 0;
}
