#pragma once

#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Journal.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

// A program folder with one archive in it, its records written by an earlier installation (no
// journal), for the tests of the change journal.
namespace velmora::test {

// A record whose every byte tells which record it is, so a misplaced write shows.
inline QByteArray patternRecord(const RecordLayout &layout, int seed)
{
    QByteArray bytes(layout.recordSize(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((seed * 31 + i * 7) & 0xFF);
    return bytes;
}

inline Record namedRecord(const RecordLayout &layout, const QString &name)
{
    Record r(layout);
    r.setText(0, name);
    r.setText(layout.fieldCount() - 2, name);
    return r;
}

class JournalFolder
{
public:
    JournalFolder(const RecordLayout &layout, int records,
                  const QString &name = QStringLiteral("Archivio_Tiratori.pro"))
        : m_layout(&layout), m_path(m_dir.filePath(name))
    {
        QByteArray bytes;
        for (int i = 1; i <= records; ++i)
            bytes += patternRecord(layout, i);
        m_seeded = writeFileBytes(m_path, bytes);
    }

    bool seeded() const { return m_seeded; }
    const RecordLayout &layout() const { return *m_layout; }
    QString folder() const { return m_dir.path(); }
    QString archive() const { return m_path; }
    QString journal() const { return journalPath(m_path); }
    QString storico() const { return m_dir.filePath(kHistoryFolder); }
    QByteArray archiveBytes() const { return fileBytes(m_path); }
    QByteArray journalBytes() const { return fileBytes(journal()); }

    // One save as the card screens make it: open, write over `position` (or append after the last
    // record), close. The sequence number of its entry; nothing when it failed.
    std::optional<quint64> write(qint64 position, const Record &record, Archive::Failure *failure = nullptr) const
    {
        Archive archive(m_path, *m_layout);
        bool written = archive.OpenArchive(Archive::ForWriting);
        if (written) {
            if (position > *archive.RecordCount()) {
                Record appended = record;
                written = archive.AppendRecord(appended).has_value();
            } else {
                written = archive.WriteRecord(position, record);
            }
        }
        if (failure) *failure = archive.failure();
        const std::optional<quint64> entry = archive.lastEntry();
        return archive.CloseArchive() && written ? entry : std::nullopt;
    }

    // The journal's entries as read back, with their before-images.
    QList<JournalEntry> entries() const
    {
        QList<JournalEntry> read;
        JournalScanOptions options;
        options.withBefore = true;
        scanJournal(journal(), options, [&](const JournalEntry &entry) { read.append(entry); });
        return read;
    }

private:
    QTemporaryDir m_dir;
    const RecordLayout *m_layout;
    QString m_path;
    bool m_seeded = false;
};

} // namespace velmora::test
