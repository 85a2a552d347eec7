#pragma once

#include "records/Progress.h"
#include "records/RecordLayout.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::history {

// What reading an archive against its change journal found. The chain of the journal shows
// damage and changes made without care (a byte changed, an entry taken out, the journal cut, a
// record written by something else); it is no proof against someone who writes the whole chain
// again.
struct ArchiveCheck
{
    enum class Finding {
        Intact,
        EntryAltered,  // an entry's bytes no longer give its chain value, or are no entry
        EntryMissing,  // entries were taken out before `sequence`
        JournalCut,    // the journal ends inside entry `sequence`
        RecordChanged, // the record at `position` is not what the journal's last entry for it left
        RecordGone,    // the journal wrote a record at `position` that the archive no longer has
        Unreadable,    // the archive or its journal cannot be read
    };
    QString archive; // the archive's file name
    Finding finding = Finding::Intact;
    quint64 sequence = 0;           // the entry where the difference shows
    std::optional<qint64> position; // the card it concerns, when it can be told
    qint64 moreRecords = 0;         // further records that differ, besides the first
    quint64 entries = 0;            // entries in the journal
    qint64 records = 0;             // records in the archive
    qint64 withoutHistory = 0;      // records no entry has written yet

    bool intact() const { return finding == Finding::Intact; }
};

// Reads the archive's records, then its journal through to the end: the chain holds, the
// sequence numbers follow one another, and each position's last entry that reached the archive
// left the record that is there. A position no entry names is a card nobody changed since the
// journal began. A missing archive is read as one without records, and is not created.
// `progress` hears of the archive's records read; a false from it stops the check, which then
// reads as Unreadable.
ArchiveCheck checkArchive(const QString &archivePath, const RecordLayout &layout, const ProgressStep &progress = {});

// Every archive of the program folder (the shooters, the weapons, every year's register) and every
// journal in Storico whose archive has gone. An archive found damaged is read once more before it
// is reported, so that a save made at another computer during the reading is not taken for
// damage. `progress` counts a thousand steps an archive; once it has said false the list is not
// complete and must not be reported.
QList<ArchiveCheck> checkProgramFolder(const QString &folder, const ProgressStep &progress = {});

// One line of the report for the archive, in Italian.
QString reportLine(const ArchiveCheck &check);
// The report on a whole folder, one line per archive.
QString folderReport(const QList<ArchiveCheck> &checks);

} // namespace velmora::history
