/*
 * Finds the shooter cards whose document is due and puts them in the order of the reminder list.
 * dueReminders scans the archive and keeps only position and expiry of each match, then reads
 * those cards whole and sorts them. The same line layout serves the sort and reminderLines, so the
 * order agrees with the text shown.
 */
#include "desk/Reminders.h"

#include "records/Archive.h"
#include "records/Text.h"

#include <algorithm>

namespace velmora::desk {

// A setting of 45 gives 7, 14, 30, 45, 60; a setting of 30, zero or a negative one leaves the four
// standard values.
QList<int> reminderHorizons(int setting)
{
    QList<int> horizons{7, 14, 30, 60};
    if (setting > 0 && !horizons.contains(setting)) {
        horizons.append(setting);
        std::sort(horizons.begin(), horizons.end());
    }
    return horizons;
}

namespace {
const QString &dateField(Document document)
{
    // The document's value is the index, so the order here and in reminderLayout must follow the
    // enumerators of Document.
    static const QString fields[] = {QStringLiteral("FineTes"), QStringLiteral("Studio"), QStringLiteral("FinePor")};
    return fields[int(document)];
}

ListLayout layoutOf(Document document)
{
    const ListColumn name{{}, QStringLiteral("Tiratore"), 30};
    const ListColumn expiry{QStringLiteral("  Scadenza: "), dateField(document), 10};
    const ListColumn mobile{QStringLiteral("  Cel. "), QStringLiteral("Cel"), 16};
    const ListColumn telephone{QStringLiteral("  Tel. "), QStringLiteral("Tel")};
    switch (document) {
    case Document::Tessera:
        return ListLayout(
            shooterLayout(),
            {name, expiry, {QStringLiteral("  Tessera n. "), QStringLiteral("Tessera"), 20}, mobile, telephone});
    case Document::Certificato:
        return ListLayout(shooterLayout(),
                          {name, expiry, {QStringLiteral("  Ente: "), QStringLiteral("Ente"), 24}, mobile, telephone});
    case Document::Porto:
        break;
    }
    return ListLayout(
        shooterLayout(),
        {name, expiry, {QStringLiteral("  Porto d'armi: "), QStringLiteral("Porto"), 24}, mobile, telephone});
}

bool isDue(const Expiry &expiry, int horizonDays)
{
    switch (expiry.kind) {
    case Expiry::Today:
    case Expiry::Tomorrow:
    case Expiry::Soon:
        return true;
    case Expiry::Expired:
        // The days left are negative after the expiry: with a horizon of 30, -12 gives 12 and is
        // due, -31 gives 31 and is not.
        return -expiry.daysLeft <= horizonDays;
    case Expiry::Unreadable:
    case Expiry::Valid:
        break;
    }
    return false;
}
} // namespace

const ListLayout &reminderLayout(Document document)
{
    // Built once, at the first call, so the returned references stay valid while the program runs.
    static const ListLayout layouts[] = {layoutOf(Document::Tessera), layoutOf(Document::Certificato),
                                         layoutOf(Document::Porto)};
    return layouts[int(document)];
}

Reminders dueReminders(const QString &archivePath, const ReminderRequest &request, const QDate &today)
{
    Reminders reminders;
    const RecordLayout &layout = shooterLayout();
    const int date = layout.indexOf(dateField(request.document));
    const int porto = layout.indexOf(u"Porto");
    Archive archive(archivePath, layout);
    reminders.ok = archive.OpenArchive();
    if (reminders.ok) {
        const bool scanned = archive.ReadAll([&](qint64 position, const RecordView &card) {
            // A licence is watched only for a shooter who holds one.
            if (request.document == Document::Porto && trimControlBytes(card.rawBytes(porto)).isEmpty()) return true;
            const Expiry expiry = expiryOf(card.text(date), today, request.horizonDays);
            // The record is blank for now and is filled by position after the scan.
            if (isDue(expiry, request.horizonDays)) reminders.due.append({position, Record(layout), expiry});
            return true;
        });
        // The few cards due are read whole, for their lines now and their letters later; after a
        // failed scan, those found before it still are.
        bool read = true;
        for (qsizetype i = 0; read && i < reminders.due.size(); ++i) {
            read = archive.ReadRecord(reminders.due[i].position, reminders.due[i].card);
            // Cuts the list at the card that failed, so no blank record is left in it: a failure
            // at index 3 keeps the first three.
            if (!read) reminders.due.resize(i);
        }
        // CloseArchive stands first so that it runs even when the scan or a read has failed.
        reminders.ok = archive.CloseArchive() && scanned && read;
    }
    const ListLayout &lines = reminderLayout(request.document);
    // Each line is built once here instead of at every comparison of the sort.
    QList<std::pair<QString, Reminder>> sorted;
    sorted.reserve(reminders.due.size());
    for (const Reminder &reminder : std::as_const(reminders.due))
        sorted.append({BuildLine(lines, reminder.card.view()), reminder});
    // The sort is stable, so cards with the same date and equal lines stay in file order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        if (a.second.expiry.date != b.second.expiry.date) return a.second.expiry.date < b.second.expiry.date;
        return lineLess(a.first, b.first);
    });
    reminders.due.clear();
    for (const auto &entry : std::as_const(sorted))
        reminders.due.append(entry.second);
    return reminders;
}

QStringList reminderLines(const Reminders &reminders, Document document)
{
    QStringList lines;
    lines.reserve(reminders.due.size());
    for (const Reminder &reminder : reminders.due)
        lines.append(BuildLine(reminderLayout(document), reminder.card.view()));
    return lines;
}

QString documentPlural(Document document)
{
    return QString::fromUtf8(wordsOf(document).many);
}

QString reminderTitle(const ReminderRequest &request)
{
    QString plural = documentPlural(request.document);
    // The first letter is changed in place, so the plural must not be empty.
    plural[0] = plural[0].toUpper();
    return plural + QStringLiteral(" in scadenza entro ") + dayCount(request.horizonDays);
}

} // namespace velmora::desk
