#pragma once

#include "register/PrintLog.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmora {

// "<year>.chi" in the program folder: one line for every day closed, appended once the day's
// attendance and ammunition pages are printed. Each line holds a SHA-256 over the day's visit
// and movement records, chained to the line before it, so that a record changed after its day was
// closed, or a line of the file changed or taken out, shows.
std::optional<QString> closeFileName(const QString &year);

struct DayRecords
{
    QList<RecordHash> visits;    // the day's visits in the year's register, by position
    QList<RecordHash> movements; // the day's ammunition movements, by number
};

struct DailyClose
{
    QDate day;
    QDateTime closedAt; // UTC, to the second
    QString computer;
    QString attendancePages; // "12-13"; empty when the day had no visit
    QString ammunitionPages; // the same for the movements
    DayRecords records;
    QByteArray previous; // the value of the close before it; 32 zero bytes for the year's first
    QByteArray value;    // closeValue() of the fields above
    int line = 0;        // where the file holds it (1-based); 0 for a close not read from one

    // The first 16 hexadecimal digits of the value, printed at the foot of the day's pages.
    QString seal() const;
};

// SHA-256 of the previous value followed by the close's first seven fields as its line has them.
QByteArray closeValue(const DailyClose &close);
// The close's line, UTF-8 without its line end: tab-separated day (dd/mm/yyyy), time closed
// (ISO 8601 UTC), computer, attendance pages, ammunition pages, the visits and the movements as
// "position=sha256hex" joined by ";", the previous value and the value in hexadecimal.
QByteArray closeLine(const DailyClose &close);

// The day's records as they are now: the visits entered that day (a visit whose date cannot be
// read goes with the day of the visit stored before it, as the attendance register lists it)
// and the movements of that day. Nothing when a file cannot be read.
std::optional<DayRecords> readDayRecords(const QString &folder, int year, const QDate &day);
// The same for every day of the year at once, by day.
std::optional<QHash<QDate, DayRecords>> readYearRecords(const QString &folder, int year);

struct CloseFile
{
    bool ok = true;
    QList<DailyClose> closes;   // in file order
    QList<int> unreadableLines; // 1-based line numbers of lines of another shape
};
CloseFile readCloses(const QString &folder, int year);

// The year's next close of `day` with its value, chained to the last close of the file.
DailyClose nextClose(const CloseFile &file, const QDate &day, const DayRecords &records, const QDateTime &closedAt,
                     const QString &computer, const QString &attendancePages, const QString &ammunitionPages);
// Appends the close's line under the file's own lock.
bool appendClose(const QString &folder, int year, const DailyClose &close);

// What the check of the closes found wrong with a day (or with a line that names none).
struct CloseFinding
{
    QDate day; // invalid for a line that cannot be read
    int line = 0;
    QString text;
};

// Recomputes every close of the year against its line, the line before it and the records of its
// day as they are now. Every day whose records changed after its close (with what the change
// journal says of each change) or whose line or chain is broken is listed; an untouched year
// gives nothing. `ok` is false when a file could not be read.
QList<CloseFinding> verifyCloses(const QString &folder, int year, bool *ok = nullptr);

} // namespace velmora
