// What the change journal costs a save, and how quickly the history of one card is read from a
// long journal.
// Usage: bench_history [overwrites] [journal entries]   (default 10000 and 100000)
//
// A save flushes the journal entry and then the record to the disk, so its cost is mostly the
// disk's: the overwrites are timed in a folder on the disk (/tmp) and again in memory (/dev/shm,
// where a flush costs nothing), each against the same overwrites made without a journal.
#include "BenchTiming.h"
#include "history/CardVersions.h"
#include "records/Archive.h"
#include "records/KnownFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;

namespace {
constexpr int kCards = 1000;
constexpr qint64 kWatchedCard = 7;

Record card(int version)
{
    Record r(shooterLayout());
    r.setText(u"Tiratore", QStringLiteral("Rossi Mario"));
    r.setText(u"Note", QStringLiteral("versione %1").arg(version));
    r.setText(u"Cel", QStringLiteral("333%1").arg(version % 10000000, 7, 10, QLatin1Char('0')));
    return r;
}

bool seed(const QString &path)
{
    QByteArray bytes;
    for (int i = 0; i < kCards; ++i)
        bytes += card(i).bytes();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `count` saves as the card screens make them: open for writing, overwrite, close.
double journalledSaves(const QString &path, int count, qint64 (*positionOf)(int))
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        Archive archive(path, shooterLayout());
        if (!archive.OpenArchive(Archive::ForWriting) || !archive.WriteRecord(positionOf(i), card(i)) ||
            !archive.CloseArchive())
            return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

// The same saves as the engine made them before the journal: the lock, the record, its flush.
double plainSaves(const QString &path, int count, qint64 (*positionOf)(int))
{
    const qint64 size = shooterLayout().recordSize();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = card(i).bytes();
        OsFile file = OsFile::open(nativePath(path), OsFile::Access::ReadWriteCreate);
        if (!file.isOpen() || !file.lockAppends() ||
            !file.writeAt((positionOf(i) - 1) * size, bytes.constData(), size) || !file.flush() || !file.close())
            return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

qint64 spread(int i)
{
    return 1 + i % kCards;
}
// Every hundredth save is of the watched card, the others of the rest.
qint64 watchedEveryHundred(int i)
{
    return i % 100 == 0 ? kWatchedCard : 1 + (i * 7919) % kCards;
}

void overwrites(const QString &where, const QString &base, int count)
{
    QTemporaryDir dir(base + QStringLiteral("/bench_history_XXXXXX"));
    const QString withJournal = dir.filePath(QStringLiteral("Archivio_Tiratori.pro"));
    const QString plain = dir.filePath(QStringLiteral("senza_storico/Archivio_Tiratori.pro"));
    if (!dir.isValid() || !QDir().mkpath(QFileInfo(plain).path()) || !seed(withJournal) || !seed(plain)) {
        std::fprintf(stderr, "cannot write in %s\n", qPrintable(base));
        return;
    }
    const double without = plainSaves(plain, count, spread);
    const double with = journalledSaves(withJournal, count, spread);
    std::printf("%d overwrites, %s:\n", count, qPrintable(where));
    std::printf("  without journal: %9.1f ms  (%.3f ms a save)\n", without, without / count);
    std::printf("  with journal:    %9.1f ms  (%.3f ms a save)  ratio %.2f; journal %.1f MB\n", with, with / count,
                with / without, QFileInfo(journalPath(withJournal)).size() / 1e6);
}

void versionsOfOneCard(int entries)
{
    // In memory: the flushes of building the journal would take minutes on the disk and measure
    // nothing that the reading depends on.
    QTemporaryDir dir(QStringLiteral("/dev/shm/bench_history_XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Archivio_Tiratori.pro"));
    if (!dir.isValid() || !seed(path)) {
        std::fprintf(stderr, "cannot write in /dev/shm\n");
        return;
    }
    QElapsedTimer made;
    made.start();
    if (journalledSaves(path, entries, watchedEveryHundred) < 0) {
        std::fprintf(stderr, "cannot build the journal\n");
        return;
    }
    const QString journal = journalPath(path);
    const double megabytes = QFileInfo(journal).size() / 1e6;
    std::printf("journal of %d entries, %.1f MB (made in %.1f s)\n", entries, megabytes, made.nsecsElapsed() / 1e9);

    const double raw = bench::bestOf([&] {
        QFile file(journal);
        if (file.open(QIODevice::ReadOnly)) (void)file.readAll();
    });
    qsizetype versions = 0;
    const double read = bench::bestOf(
        [&] { versions = history::readCardHistory(path, shooterLayout(), kWatchedCard).versions.size(); });
    std::printf("  raw read of the journal:         %8.1f ms\n", raw);
    std::printf("  versions of one card (%lld):    %8.1f ms  ratio %.2f\n", static_cast<long long>(versions), read,
                read / raw);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 10000;
    const int entries = args.size() > 2 ? args.at(2).toInt() : 100000;
    overwrites(QStringLiteral("on the disk (/tmp)"), QStringLiteral("/tmp"), count);
    overwrites(QStringLiteral("in memory (/dev/shm)"), QStringLiteral("/dev/shm"), count);
    versionsOfOneCard(entries);
    return 0;
}
