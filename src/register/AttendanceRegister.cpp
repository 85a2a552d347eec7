/*
 * Collects the visits of a register that fall in an interval, marks those whose stored bytes
 * changed since their first print, and lays them out as pages. readAttendance scans the archive
 * once and hashes each visit it keeps; markCorrections compares those hashes with the first prints
 * and asks journalAccount what the change journal knows. attendancePages comes last, because the
 * asterisk and the note it prints depend on the correction text set by markCorrections.
 */
#include "register/AttendanceRegister.h"

#include "history/CardVersions.h"
#include "history/FieldCaptions.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/Journal.h"
#include "records/RecordLayout.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace velmora {
namespace {
// Pairs of weapon and rounds fields in a record, Arma01 and Colpi01 to Arma06 and Colpi06. The
// layout must have a field for each name built from this count.
constexpr int kWeapons = 6;

AttendanceRow rowOf(qint64 position, const RecordView &record, const std::optional<QDate> &date)
{
    AttendanceRow row;
    row.position = position;
    // Taken over the record's bytes and not over the texts below, so a change in a field that is
    // not printed is noticed too.
    row.hash = sha256(record.bytes());
    row.date = date;
    // Kept as stored, so a date that cannot be read is still printed as it was written.
    row.dateText = record.text(u"DataEnt");
    row.entry = record.text(u"OraEnt");
    row.exit = record.text(u"OraUsc");
    row.shooter = record.text(u"Tiratore");
    row.codFisc = record.text(u"CodFisc");
    row.licence = record.text(u"Porto");
    row.licenceExpiry = record.text(u"FinePor");
    row.card = record.text(u"Tessera");
    row.cardExpiry = record.text(u"FineTes");
    row.stand = record.text(u"Stand");
    row.line = record.text(u"Linea");
    for (int i = 1; i <= kWeapons; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString weapon = record.text(QString(QStringLiteral("Arma") + number));
        const QString rounds = record.text(QString(QStringLiteral("Colpi") + number));
        // One text of the two is enough to keep the pair. Empty pairs are dropped and the print
        // numbers what remains: with only pairs 1 and 3 filled, the lines read Arma 1 and Arma 2.
        if (!weapon.isEmpty() || !rounds.isEmpty()) row.weapons.append({weapon, rounds});
    }
    return row;
}

bool within(const QDate &date, const QDate &from, const QDate &to)
{
    return date >= from && date <= to;
}

QString localMoment(const QDateTime &utc)
{
    // Converting can change the day as well as the hour: 23:30 UTC is 00:30 of the next day in a
    // zone one hour ahead.
    const QDateTime local = utc.toLocalTime();
    return QStringLiteral("%1 alle %2").arg(formatDate(local.date()), formatTime(local.time()));
}
} // namespace

AttendanceRead readAttendance(const QString &registerPath, const QDate &from, const QDate &to,
                              const ProgressStep &progress)
{
    AttendanceRead read;
    // Checked before opening, because a register that does not exist is an empty result and not a
    // failure; `end` would otherwise keep its default, Failed.
    if (!QFileInfo::exists(registerPath)) {
        read.end = WorkEnd::Done;
        return read;
    }
    const int currentYear = Clock::today().year();
    // Looked up once here, since the callback below runs for each record.
    const int dataEnt = accessLayout().indexOf(u"DataEnt");
    QList<AttendanceRow> dated;
    QList<AttendanceRow> undated;
    // Visits whose date cannot be read, waiting for the first readable date after them when no
    // visit before them had one.
    QList<AttendanceRow> waiting;
    // The last readable date in file order, which may differ from the latest one. It lends its day
    // to the undated visits stored after it.
    std::optional<QDate> lastDate;
    ProgressWatch watch(progress);
    Archive archive(registerPath, accessLayout());
    const bool ok = archive.OpenArchive() && archive.ReadAll(
                                                 [&](qint64 position, const RecordView &record) {
                                                     const std::optional<QDate> date =
                                                         readStoredDateBytes(record.rawBytes(dataEnt), currentYear);
                                                     // With records of 3 May, unreadable and 4 May in
                                                     // that order, the middle one counts as 3 May and is
                                                     // kept only if 3 May lies in the interval.
                                                     if (!date) {
                                                         if (!lastDate)
                                                             waiting.append(rowOf(position, record, date));
                                                         else if (within(*lastDate, from, to))
                                                             undated.append(rowOf(position, record, date));
                                                         return true;
                                                     }
                                                     // The first readable date decides for all the visits
                                                     // waiting before it: they are kept if it lies in the
                                                     // interval and dropped if not. Both tests must come
                                                     // before lastDate is set, as they recognise the
                                                     // first date by its being empty.
                                                     if (!lastDate && within(*date, from, to)) undated += waiting;
                                                     if (!lastDate) waiting.clear();
                                                     lastDate = date;
                                                     if (within(*date, from, to))
                                                         dated.append(rowOf(position, record, date));
                                                     return true;
                                                 },
                                                 watch.step());
    // Closed even when the reading failed or stopped, and a failed close counts against the result
    // too.
    const bool closed = archive.CloseArchive();
    read.end = watch.end(ok && closed);
    // Rows are filled in only after a complete read, so a caller never receives part of an
    // interval.
    if (read.end != WorkEnd::Done) return read;
    // Every row in `dated` has a date, so it can be dereferenced. The stable sort leaves visits
    // with the same date and time in file order.
    std::stable_sort(dated.begin(), dated.end(), [](const AttendanceRow &a, const AttendanceRow &b) {
        if (*a.date != *b.date) return *a.date < *b.date;
        return a.entry < b.entry; // "hh:mm": the text sorts as the time
    });
    // Undated visits are joined after the sort, which puts them at the end in file order.
    read.rows = dated + undated;
    return read;
}

// Walks the versions once, taking the first that qualifies as the latest write, which relies on
// the history running from newest to oldest. The text has no final full stop, because
// markCorrections adds it.
QString journalAccount(const QString &archivePath, const RecordLayout &layout, qint64 position, const QDateTime &since)
{
    const history::CardHistory history = history::readCardHistory(archivePath, layout, position);
    QList<int> changed;
    // Points into `history.versions`, so `history` must stay alive and unchanged until the text is
    // built.
    const history::CardVersion *latest = nullptr;
    for (const history::CardVersion &version : history.versions) {
        // A write at exactly `since` is not counted, only later ones.
        if (version.origin != history::CardVersion::Origin::Written || version.time <= since) continue;
        if (!latest) latest = &version;
        for (int field : version.changed)
            if (!changed.contains(field)) changed.append(field);
    }
    if (!latest) return {};
    // Field order replaces the order of discovery: writes that changed fields 7 and 4, then 2 and
    // 7, are listed as 2, 4, 7.
    std::sort(changed.begin(), changed.end());
    QStringList captions;
    for (int field : std::as_const(changed))
        captions.append(history::fieldCaption(layout, field));
    QString account = QStringLiteral("l'ultima volta il %1 da %2 (%3)")
                          .arg(localMoment(latest->time), latest->computer, latest->user);
    if (!captions.isEmpty()) account += QStringLiteral("; dati cambiati: ") + captions.join(QStringLiteral(", "));
    return account;
}

void markCorrections(QList<AttendanceRow> &rows, const QHash<qint64, FirstPrint> &firstPrints,
                     const QString &registerPath)
{
    for (AttendanceRow &row : rows) {
        const auto first = firstPrints.constFind(row.position);
        // A visit never printed, or one with the same bytes, keeps an empty correction and prints
        // without a mark.
        if (first == firstPrints.cend() || first->hash == row.hash) continue;
        QString note = QStringLiteral("* Modificata dopo la stampa del %1 (pagina %2)")
                           .arg(formatDate(first->printedAt.toLocalTime().date()))
                           .arg(first->page);
        // The print moment is passed whole, not as the local day shown in the note, so a write
        // later on the day of the print still counts.
        const QString account = journalAccount(registerPath, accessLayout(), row.position, first->printedAt);
        if (!account.isEmpty())
            note += QStringLiteral(": ") + account + QLatin1Char('.');
        else
            note += QStringLiteral(" da un altro programma: lo storico delle modifiche non ne ha traccia.");
        row.correction = note;
    }
}

OfficialPages attendancePages(const OfficialHeading &heading, const QList<AttendanceRow> &rows)
{
    // The first four widths, 14, 20, 11 and 11, are repeated in the indent given to officialPages
    // below, 56 in all; change both together. The cells of each row follow this column order.
    static const QList<OfficialColumn> columns = {
        {QStringLiteral("N."), 14, true},       {QStringLiteral("Data"), 20},
        {QStringLiteral("Entrata"), 11},        {QStringLiteral("Uscita"), 11},
        {QStringLiteral("Tiratore"), 50, true}, {QStringLiteral("Codice fiscale"), 34},
        {QStringLiteral("Porto d'armi"), 50},   {QStringLiteral("Scadenza"), 19},
        {QStringLiteral("Tessera"), 28},        {QStringLiteral("Scadenza"), 19},
        {QStringLiteral("Stand"), 11},          {QStringLiteral("Linea"), 10}};
    QList<OfficialRow> printed;
    printed.reserve(rows.size());
    for (const AttendanceRow &row : rows) {
        OfficialRow line;
        // The asterisk leads the reader to the note under the row, which begins with the same
        // sign.
        line.cells = {QString::number(row.position) + (row.correction.isEmpty() ? QString() : QStringLiteral(" *")),
                      row.dateText,
                      row.entry,
                      row.exit,
                      row.shooter,
                      row.codFisc,
                      row.licence,
                      row.licenceExpiry,
                      row.card,
                      row.cardExpiry,
                      row.stand,
                      row.line};
        // Numbering starts again at 1 for each visit.
        int n = 0;
        for (const auto &[weapon, rounds] : row.weapons)
            line.under.append({QStringLiteral("Arma %1: %2").arg(++n).arg(weapon), QStringLiteral("Colpi: ") + rounds});
        if (!row.date)
            line.notes.append(QStringLiteral("Data di entrata non leggibile: la visita è elencata alla fine "
                                             "dell'intervallo in cui è registrata."));
        if (!row.correction.isEmpty()) line.italicNotes.append(row.correction);
        printed.append(line);
    }
    // The weapons under the shooter, after the number, the date and the times.
    return officialPages(heading, columns, printed, 14 + 20 + 11 + 11);
}

} // namespace velmora
