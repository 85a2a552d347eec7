// Prints how long a backup of a large program folder takes (50,000 shooters, 20,000 weapons,
// 100,000 visits, 5,000 photos of 50 KB), how long its check by reading back takes, and how long
// a restore of it takes, each against a plain copy of the same folder, all measured in this one
// run: the backup runs while the operator waits to go home, and with its check should cost no
// more than twice a copy.
//
//     bench_backup [folder for the temporary files]

#include "backup/MakeBackup.h"
#include "backup/Restore.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/Record.h"
#include "records/RecordLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace velmora;

namespace {
constexpr int kShooters = 50000;
constexpr int kWeapons = 20000;
constexpr int kVisits = 100000;
constexpr int kPhotos = 5000;
constexpr int kPhotoSize = 50 * 1024;

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeArchive(const QString &path, const RecordLayout &layout, int count,
                  const std::function<void(Record &, int)> &fill)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * layout.recordSize());
    Record record(layout);
    for (int i = 0; i < count; ++i) {
        fill(record, i);
        bytes.append(record.bytes());
    }
    return writeWhole(path, bytes);
}

bool makeFolder(const QString &folder)
{
    const QDir dir(folder);
    const QDate today(2026, 12, 15);
    bool ok =
        dir.mkpath(QStringLiteral("Anagrafica")) && dir.mkpath(QStringLiteral("Storico")) &&
        writeArchive(dir.filePath(kShooterArchive), shooterLayout(), kShooters,
                     [&](Record &r, int i) {
                         r.setText(u"Tiratore", QStringLiteral("Tiratore %1").arg(i));
                         r.setText(u"CodFisc", QStringLiteral("RSSMRA80A01H%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
                         r.setText(u"Tessera", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                         r.setText(u"FineTes", formatDate(today.addDays(i % 730 - 365)));
                     }) &&
        writeArchive(dir.filePath(kWeaponArchive), weaponLayout(), kWeapons,
                     [](Record &r, int i) { r.setText(0, QStringLiteral("Arma %1").arg(i)); }) &&
        writeArchive(dir.filePath(QStringLiteral("2026.vis")), accessLayout(), kVisits, [&](Record &r, int i) {
            r.setText(u"DataEnt", formatDate(QDate(2026, 1, 1).addDays(i % 365)));
            r.setText(u"Tiratore", QStringLiteral("Tiratore %1").arg(i % kShooters));
        });
    // Photos are JPEG, already compressed: random bytes compress no better.
    QRandomGenerator random(7);
    QByteArray photo(kPhotoSize, Qt::Uninitialized);
    for (int i = 1; ok && i <= kPhotos; ++i) {
        random.fillRange(reinterpret_cast<quint32 *>(photo.data()), photo.size() / 4);
        ok = writeWhole(dir.filePath(QStringLiteral("Anagrafica/%1.jpg").arg(i)), photo);
    }
    return ok;
}

qint64 plainCopy(const QString &from, const QString &to)
{
    qint64 bytes = 0;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target)) return -1;
        bytes += QFileInfo(source).size();
    }
    return bytes;
}

double processorSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const auto toSeconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// One work's wall-clock time, which on a shared machine also counts the waits for a busy disk and
// processor, and its processor time, which counts this program's own work only.
struct Spent
{
    double wall = 0;
    double processor = 0;
};

class Stopwatch
{
public:
    void start()
    {
        m_timer.start();
        m_processor = processorSeconds();
    }
    Spent spent() const { return {m_timer.nsecsElapsed() / 1e9, processorSeconds() - m_processor}; }

private:
    QElapsedTimer m_timer;
    double m_processor = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir program(QDir(base).filePath(QStringLiteral("velmora_bench_XXXXXX")));
    QTemporaryDir copy(QDir(base).filePath(QStringLiteral("velmora_copy_XXXXXX")));
    QTemporaryDir backups(QDir(base).filePath(QStringLiteral("velmora_backups_XXXXXX")));
    if (!program.isValid() || !copy.isValid() || !backups.isValid() || !makeFolder(program.path())) {
        std::fprintf(stderr, "cannot lay out the program folder under %s\n", qPrintable(base));
        return 1;
    }

    Stopwatch timer;
    timer.start();
    const qint64 bytes = plainCopy(program.path(), copy.path());
    const Spent copySpent = timer.spent();
    if (bytes < 0) return 1;

    backup::BackupRequest request;
    request.programFolder = program.path();
    request.backupFolder = backups.path();
    request.created = QDateTime(QDate(2026, 12, 15), QTime(18, 32));
    timer.start();
    const backup::BackupResult made = backup::makeBackup(request);
    const Spent backupSpent = timer.spent();
    if (made.status != backup::BackupResult::Status::Done) {
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(made.reason));
        return 1;
    }
    timer.start();
    const backup::CheckResult check = backup::verifyBackup(made.path, backups.path());
    const Spent checkSpent = timer.spent();
    if (!check.ok) return 1;

    // The unpacking with its check, alone, into a folder of its own.
    QTemporaryDir unpacked(QDir(base).filePath(QStringLiteral("velmora_unpacked_XXXXXX")));
    timer.start();
    const backup::CheckResult extracted = backup::extractBackup(made.path, unpacked.path());
    const Spent extractSpent = timer.spent();
    if (!extracted.ok) return 1;
    unpacked.remove();

    // The whole restore over the program folder: unpack and check, the backup of the folder as it
    // is (with its own check), then the files put in place.
    backup::RestoreRequest restore;
    restore.programFolder = program.path();
    restore.backupFolder = backups.path();
    restore.zipPath = made.path;
    restore.now = request.created.addSecs(60);
    timer.start();
    const backup::RestoreResult restored = backup::restoreBackup(restore);
    const Spent restoreSpent = timer.spent();
    if (restored.status != backup::RestoreResult::Status::Done) {
        std::fprintf(stderr, "restore failed: %s\n", qPrintable(restored.reason));
        return 1;
    }

    constexpr double kTarget = 2.0;
    const double ratio = backupSpent.wall / copySpent.wall;
    std::printf("program folder: %d shooters, %d weapons, %d visits, %d photos of 50 KB: %.1f MB\n", kShooters,
                kWeapons, kVisits, kPhotos, bytes / 1e6);
    std::printf("%-46s %8s %8s %12s\n", "", "wall", "cpu", "wall/copy");
    const auto row = [&](const char *work, const Spent &spent) {
        std::printf("%-46s %7.2fs %7.2fs %11.2fx\n", work, spent.wall, spent.processor, spent.wall / copySpent.wall);
    };
    row("plain copy of the folder", copySpent);
    row("backup, its check included", backupSpent);
    row("check alone, reading the zip back", checkSpent);
    row("restore: unpacking and checking alone", extractSpent);
    row("restore: whole, with its backup made first", restoreSpent);
    std::printf("backup with its check: %.2fx the copy (at most %.1fx: %s); zip %.1f MB\n", ratio, kTarget,
                ratio <= kTarget ? "met" : "MISSED", QFileInfo(made.path).size() / 1e6);
    return 0;
}
