/*
 * Keeps the year's chain of daily closes: it hashes the records of a day, writes them as one line
 * of the year's file and later checks the lines against the records as they stand. A new close
 * goes from readDayRecords through nextClose, which links it to the last close read, to
 * appendClose. The check takes the other way: readCloses parses the lines and readYearRecords
 * hashes the records again, then verifyCloses compares the two. Writing and checking share
 * valuedFields, so the text that is hashed and the text that is stored have one source.
 */
#include "register/DailyClose.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/Journal.h"
#include "records/KnownFile.h"
#include "records/RecordLayout.h"
#include "records/Text.h"
#include "register/AmmunitionMovements.h"
#include "register/AttendanceRegister.h"
#include "register/PrintLog.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace velmora {
namespace {
// The seven fields of valuedFields, then the previous value and the close's own value. A field
// added there changes this count and the column numbers in parseClose.
constexpr int kColumns = 9;

// The fields the value covers, as the line holds them.
QStringList valuedFields(const DailyClose &close)
{
    // Order and format are part of the hash: another order or date format here would make
    // verifyCloses report the lines already written. closeLine stores this same list, so the first
    // seven columns of a line are the hashed text.
    return {formatDate(close.day),
            close.closedAt.toUTC().toString(Qt::ISODate),
            logColumn(close.computer),
            logColumn(close.attendancePages),
            logColumn(close.ammunitionPages),
            recordHashes(close.records.visits),
            recordHashes(close.records.movements)};
}

// Checks the shape of a line alone: column count, dates, record lists and hash lengths. A
// well-formed line with a wrong value still parses, and verifyCloses reports it as modified.
std::optional<DailyClose> parseClose(const QString &line)
{
    const QStringList c = line.split(QLatin1Char('\t'));
    if (c.size() != kColumns) return std::nullopt;
    DailyClose close;
    const std::optional<QDate> day = parseDate(c.at(0));
    close.closedAt = QDateTime::fromString(c.at(1), Qt::ISODate);
    const std::optional<QList<RecordHash>> visits = parseRecordHashes(c.at(5));
    const std::optional<QList<RecordHash>> movements = parseRecordHashes(c.at(6));
    close.previous = QByteArray::fromHex(c.at(7).toLatin1());
    close.value = QByteArray::fromHex(c.at(8).toLatin1());
    if (!day || !close.closedAt.isValid() || !visits || !movements || close.previous.size() != kHashSize ||
        close.value.size() != kHashSize)
        return std::nullopt;
    close.day = *day;
    // These three are kept as the column holds them. closeValue passes them through logColumn
    // again, so text that logColumn has already prepared must come out of it unchanged, or an
    // untouched line would be reported.
    close.computer = c.at(2);
    close.attendancePages = c.at(3);
    close.ammunitionPages = c.at(4);
    close.records = {*visits, *movements};
    return close;
}

QString pathOf(const QString &folder, const std::optional<QString> &name)
{
    return QDir(folder).filePath(name.value_or(QString()));
}

// How the findings name a kind of record, Italian agreement included.
struct Noun
{
    QString name;    // "La visita"
    QString changed; // "è stata modificata"
    QString added;   // "è stata registrata"
};

// What became of one kind of record of a closed day: changed, added after the close, or gone.
void compareRecords(const QList<RecordHash> &closed, const QList<RecordHash> &now, const Noun &noun,
                    const QString &archivePath, const RecordLayout &layout, const DailyClose &close, int line,
                    QList<CloseFinding> &findings)
{
    // Starts as the day's present records and loses the ones the close knew, so what is left at
    // the end was added later. With 4 and 5 closed and 5 (another hash) and 9 there now, 4 is
    // reported as gone, 5 as changed and 9 as added.
    QHash<qint64, QByteArray> current;
    for (const auto &[position, hash] : now)
        current.insert(position, hash);
    // Asks the change journal what happened to the record, with the time of the close as
    // reference. An empty answer means the journal has no trace of it, and the finding says so in
    // words.
    const auto account = [&](qint64 position) {
        const QString said = journalAccount(archivePath, layout, position, close.closedAt);
        return said.isEmpty() ? QStringLiteral("da un altro programma: lo storico delle modifiche non ne ha traccia.")
                              : said + QLatin1Char('.');
    };
    for (const auto &[position, hash] : closed) {
        const auto found = current.constFind(position);
        if (found == current.cend())
            findings.append({close.day, line,
                             QStringLiteral("%1 n. %2 non è più di questa giornata (data cambiata o scheda non "
                                            "leggibile): %3")
                                 .arg(noun.name)
                                 .arg(position)
                                 .arg(account(position))});
        else if (*found != hash)
            findings.append({close.day, line,
                             QStringLiteral("%1 n. %2 %3 dopo la chiusura: %4")
                                 .arg(noun.name)
                                 .arg(position)
                                 .arg(noun.changed)
                                 .arg(account(position))});
        // Removed whether equal or changed, so a record the close knew is not listed again as
        // added.
        current.remove(position);
    }
    // A QHash gives its keys in no fixed order; sorting makes the findings follow the record
    // numbers and come out the same on each run.
    QList<qint64> added = current.keys();
    std::sort(added.begin(), added.end());
    for (qint64 position : added)
        findings.append({close.day, line,
                         QStringLiteral("%1 n. %2 %3 con la data di questa giornata dopo la chiusura.")
                             .arg(noun.name)
                             .arg(position)
                             .arg(noun.added)});
}
} // namespace

std::optional<QString> closeFileName(const QString &year)
{
    // Called only to vet the year: a year without a register file name has no close file either.
    const std::optional<QString> visits = registerFileName(year);
    if (!visits) return std::nullopt;
    return year + QStringLiteral(".chi");
}

QString DailyClose::seal() const
{
    // Two digits stand for one byte, so this shows the first 8 of the 32 bytes.
    return QString::fromLatin1(value.toHex().left(16));
}

QByteArray closeValue(const DailyClose &close)
{
    // A previous value of any other length, such as the empty one of a fresh DailyClose, counts as
    // 32 zero bytes, the start of the chain.
    const QByteArray previous = close.previous.size() == kHashSize ? close.previous : QByteArray(kHashSize, '\0');
    // The previous value goes in as raw bytes, not as the hexadecimal text of the line. The
    // close's own value stays out, since it is the result.
    return sha256(previous + valuedFields(close).join(QLatin1Char('\t')).toUtf8());
}

QByteArray closeLine(const DailyClose &close)
{
    QStringList fields = valuedFields(close);
    fields << QString::fromLatin1(close.previous.toHex()) << QString::fromLatin1(close.value.toHex());
    return fields.join(QLatin1Char('\t')).toUtf8();
}

std::optional<QHash<QDate, DayRecords>> readYearRecords(const QString &folder, int year)
{
    QHash<QDate, DayRecords> days;
    const QString registerPath = pathOf(folder, registerFileName(QString::number(year)));
    // A year without a register file has no visits; that is not a failure. Only a file that is
    // there and cannot be read gives nothing back.
    if (QFileInfo::exists(registerPath)) {
        const int currentYear = Clock::today().year();
        const int dataEnt = accessLayout().indexOf(u"DataEnt");
        std::optional<QDate> lastDate;
        // Visits whose date cannot be read before any that can: they go with the first readable day.
        QList<RecordHash> waiting;
        Archive archive(registerPath, accessLayout());
        const bool read = archive.OpenArchive() && archive.ReadAll([&](qint64 position, const RecordView &record) {
            const RecordHash hash{position, sha256(record.bytes())};
            const std::optional<QDate> date = readStoredDateBytes(record.rawBytes(dataEnt), currentYear);
            if (date) {
                // Runs once, at the first readable date, and puts the waiting visits ahead of it
                // to keep file order. If visits 1, 2 and 4 have no readable date, 3 is of 5
                // January and 5 of 6 January, then 5 January gets 1, 2, 3, 4 and 6 January gets 5.
                if (!lastDate) days[*date].visits += waiting;
                lastDate = date;
            }
            if (lastDate)
                days[*lastDate].visits.append(hash);
            else
                waiting.append(hash);
            return true;
        });
        // CloseArchive stands first so that it runs even when the reading failed; the other way
        // round, the short circuit would skip it.
        if (!archive.CloseArchive() || !read) return std::nullopt;
    }
    const MovementsRead movements = readMovements(folder, year);
    if (!movements.ok) return std::nullopt;
    for (const AmmunitionMovement &m : movements.movements)
        days[m.date].movements.append({m.number, m.hash});
    return days;
}

std::optional<DayRecords> readDayRecords(const QString &folder, int year, const QDate &day)
{
    // The whole year is read even for one day, because a visit with an unreadable date takes its
    // day from the visits around it in the file.
    const std::optional<QHash<QDate, DayRecords>> days = readYearRecords(folder, year);
    if (!days) return std::nullopt;
    // A day without records gives two empty lists; nothing at all is returned only when reading
    // failed.
    return days->value(day);
}

CloseFile readCloses(const QString &folder, int year)
{
    CloseFile file;
    const KnownFile known = readKnownFile(pathOf(folder, closeFileName(QString::number(year))));
    // No file yet means no day closed yet: ok stays true and the next close starts the chain.
    if (known.status == OpenStatus::Missing) return file;
    // Any other status must not pass for an empty file, or the caller would start a second chain.
    if (known.status != OpenStatus::Opened) {
        file.ok = false;
        return file;
    }
    const QStringList lines = QString::fromUtf8(known.bytes).split(lineBreak());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty()) continue;
        if (std::optional<DailyClose> close = parseClose(lines.at(i))) {
            // Counted over all lines, empty ones included, so the number matches the one a text
            // editor shows.
            close->line = int(i + 1);
            file.closes.append(std::move(*close));
        } else
            file.unreadableLines.append(int(i + 1));
    }
    return file;
}

DailyClose nextClose(const CloseFile &file, const QDate &day, const DayRecords &records, const QDateTime &closedAt,
                     const QString &computer, const QString &attendancePages, const QString &ammunitionPages)
{
    DailyClose close;
    close.day = day;
    // The line holds whole seconds in UTC. Dropping the milliseconds here makes this time equal to
    // the one parseClose reads back.
    close.closedAt = QDateTime::fromSecsSinceEpoch(closedAt.toSecsSinceEpoch(), Qt::UTC);
    close.computer = computer;
    close.attendancePages = attendancePages;
    close.ammunitionPages = ammunitionPages;
    close.records = records;
    close.previous = file.closes.isEmpty() ? QByteArray(kHashSize, '\0') : file.closes.last().value;
    // Last, because the value covers the fields set above; changing one of them afterwards calls
    // for a new value.
    close.value = closeValue(close);
    return close;
}

bool appendClose(const QString &folder, int year, const DailyClose &close)
{
    const std::optional<QString> name = closeFileName(QString::number(year));
    // The close must be chained to the line that is last in the file at this moment. If another
    // close was appended after the caller's readCloses, verifyCloses finds the chain broken at
    // this line.
    return name && appendLogLine(pathOf(folder, name), closeLine(close) + "\r\n");
}

QList<CloseFinding> verifyCloses(const QString &folder, int year, bool *ok)
{
    QList<CloseFinding> findings;
    const CloseFile file = readCloses(folder, year);
    const std::optional<QHash<QDate, DayRecords>> now = readYearRecords(folder, year);
    if (ok) *ok = file.ok && now.has_value();
    // An empty list here means that nothing was checked; only `ok` tells it from a year without
    // findings.
    if (!file.ok || !now) return findings;
    for (int line : file.unreadableLines)
        findings.append({QDate(), line,
                         QStringLiteral("La riga %1 del file delle chiusure non è leggibile: la catena delle chiusure "
                                        "è interrotta.")
                             .arg(line)});
    const QString registerPath = pathOf(folder, registerFileName(QString::number(year)));
    const QString movementPath = pathOf(folder, movementFileName(QString::number(year)));
    QByteArray previous(kHashSize, '\0');
    for (const DailyClose &close : file.closes) {
        const int line = close.line;
        if (close.previous != previous)
            findings.append({close.day, line,
                             QStringLiteral("La catena delle chiusure è interrotta: una chiusura precedente è stata "
                                            "tolta o modificata.")});
        if (closeValue(close) != close.value)
            findings.append({close.day, line, QStringLiteral("La riga della chiusura è stata modificata.")});
        // The stored value, not the recomputed one: a line with an altered field is reported for
        // itself, and the line after it still fits the chain.
        previous = close.value;
        // A day that has no records any more gives empty lists, so compareRecords reports its
        // closed records one by one as gone.
        const DayRecords current = now->value(close.day);
        static const Noun visit{QStringLiteral("La visita"), QStringLiteral("è stata modificata"),
                                QStringLiteral("è stata registrata")};
        static const Noun movement{QStringLiteral("Il movimento"), QStringLiteral("è stato modificato"),
                                   QStringLiteral("è stato registrato")};
        compareRecords(close.records.visits, current.visits, visit, registerPath, accessLayout(), close, line,
                       findings);
        compareRecords(close.records.movements, current.movements, movement, movementPath, movementLayout(), close,
                       line, findings);
    }
    return findings;
}

} // namespace velmora
