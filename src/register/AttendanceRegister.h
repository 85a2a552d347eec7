#pragma once

#include "records/Progress.h"
#include "register/OfficialPages.h"
#include "register/PrintLog.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmora {

class RecordLayout;

// One visit as the attendance register prints it.
struct AttendanceRow
{
    qint64 position = 0;       // in the year's file: the visit's number, the same for ever
    QByteArray hash;           // SHA-256 of its stored bytes
    std::optional<QDate> date; // none: the entry date cannot be read
    QString dateText;          // as stored
    QString entry;
    QString exit;
    QString shooter;
    QString codFisc;
    QString licence;
    QString licenceExpiry;
    QString card;
    QString cardExpiry;
    QString stand;
    QString line;
    QList<std::pair<QString, QString>> weapons; // each weapon named, with its rounds
    // What changed since the visit was first printed; empty when it has not.
    QString correction;
};

struct AttendanceRead
{
    WorkEnd end = WorkEnd::Failed;
    QList<AttendanceRow> rows;
};

// The visits of the year's register entered from `from` to `to`, in order of entry date and time
// (the stored-date rule). A visit whose date cannot be read belongs to the day of the visit stored
// before it (the first readable one after it when none is): it is listed at the end of that
// interval, never left out. A missing register has no visits.
AttendanceRead readAttendance(const QString &registerPath, const QDate &from, const QDate &to,
                              const ProgressStep &progress = {});

// What the archive's change journal says of the writes of record `position` after `since`: the
// last one's time, computer and user, and the data every one of them changed; empty when the
// journal has no such write (a change made by another program).
QString journalAccount(const QString &archivePath, const RecordLayout &layout, qint64 position, const QDateTime &since);

// Marks each visit whose bytes differ from those of its first print, saying from the register's
// change journal what changed and when, where the journal has the entry.
void markCorrections(QList<AttendanceRow> &rows, const QHash<qint64, FirstPrint> &firstPrints,
                     const QString &registerPath);

// The attendance register's pages: one row per visit with its weapon lines under it.
OfficialPages attendancePages(const OfficialHeading &heading, const QList<AttendanceRow> &rows);

} // namespace velmora
