#pragma once

#include "records/FileAccess.h"
#include "records/Journal.h"
#include "records/Progress.h"
#include "records/Record.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// Archive file names in the program folder.
inline const QString kShooterArchive = QStringLiteral("Archivio_Tiratori.pro");
inline const QString kWeaponArchive = QStringLiteral("Schedario_Armi.pro");
// "<year>.vis" for a year of exactly four digits 0-9; nothing for any other text, so that no
// text typed or pasted into a year field can name a file elsewhere ("../x").
std::optional<QString> registerFileName(const QString &year);
// "<year>.mun", the year's ammunition movements, by the same rule.
std::optional<QString> movementFileName(const QString &year);

// A fixed-record archive file, opened and closed around each user action. Other processes may
// read and write the same file meanwhile (two office PCs on one shared folder).
//
// Safety rules that keep a card from ever being lost:
// - an existing file is never truncated or emptied: a missing one is created exclusively;
// - a record goes to disk as one whole buffer and is flushed before the write reports success;
// - an append takes its position under the append lock, so two copies of the program never
//   write two new cards to one position; a failed append cuts the file back to its last whole
//   record before the lock is released, so no half record is left at the end;
// - any failure (open, seek, read, write, flush, close) is returned, never swallowed;
// - every write is first described in the archive's change journal (records/Journal.h), flushed
//   before the record is written: a journal that cannot be written stops the write;
// - overwrites hold the append lock for the short time of the write, and a single record is read
//   under the same lock shared, so a card is never read half old and half new.
//
// Only a save opens the file for writing: lists, searches, exports, statistics and browsing open
// it for reading, so that an archive the program may only read (a CD, a read-only share, a copy
// kept for inspection) is still shown, and a save there fails with the archive message.
class Archive
{
public:
    enum Purpose { ForReading, ForWriting };

    Archive(QString path, const RecordLayout &layout);
    ~Archive();
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    const RecordLayout &layout() const { return *m_layout; }

    // Opens the existing file, or creates a missing one. An archive already open for reading is
    // opened again for writing when a write is asked for.
    bool OpenArchive(Purpose purpose = ForReading);
    // Complete records only: an incomplete tail is neither counted nor read.
    std::optional<qint64> RecordCount() const;
    // Reads record p (1-based, 1 <= p <= RecordCount) into the buffer.
    bool ReadRecord(qint64 position, Record &buffer);
    // Whether the record about to be overwritten is still the one the caller read: it runs under
    // the lock with the record as it is on disk; false writes nothing (Failure::Conflict).
    using StillAsRead = std::function<bool(const Record &stored)>;
    // Writes the buffer over record p, or appends it when p = RecordCount + 1 (and still is
    // under the append lock: a position another copy took meanwhile is not written). Writes and
    // appends fail on an archive opened for reading.
    bool WriteRecord(qint64 position, const Record &buffer, const StillAsRead &stillAsRead = {});
    // Appends the buffer under the append lock and returns the position written. `prepare` runs
    // under the lock with the position the record is about to take; it may change the buffer, or
    // return false to write nothing.
    using PrepareAppend = std::function<bool(qint64 position, Record &buffer)>;
    std::optional<qint64> AppendRecord(Record &buffer, const PrepareAppend &prepare = {});
    // Reads the `count` records from position p on (1-based, all complete) into `into`, which has
    // room for them: the readers that keep positions instead of records read them back this way.
    bool readRecords(qint64 position, qint64 count, char *into);
    // Hands every complete record to `each` in file order with its position; `each` may return
    // false to stop early (that is not a failure). `progress` hears of every block read, in
    // records of the whole; a false from it stops the read the same way.
    bool ReadAll(const std::function<bool(qint64 position, const RecordView &record)> &each,
                 const ProgressStep &progress = {});
    bool CloseArchive();

    // Why the last write or append wrote nothing.
    enum class Failure { None, Archive, Journal, Conflict };
    Failure failure() const { return m_failure; }
    // The journal entry of the last record written: a side file replaced with it (the card's
    // photo) is kept in Storico under its number.
    std::optional<quint64> lastEntry() const { return m_lastEntry; }

private:
    bool writeAt(qint64 position, const Record &buffer);
    // Under the append lock: the journal entry, then the record. `count` is the record count seen
    // under the lock.
    bool writeLocked(qint64 position, const Record &buffer, qint64 count);
    bool fail(Failure failure);

    QString m_path;
    const RecordLayout *m_layout;
    OsFile m_file;
    bool m_writable = false;
    bool m_locked = false; // this archive holds the append lock
    JournalWriter m_journal;
    Failure m_failure = Failure::None;
    std::optional<quint64> m_lastEntry;
};

} // namespace velmora
