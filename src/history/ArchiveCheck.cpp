/*
 * Checks archives against their change journals and words the results as Italian report lines.
 * checkProgramFolder gathers the archive names and runs checkArchive on each, which hashes the
 * records first, then replays the journal into one state per position and last compares the two.
 * Differences collect in a map by position, and the lowest position is the one reported; a damaged
 * journal or a failed reading returns before the records are compared with it. reportLine and
 * folderReport only turn finished results into text.
 */
#include "history/ArchiveCheck.h"

#include "records/Archive.h"
#include "records/ArchiveFiles.h"
#include "records/Journal.h"
#include "records/KnownFile.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace velmora::history {
namespace {
// What a position holds after its last entry: what the entry wrote if it reached the archive,
// what was there before it otherwise. An empty hash stands for no record at all.
struct PositionState
{
    QByteArray written;
    QByteArray before;
    // The entry that left this state; a difference found later at the position is reported under
    // this number.
    quint64 sequence = 0;

    // After an entry that turned A into B, finding A or B passes and C is a difference. For a new
    // record `before` is empty, so finding no record passes too.
    bool allows(const QByteArray &state) const { return state == written || state == before; }
};

// The size of the journal while no write of the archive is under way: an entry being written by
// another copy is not read half.
std::optional<qint64> quietJournalSize(const QString &archivePath)
{
    // The lock is held only while the size is taken, not during the scan: entries added later lie
    // beyond `upTo`. If the archive cannot be opened or locked, the size is taken all the same;
    // nullopt means there is no journal.
    OsFile archive = OsFile::open(nativePath(archivePath), OsFile::Access::ReadOnly);
    const bool locked = archive.isOpen() && archive.lockForReading();
    const QFileInfo journal(journalPath(archivePath));
    const std::optional<qint64> size = journal.exists() ? std::optional<qint64>(journal.size()) : std::nullopt;
    if (locked) archive.unlockAppends();
    return size;
}

ArchiveCheck::Finding findingOf(JournalDamage::Kind kind)
{
    switch (kind) {
    case JournalDamage::Kind::Missing:
        return ArchiveCheck::Finding::EntryMissing;
    case JournalDamage::Kind::Cut:
        return ArchiveCheck::Finding::JournalCut;
    // Altered shares the return below the switch with any value outside the enum.
    case JournalDamage::Kind::Altered:
        break;
    }
    return ArchiveCheck::Finding::EntryAltered;
}

} // namespace

ArchiveCheck checkArchive(const QString &archivePath, const RecordLayout &layout, const ProgressStep &progress)
{
    ArchiveCheck check;
    check.archive = QFileInfo(archivePath).fileName();
    // Returns a copy of `check` with what has been filled in so far, at least the archive's name.
    const auto unreadable = [&] {
        check.finding = ArchiveCheck::Finding::Unreadable;
        return check;
    };

    // The records before the journal: a save made meanwhile shows in the journal as a write not
    // yet in the records read, which is allowed, never the other way round.
    QList<QByteArray> records;
    if (QFileInfo::exists(archivePath)) {
        Archive archive(archivePath, layout);
        // One hash per record, in file order, so position p is at index p - 1. A false from
        // `progress` makes the reading count as failed.
        const bool read = archive.OpenArchive() && archive.ReadAll(
                                                       [&](qint64, const RecordView &record) {
                                                           records.append(sha256(record.bytes()));
                                                           return true;
                                                       },
                                                       progress);
        // CloseArchive stands first so that it runs even when the reading failed.
        if (!archive.CloseArchive() || !read) return unreadable();
    }
    check.records = records.size();

    std::map<qint64, PositionState> positions;
    struct Difference
    {
        quint64 sequence;
        // True when there was no record where the journal expects one; it chooses between
        // RecordGone and RecordChanged.
        bool gone;
    };
    // By position: the first difference found there.
    std::map<qint64, Difference> differences;
    // try_emplace keeps the entry already there, so what the journal scan finds at a position wins
    // over the later comparison with the records.
    const auto differs = [&](qint64 position, quint64 sequence, bool gone) {
        differences.try_emplace(position, Difference{sequence, gone});
    };
    // An append took the position after the last record, so every record before it was there
    // then; records are never taken away.
    qint64 needed = 0;
    // The append that set `needed`, named in the report if the archive turns out shorter.
    quint64 neededBy = 0;

    JournalScanOptions options;
    options.verify = true;
    options.hashBefore = true;
    // Taken after the records are read: a size from before could leave out the entry of a write
    // the records already show, and that record would look changed from elsewhere.
    options.upTo = quietJournalSize(archivePath);
    const JournalScan scan =
        options.upTo ? scanJournal(journalPath(archivePath), options,
                                   [&](const JournalEntry &entry) {
                                       const QByteArray before = entry.beforeHash;
                                       auto it = positions.find(entry.position);
                                       // A position's first entry has nothing to be compared with.
                                       // Later ones must have found what the previous entry
                                       // allows, and the difference is put down to that previous
                                       // entry.
                                       if (it != positions.end() && !it->second.allows(before))
                                           differs(entry.position, it->second.sequence, before.isEmpty());
                                       // Replaces the state only after the comparison above: `it`
                                       // points at this same element, and the entry would
                                       // otherwise be compared with itself.
                                       positions[entry.position] = {entry.writtenHash, before, entry.sequence};
                                       // An append at position 11 needs 10 records before it. The
                                       // appended record itself is not counted, as its write may
                                       // not have reached the archive.
                                       if (entry.append && entry.position - 1 > needed) {
                                           needed = entry.position - 1;
                                           neededBy = entry.sequence;
                                       }
                                   })
                     : JournalScan{};
    if (scan.status == JournalScan::Status::Failed) return unreadable();
    check.entries = scan.entries;
    // With a damaged journal the records are not compared, so `moreRecords` and `withoutHistory`
    // stay 0.
    if (scan.damage) {
        check.finding = findingOf(scan.damage->kind);
        check.sequence = scan.damage->sequence;
        check.position = scan.damage->position;
        return check;
    }

    for (const auto &[position, state] : positions) {
        // Positions count from 1, the list from 0. A position outside the archive is compared as
        // an empty hash, which passes only if the last entry wrote or found no record.
        const bool stored = position >= 1 && position <= records.size();
        if (!state.allows(stored ? records.at(position - 1) : QByteArray())) differs(position, state.sequence, !stored);
    }
    // With 8 records and 10 needed, position 9 is reported as gone. This catches missing records
    // that the loop above passes or that no entry names, and adds at most one difference, at the
    // first missing position.
    if (records.size() < needed) differs(records.size() + 1, neededBy, true);
    for (qint64 position = 1; position <= records.size(); ++position)
        if (!positions.count(position)) ++check.withoutHistory;
    // The map is ordered, so begin() is the lowest position, not the earliest entry.
    if (!differences.empty()) {
        const auto &[position, first] = *differences.begin();
        check.finding = first.gone ? ArchiveCheck::Finding::RecordGone : ArchiveCheck::Finding::RecordChanged;
        check.position = position;
        check.sequence = first.sequence;
        check.moreRecords = qint64(differences.size()) - 1;
    }
    return check;
}

QList<ArchiveCheck> checkProgramFolder(const QString &folder, const ProgressStep &progress)
{
    const QDir dir(folder);
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (archiveLayout(name)) names.append(name);
    const QString suffix = QLatin1String(kJournalSuffix);
    // The journal's name without its suffix is the archive's name. Those already listed are
    // skipped, so that no archive is checked twice.
    for (const QString &journal :
         QDir(dir.filePath(kHistoryFolder)).entryList({QLatin1Char('*') + suffix}, QDir::Files))
        if (const QString name = journal.chopped(suffix.size()); archiveLayout(name) && !names.contains(name))
            names.append(name);
    // The shooters and the weapons first, then the registers by year.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const auto rank = [](const QString &name) {
            return name == kShooterArchive ? 0 : name == kWeaponArchive ? 1 : 2;
        };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });

    constexpr qint64 kSteps = 1000;
    const qint64 total = kSteps * names.size();
    QList<ArchiveCheck> checks;
    for (const QString &name : std::as_const(names)) {
        // One check is appended per name, so the size of `checks` is the index of the current
        // archive.
        const qint64 before = kSteps * checks.size();
        if (progress && !progress(before, total)) break;
        // Fits one archive's progress into its thousand steps: for the third archive, 250 records
        // of 500 give 2000 + 500. A total of 0 counts as no progress, which avoids a division by
        // zero.
        const ProgressStep within = [&](qint64 done, qint64 of) {
            return !progress || progress(before + (of > 0 ? done * kSteps / of : 0), total);
        };
        const QString path = dir.filePath(name);
        ArchiveCheck check = checkArchive(path, *archiveLayout(name), within);
        // Two saves of one card between the readings are enough for a false difference: the record
        // was read as A, the journal goes A to B to C, and its last entry allows only B or C. The
        // second reading starts afresh, so its progress goes back to `before`.
        if (!check.intact()) check = checkArchive(path, *archiveLayout(name), within);
        checks.append(check);
    }
    return checks;
}

QString reportLine(const ArchiveCheck &check)
{
    const QString position = check.position ? QString::number(*check.position) : QStringLiteral("?");
    const QString sequence = QString::number(check.sequence);
    QString line = check.archive + QStringLiteral(": ");
    switch (check.finding) {
    case ArchiveCheck::Finding::Intact:
        // The bracket opened here is closed by the return below, after the optional count of cards
        // without history.
        line += check.entries == 1 ? QStringLiteral("integro (1 voce nello storico")
                                   : QStringLiteral("integro (%1 voci nello storico").arg(check.entries);
        if (check.withoutHistory == 1)
            line += QStringLiteral("; 1 scheda non ha ancora uno storico");
        else if (check.withoutHistory > 1)
            line += QStringLiteral("; %1 schede non hanno ancora uno storico").arg(check.withoutHistory);
        return line + QStringLiteral(").");
    case ArchiveCheck::Finding::EntryAltered:
        return line + QStringLiteral("danneggiato alla voce n. %1 dello storico (scheda n. %2): la voce è stata "
                                     "modificata o non è leggibile.")
                          .arg(sequence, position);
    case ArchiveCheck::Finding::EntryMissing:
        return line + QStringLiteral("danneggiato: nello storico manca la voce n. %1 (al suo posto c'è una voce della "
                                     "scheda n. %2).")
                          .arg(sequence, position);
    case ArchiveCheck::Finding::JournalCut:
        return line + QStringLiteral("danneggiato: lo storico è interrotto alla voce n. %1 (scheda n. %2).")
                          .arg(sequence, position);
    case ArchiveCheck::Finding::RecordChanged:
    case ArchiveCheck::Finding::RecordGone:
        line += check.finding == ArchiveCheck::Finding::RecordGone
                    ? QStringLiteral("danneggiato alla scheda n. %1: non è più nell'archivio (voce n. %2 dello "
                                     "storico)")
                    : QStringLiteral("danneggiato alla scheda n. %1: è diversa da come l'ha lasciata la voce n. %2 "
                                     "dello storico (modificata fuori dal programma)");
        // Here %1 is the position and %2 the entry, the reverse of the journal findings above.
        line = line.arg(position, sequence);
        if (check.moreRecords) line += QStringLiteral("; altre schede diverse: %1").arg(check.moreRecords);
        return line + QLatin1Char('.');
    case ArchiveCheck::Finding::Unreadable:
        break;
    }
    return line + QStringLiteral("non è stato possibile leggere l'archivio o il suo storico.");
}

QString folderReport(const QList<ArchiveCheck> &checks)
{
    if (checks.isEmpty()) return QStringLiteral("Nella cartella del programma non c'è nessun archivio.");
    QStringList lines;
    for (const ArchiveCheck &check : checks)
        lines.append(reportLine(check));
    return lines.join(QLatin1Char('\n'));
}

} // namespace velmora::history
