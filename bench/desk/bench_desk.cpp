// Prints how long the start menu's day line takes to count over 50,000 shooters and 100,000
// visits (this year's register and last year's), next to the time it takes just to read the
// three files: the line is computed at every login, and must not slow it noticeably.

#include "BenchTiming.h"
#include "desk/CardScan.h"
#include "desk/DayAtAGlance.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/Record.h"
#include "records/RecordLayout.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;
using velmora::bench::bestOf;
using velmora::bench::readEveryRecord;

namespace {

// Equal to kVisitsPerYear, so `i % kShooters` in writeVisits gives each shooter one visit in each
// year's register.
constexpr int kShooters = 50000;
constexpr int kVisitsPerYear = 50000;
// Fixed rather than the current date, so the expiries, the register names and the day counted
// agree on whatever day the benchmark runs.
const QDate kToday(2026, 12, 15);

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One Record serves all the cards, so every pass sets every field, with an empty string where a
// card has none: a skipped field would keep the previous card's value.
bool writeShooters(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(kShooters) * shooterLayout().recordSize());
    Record record(shooterLayout());
    for (int i = 0; i < kShooters; ++i) {
        record.setText(u"Tiratore", QStringLiteral("Tiratore %1").arg(i));
        // Only the last three digits vary, so the codes repeat every 1000 shooters: 7 and 1007
        // both end in 007.
        record.setText(u"CodFisc", QStringLiteral("RSSMRA80A01H%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
        // Unique to each shooter and padded to six digits: 42 becomes 000042. The look-up in main
        // builds its number the same way.
        record.setText(u"Tessera", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        // Expiries spread over two years around today, a few unreadable or missing.
        record.setText(u"FineTes", i % 97 ? formatDate(kToday.addDays(i % 730 - 365)) : QString());
        // The factors 7 here and 13 below keep a card's expiries from falling together: for i =
        // 100 this one is 700 - 365 = 335 days after kToday, FinePor 570 - 365 = 205 days after.
        // All stay within -365 to +364 days.
        record.setText(u"Studio", i % 89 ? formatDate(kToday.addDays((i * 7) % 730 - 365)) : QStringLiteral("x"));
        record.setText(u"Porto", i % 3 ? QStringLiteral("P%1").arg(i) : QString());
        record.setText(u"FinePor", formatDate(kToday.addDays((i * 13) % 730 - 365)));
        bytes.append(record.bytes());
    }
    return writeWhole(path, bytes);
}

bool writeVisits(const QString &path, int year)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(kVisitsPerYear) * accessLayout().recordSize());
    Record record(accessLayout());
    for (int i = 0; i < kVisitsPerYear; ++i) {
        // Offsets run from 0 to 364, so in 2025 and 2026, which have 365 days, no visit leaves its
        // register's year.
        record.setText(u"DataEnt", formatDate(QDate(year, 1, 1).addDays(i % 365)));
        record.setText(u"NumScheda", QStringLiteral("%1/%2").arg(i + 1).arg(year));
        record.setText(u"Tiratore", QStringLiteral("Tiratore %1").arg(i % kShooters));
        record.setText(u"Importo", QStringLiteral("%1,50").arg(i % 40));
        record.setText(u"Pagato", i % 9 ? kYes : kNo);
        bytes.append(record.bytes());
    }
    return writeWhole(path, bytes);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    // Must come before countDay, which is given a date but no path.
    setProgramFolder(dir.path());
    const QString shooters = dir.filePath(kShooterArchive);
    const QString thisYear = dir.filePath(QStringLiteral("%1.vis").arg(kToday.year()));
    const QString lastYear = dir.filePath(QStringLiteral("%1.vis").arg(kToday.year() - 1));
    if (!writeShooters(shooters) || !writeVisits(thisYear, kToday.year()) ||
        !writeVisits(lastYear, kToday.year() - 1)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    // The three reads are timed as one run, so the best is of their sum and compares directly with
    // the day line.
    const double raw = bestOf([&] {
        readEveryRecord(shooters, shooterLayout());
        readEveryRecord(thisYear, accessLayout());
        readEveryRecord(lastYear, accessLayout());
    });
    desk::DayCounts counts;
    const double line = bestOf([&] { counts = desk::countDay(kToday, 30); });
    // A floor of its own: the card look-up is measured against the shooter archive alone, not the
    // three files.
    const double shootersRaw = bestOf([&] { readEveryRecord(shooters, shooterLayout()); });
    desk::CardScan scan;
    // The last card: the look-up reads the whole archive before it knows there is no second one.
    const double lookUp =
        bestOf([&] { scan = desk::scanCardNumber(QStringLiteral("%1").arg(kShooters - 1, 6, 10, QLatin1Char('0'))); });
    const double megabytes = (QFile(shooters).size() + QFile(thisYear).size() + QFile(lastYear).size()) / 1e6;
    std::printf("files: %d shooters and %d visits, %.1f MB\n", kShooters, 2 * kVisitsPerYear, megabytes);
    std::printf("raw read of the three files:  %8.1f ms\n", raw);
    std::printf("day line counted:             %8.1f ms  (%.1fx the raw read)\n", line, line / raw);
    std::printf("%s\n", qPrintable(desk::dayLine(counts)));
    std::printf("raw read of the shooter archive: %8.1f ms\n", shootersRaw);
    // Any outcome but One prints NOT FOUND; the exit status stays 0.
    std::printf("card number looked up:           %8.1f ms  (%.1fx the raw read; %s)\n", lookUp, lookUp / shootersRaw,
                scan.outcome == desk::CardScan::Outcome::One ? "one card" : "NOT FOUND");
    return 0;
}
