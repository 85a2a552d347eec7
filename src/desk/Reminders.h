#pragma once

#include "desk/DeskStatus.h"
#include "lists/ListLine.h"
#include "records/Record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Reminders before a document expires: which shooter cards are due, in the order the office
// writes to them.
namespace velmora::desk {

// What the reminders window asks for.
struct ReminderRequest
{
    Document document = Document::Tessera;
    int horizonDays = 30;
    friend bool operator==(const ReminderRequest &, const ReminderRequest &) = default;
};

// The horizons the window offers: 7, 14, 30 and 60 days, and the office's own setting among them
// when it is none of these.
QList<int> reminderHorizons(int setting);

// The list line of a reminder: the shooter, the expiry and what the office needs to reach them.
const ListLayout &reminderLayout(Document document);

// A shooter card whose document expires within the horizon (today included), or expired no more
// than the horizon's days ago: the same cards the start menu's day line counts, so that its click
// never opens an empty list. A card without a readable date has no date to remind of.
struct Reminder
{
    qint64 position = 0;
    Record card{shooterLayout()};
    Expiry expiry;
};

struct Reminders
{
    QList<Reminder> due; // by date, then in list order, then in file order
    bool ok = true;      // false on an archive failure: `due` holds what was read before it
};
Reminders dueReminders(const QString &archivePath, const ReminderRequest &request, const QDate &today);

QStringList reminderLines(const Reminders &reminders, Document document);

// "Tessere in scadenza entro 30 giorni", the list's print title.
QString reminderTitle(const ReminderRequest &request);
// "tessere", "certificati medici", "porti d'armi".
QString documentPlural(Document document);

} // namespace velmora::desk
