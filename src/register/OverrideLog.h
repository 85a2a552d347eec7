#pragma once

#include "records/Workstation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velmora {

// Deroghe.txt in the program folder: one line for every check-in of a red shooter that an
// operator let through, with who did and why. Lines are only ever appended.
inline const QString kOverrideLog = QStringLiteral("Deroghe.txt");

struct OverrideEntry
{
    QDateTime moment;
    QString yearFile; // "2026.vis"
    qint64 position = 0;
    QString cardNumber;
    QString shooter;
    QString codFisc;
    QStringList reasons;
    QString operatorName;
    QString reason;
    QString computer;
};

// The line of an entry, UTF-8, without its line end: tab-separated date, time, year file,
// position, card number, shooter, codice fiscale, the reasons (joined by "; "), operator, reason,
// computer. Line breaks and tabs in any text become blanks, so one entry is always one line of
// the same columns.
QByteArray overrideLine(const OverrideEntry &entry);

// Appends the entry's line under the log's own append lock (the same lock byte the archives
// take), so that two office PCs never interleave their lines. False when the log cannot be
// opened or written; a half-written line is cut off again.
bool appendOverride(const QString &path, const OverrideEntry &entry);

struct OverrideLines
{
    QStringList lines;
    bool ok = true; // false: the log exists but could not be read
};
// The entries of the register `yearFile`, newest first, each as a readable list line. A missing
// log has none.
OverrideLines overrideLines(const QString &path, const QString &yearFile);

} // namespace velmora
