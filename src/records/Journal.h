#pragma once

#include "records/FileAccess.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// The change journal of an archive: every record the program writes is first described by one
// entry appended to <program folder>/Storico/<archive file name>.sto ("Storico/2026.vis.sto"),
// flushed before the record itself is written. Earlier installations never look into Storico, so
// the archives stay as they always were.
//
// An entry, integers little-endian, is self-delimiting:
//   "VSTO", total length L (4 bytes), sequence number (8, from 1), time in milliseconds since
//   1970-01-01 UTC (8), position (8), computer name and system user (each a 2-byte length and
//   UTF-8), the record as it was before an overwrite (a 4-byte length, 0 for an append, and the
//   bytes), SHA-256 of the record written (32), chain value (32): SHA-256 of the previous entry's
//   chain value (32 zero bytes before the first entry) followed by this entry's bytes up to the
//   chain value, and L again, so the last entry is found from the end of the file.
inline const QString kHistoryFolder = QStringLiteral("Storico");
inline constexpr char kJournalSuffix[] = ".sto";
inline constexpr int kHashSize = 32;

// Storico/<archive file name>.sto beside the archive.
QString journalPath(const QString &archivePath);
// The folder Storico beside the archive.
QString historyFolderOf(const QString &archivePath);

QByteArray sha256(QByteArrayView bytes);

struct JournalEntry
{
    quint64 sequence = 0;
    qint64 msecsUtc = 0;
    qint64 position = 0;
    QString computer;
    QString user;
    bool append = false;
    QByteArray before;      // the record before an overwrite, when the reader asked for it
    QByteArray beforeHash;  // its SHA-256, when the reader asked for it
    QByteArray writtenHash; // SHA-256 of the record written
    QByteArray chain;
    qint64 offset = 0; // where the entry begins in the journal

    QDateTime time() const { return QDateTime::fromMSecsSinceEpoch(msecsUtc, Qt::UTC); }
};

// The entry's bytes, its chain value computed over `previousChain` (and stored in `entry`).
QByteArray encodeJournalEntry(JournalEntry &entry, QByteArrayView previousChain, QByteArrayView written);

// Appends entries to one archive's journal. The archive's own lock is held around every append:
// the journal takes no lock of its own, so there are never two file locks at once.
class JournalWriter
{
public:
    explicit JournalWriter(QString archivePath);

    // Appends the entry of a write of `written` at `position` (`before`: the record it replaces,
    // empty for an append) and flushes it. Returns its sequence number; nothing on any failure,
    // the journal then left as it was.
    std::optional<quint64> append(qint64 position, QByteArrayView before, QByteArrayView written);
    bool close();

private:
    // Finds the last whole entry. A tail cut by a crash while an entry was written is cut off: it
    // stands for a record write that never began.
    bool findTail(qint64 &end, quint64 &sequence, QByteArray &chain);

    QString m_path;
    OsFile m_file;
    QString m_computer;
    QString m_user;
};

// Where a journal stops being whole.
struct JournalDamage
{
    enum class Kind {
        Altered, // the bytes of an entry were changed, or are no entry at all
        Missing, // entries are missing before this one
        Cut,     // the journal ends inside an entry
    };
    Kind kind = Kind::Altered;
    quint64 sequence = 0;           // the sequence number expected there
    std::optional<qint64> position; // the position the entry found there names, when it can be read
    qint64 offset = 0;
};

struct JournalScanOptions
{
    // Checks the sequence numbers and the chain and stops at the first damage.
    bool verify = false;
    // Only the entries of this position are handed on (0: every entry).
    qint64 position = 0;
    // The entries handed on come with their before-image, and its hash.
    bool withBefore = false;
    bool hashBefore = false;
    // Reads no further than this many bytes.
    std::optional<qint64> upTo;
};

struct JournalScan
{
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    quint64 entries = 0; // whole entries read
    quint64 lastSequence = 0;
    std::optional<JournalDamage> damage;
};

// Reads a journal from its beginning in large chunks, handing the entries asked for to `each` in
// file order. A journal without damage, or one read without `verify`, is read to its end; the
// bytes after a damage that breaks its structure cannot be read.
JournalScan scanJournal(const QString &path, const JournalScanOptions &options,
                        const std::function<void(const JournalEntry &)> &each = {});

} // namespace velmora
