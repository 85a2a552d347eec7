#pragma once

#include "records/Archive.h"
#include "records/RecordLayout.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <functional>

namespace velmora::bench {

// Best of a few runs, in milliseconds: the file is in the page cache after the first, and the
// machine may be shared.
inline double bestOf(const std::function<void()> &run, int runs = 5)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The floor every figure is compared with: the archive read through the engine, no field decoded.
inline qint64 readEveryRecord(const QString &path, const RecordLayout &layout)
{
    Archive archive(path, layout);
    qint64 seen = 0;
    archive.OpenArchive();
    archive.ReadAll([&](qint64, const RecordView &) {
        ++seen;
        return true;
    });
    archive.CloseArchive();
    return seen;
}

// One row of the figures: the time, its ratio to the raw read of the same run and, for the work that
// has one, whether it stays within the ratio it is meant to (`target` 0: none).
inline void printRow(const char *work, double ms, double rawMs, double target = 0)
{
    const double ratio = ms / rawMs;
    if (target > 0)
        std::printf("  %-52s %9.1f ms %7.2f x raw   (at most %.1f x: %s)\n", work, ms, ratio, target,
                    ratio <= target ? "met" : "MISSED");
    else
        std::printf("  %-52s %9.1f ms %7.2f x raw\n", work, ms, ratio);
}

} // namespace velmora::bench
