/*
 * Writes and reads a tab-separated text log in which one line stands for one print of a register,
 * with its page range and the hashes of the records on it. printLine and parsePrint are the two
 * ends of one format, so their column order and kColumns have to change together. readPrintLog
 * loads the lines into PrintLog::prints in file order, and the lookups scan that list for one
 * register name and year. A line that does not parse is dropped, so its pages and records do not
 * count in the lookups.
 */
#include "register/PrintLog.h"

#include "records/Dates.h"
#include "records/KnownFile.h"
#include "records/Text.h"

#include <QSet>

#include <QStringList>
#include <algorithm>

namespace velmora {
namespace {
constexpr int kColumns = 10;

// One bad column refuses the whole line. Both dates are required, so a print without an interval
// of its own still has to be logged with two dates that parse.
std::optional<RegisterPrint> parsePrint(const QString &line)
{
    const QStringList c = line.split(QLatin1Char('\t'));
    if (c.size() != kColumns) return std::nullopt;
    RegisterPrint print;
    bool yearOk = false;
    bool firstOk = false;
    bool lastOk = false;
    print.registerName = c.at(0);
    print.year = c.at(1).toInt(&yearOk);
    const std::optional<QDate> from = parseDate(c.at(2));
    const std::optional<QDate> to = parseDate(c.at(3));
    print.firstPage = c.at(4).toInt(&firstOk);
    print.lastPage = c.at(5).toInt(&lastOk);
    print.printedAt = QDateTime::fromString(c.at(6), Qt::ISODate);
    if (!yearOk || !from || !to || !firstOk || !lastOk || print.firstPage < 1 || print.lastPage < print.firstPage ||
        !print.printedAt.isValid())
        return std::nullopt;
    print.from = *from;
    print.to = *to;
    print.computer = c.at(7);
    print.reprintOf = c.at(8);
    std::optional<QList<RecordHash>> records = parseRecordHashes(c.at(9));
    if (!records) return std::nullopt;
    print.records = std::move(*records);
    return print;
}
} // namespace

// Characters are swapped one for one, so a CR LF inside the text leaves two blanks.
QString logColumn(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return text;
}

QString recordHashes(const QList<RecordHash> &records)
{
    QStringList items;
    items.reserve(records.size());
    for (const auto &[position, hash] : records)
        items.append(QString::number(position) + QLatin1Char('=') + QString::fromLatin1(hash.toHex()));
    return items.join(QLatin1Char(';'));
}

std::optional<QList<RecordHash>> parseRecordHashes(const QString &text)
{
    QList<RecordHash> records;
    for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        bool positionOk = false;
        const qint64 position = item.left(equals).toLongLong(&positionOk);
        const QByteArray hash = QByteArray::fromHex(item.mid(equals + 1).toLatin1());
        // A missing "=" can be tested this late because left(-1) and mid(0) both just return the
        // whole item. A hash must be 32 bytes, that is 64 hex digits, and one bad item refuses the
        // whole list.
        if (equals < 0 || !positionOk || hash.size() != 32) return std::nullopt;
        records.append({position, hash});
    }
    return records;
}

QByteArray printLine(const RegisterPrint &print)
{
    const QStringList columns = {logColumn(print.registerName),
                                 QString::number(print.year),
                                 formatDate(print.from),
                                 formatDate(print.to),
                                 QString::number(print.firstPage),
                                 QString::number(print.lastPage),
                                 print.printedAt.toUTC().toString(Qt::ISODate),
                                 logColumn(print.computer),
                                 logColumn(print.reprintOf),
                                 recordHashes(print.records)};
    return columns.join(QLatin1Char('\t')).toUtf8();
}

bool appendPrint(const QString &path, const RegisterPrint &print)
{
    return appendLogLine(path, printLine(print) + "\r\n");
}

int PrintLog::lastPage(const QString &registerName, int year) const
{
    int last = 0;
    // The highest page counts, not the latest line, and reprints count too: after prints of 1-4
    // and 10-12 the answer is 12.
    for (const RegisterPrint &print : prints)
        if (print.registerName == registerName && print.year == year) last = qMax(last, print.lastPage);
    return last;
}

QHash<qint64, FirstPrint> PrintLog::firstPrints(const QString &registerName, int year) const
{
    QHash<qint64, FirstPrint> first;
    for (const RegisterPrint &print : prints) {
        if (print.registerName != registerName || print.year != year) continue;
        // The prints stand in the order they were appended, so the first hash met for a position
        // is kept. A later print of the changed record must not replace it, or the change would no
        // longer show.
        for (const auto &[position, hash] : print.records)
            if (!first.contains(position)) first.insert(position, FirstPrint{print.printedAt, hash, print.firstPage});
    }
    return first;
}

std::optional<std::pair<int, int>> PrintLog::pagesHolding(const QString &registerName, int year,
                                                          const QList<qint64> &positions) const
{
    const QSet<qint64> wanted(positions.cbegin(), positions.cend());
    std::optional<std::pair<int, int>> pages;
    for (const RegisterPrint &print : prints) {
        if (print.registerName != registerName || print.year != year) continue;
        const bool holds = std::any_of(print.records.cbegin(), print.records.cend(),
                                       [&](const auto &record) { return wanted.contains(record.first); });
        if (!holds) continue;
        // A reprint's own pages stand for the same records: the originals are the ones asked for.
        if (!print.reprintOf.isEmpty()) continue;
        // The span widens to cover each matching print: originals on 3-5 and 9-10 give 3-10,
        // although 6-8 may hold other records.
        pages = pages ? std::pair{qMin(pages->first, print.firstPage), qMax(pages->second, print.lastPage)}
                      : std::pair{print.firstPage, print.lastPage};
    }
    return pages;
}

PrintLog readPrintLog(const QString &path)
{
    PrintLog log;
    const KnownFile file = readKnownFile(path);
    // A missing log leaves ok true, so numbering starts at page 1. Other failures clear ok,
    // because an empty list alone would make page 1 look free.
    if (file.status == OpenStatus::Missing) return log;
    if (file.status != OpenStatus::Opened) {
        log.ok = false;
        return log;
    }
    for (const QString &line : QString::fromUtf8(file.bytes).split(lineBreak(), Qt::SkipEmptyParts))
        if (std::optional<RegisterPrint> print = parsePrint(line)) log.prints.append(std::move(*print));
    return log;
}

} // namespace velmora
