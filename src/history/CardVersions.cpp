#include "history/CardVersions.h"

#include "records/Archive.h"
#include "records/Journal.h"

#include <QFileInfo>

#include <algorithm>

namespace velmora::history {
namespace {
// A state of the record seen on disk: before an overwrite, or now.
struct Seen
{
    QByteArray bytes;
    qsizetype before; // how many of the position's entries came before it was seen
};
} // namespace

CardHistory readCardHistory(const QString &archivePath, const RecordLayout &layout, qint64 position)
{
    CardHistory history;
    // The record first, then the journal: an entry written meanwhile describes a write the record
    // read does not show yet, which reads as a write not made, never as a change made elsewhere.
    if (!QFileInfo::exists(archivePath)) {
        history.status = CardHistory::Status::NoCard;
        return history;
    }
    Archive archive(archivePath, layout);
    Record current(layout);
    const auto count = archive.OpenArchive() ? archive.RecordCount() : std::nullopt;
    const bool stored = count && position >= 1 && position <= *count;
    const bool read = stored && archive.ReadRecord(position, current);
    if (!archive.CloseArchive() || !count || read != stored) return history;
    if (!stored) {
        history.status = CardHistory::Status::NoCard;
        return history;
    }

    QList<JournalEntry> entries;
    JournalScanOptions options;
    options.position = position;
    options.withBefore = true;
    const JournalScan scan =
        scanJournal(journalPath(archivePath), options, [&](const JournalEntry &entry) { entries.append(entry); });
    if (scan.status == JournalScan::Status::Failed) return history;

    QList<Seen> seen;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!entries.at(i).append) seen.append({entries.at(i).before, i});
    seen.append({current.bytes(), entries.size()});

    QList<CardVersion> versions; // oldest first
    for (const Seen &state : std::as_const(seen)) {
        // Two sightings of the same texts are one version: a save that changed nothing, or a
        // write that never reached the archive.
        if (!versions.isEmpty() && differingFields(RecordView(layout, versions.last().bytes.constData()),
                                                   RecordView(layout, state.bytes.constData()))
                                       .isEmpty())
            continue;
        CardVersion version;
        version.bytes = state.bytes;
        // Written by the latest entry before the sighting that wrote exactly these bytes.
        const QByteArray hash = sha256(state.bytes);
        qsizetype writer = state.before - 1;
        while (writer >= 0 && entries.at(writer).writtenHash != hash)
            --writer;
        if (writer >= 0) {
            const JournalEntry &entry = entries.at(writer);
            version.sequence = entry.sequence;
            version.time = entry.time();
            version.computer = entry.computer;
            version.user = entry.user;
            version.inserted = entry.append;
        } else {
            version.origin = state.before == 0 ? CardVersion::Origin::BeforeHistory : CardVersion::Origin::Outside;
        }
        if (!versions.isEmpty())
            version.changed = differingFields(RecordView(layout, versions.last().bytes.constData()),
                                              RecordView(layout, version.bytes.constData()));
        versions.append(version);
    }
    std::reverse(versions.begin(), versions.end());
    history.versions = versions;
    history.status = CardHistory::Status::Read;
    return history;
}

} // namespace velmora::history
