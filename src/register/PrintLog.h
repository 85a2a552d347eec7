#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmora {

// Stampe_Registri.txt in the program folder: one line for every print of an official register, so
// that page numbers go on from one print to the next (they match pre-numbered, stamped sheets)
// and a record changed after it was printed shows. Lines are only ever appended.
inline const QString kPrintLog = QStringLiteral("Stampe_Registri.txt");

// The registers, as the log names them.
inline const QString kAttendanceRegister = QStringLiteral("Presenze");
inline const QString kWeaponInventory = QStringLiteral("Inventario");
inline const QString kAmmunitionRegister = QStringLiteral("Munizioni");

// A record printed or closed: its position in its file and the SHA-256 of its bytes then.
using RecordHash = std::pair<qint64, QByteArray>;

// A text as one column of a tab-separated log line: tabs and line breaks become blanks.
QString logColumn(QString text);
// Records as "position=sha256hex" joined by ";", and back; nothing for a text of another shape.
QString recordHashes(const QList<RecordHash> &records);
std::optional<QList<RecordHash>> parseRecordHashes(const QString &text);

struct RegisterPrint
{
    QString registerName; // kAttendanceRegister, kWeaponInventory, kAmmunitionRegister
    int year = 0;
    QDate from;
    QDate to;
    int firstPage = 0;
    int lastPage = 0;
    QDateTime printedAt; // UTC
    QString computer;
    // The pages an earlier print of the same records took, for a reprint ("12-15"); empty for a
    // first print.
    QString reprintOf;
    // Each record printed: its position in its file (the year's register, the weapon card file,
    // the year's ammunition movements) and the SHA-256 of its bytes then.
    QList<std::pair<qint64, QByteArray>> records;
};

// The line of a print, UTF-8, without its line end: tab-separated register, year, from and to
// (dd/mm/yyyy), first and last page, the time (ISO 8601 UTC), computer, the pages reprinted, and
// the records as "position=sha256hex" joined by ";". Tabs and line breaks in a text become blanks.
QByteArray printLine(const RegisterPrint &print);
// Appends the print's line under the log's own lock (CR LF, for the Windows notepad).
bool appendPrint(const QString &path, const RegisterPrint &print);

// When a record was first printed, and what its bytes were then.
struct FirstPrint
{
    QDateTime printedAt;
    QByteArray hash;
    int page = 0; // the first page of that print
};

struct PrintLog
{
    bool ok = true;              // false: the log exists but could not be read
    QList<RegisterPrint> prints; // as appended; a line of another shape is left out

    // The last page printed of the register and year; 0 before the first print.
    int lastPage(const QString &registerName, int year) const;
    // The first print of every record of the register and year, by position.
    QHash<qint64, FirstPrint> firstPrints(const QString &registerName, int year) const;
    // The pages of the earlier prints that hold any of `positions`: the first and last of them.
    std::optional<std::pair<int, int>> pagesHolding(const QString &registerName, int year,
                                                    const QList<qint64> &positions) const;
};
// Reads the log; a missing one is empty.
PrintLog readPrintLog(const QString &path);

} // namespace velmora
