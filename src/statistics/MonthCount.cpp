#include "statistics/MonthCount.h"

#include "records/Archive.h"
#include "records/Text.h"
#include "records/Win1252.h"

namespace velmora {
namespace {
// The bytes [from, from + length) of the date followed by ten blanks, trimmed of codes up to 32.
QByteArrayView paddedPart(QByteArrayView date, qsizetype from, qsizetype length)
{
    if (from >= date.size()) return {};
    return trimControlBytes(date.sliced(from, qMin(length, date.size() - from)));
}

// "01" .. "12" as 1 .. 12, anything else 0.
int monthNumber(QByteArrayView month)
{
    if (month.size() != 2 || month[0] < '0' || month[0] > '1' || month[1] < '0' || month[1] > '9') return 0;
    const int number = (month[0] - '0') * 10 + (month[1] - '0');
    return number >= 1 && number <= 12 ? number : 0;
}
} // namespace

MonthCounts countMonths(const QString &path, const QString &year, const ProgressStep &progress)
{
    MonthCounts counts;
    // The stored bytes are compared with the year in the same encoding: no text is decoded per entry.
    const QByteArray wantedYear = encodeWin1252(trimControl(year));
    const int dataEnt = accessLayout().indexOf(u"DataEnt");
    Archive archive(path, accessLayout());
    counts.ok = archive.OpenArchive();
    if (!counts.ok) return counts;
    ProgressWatch watch(progress);
    counts.ok = archive.ReadAll(
        [&](qint64, const RecordView &record) {
            const QByteArrayView date = trimControlBytes(record.rawBytes(dataEnt));
            const int month = monthNumber(paddedPart(date, 3, 2));
            if (month && paddedPart(date, 6, 4) == wantedYear) ++counts.months[month - 1];
            return true;
        },
        watch.step());
    counts.ok = archive.CloseArchive() && counts.ok && !watch.cancelled();
    return counts;
}

} // namespace velmora
