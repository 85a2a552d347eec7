#pragma once

#include "records/Record.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// The one text every archive failure is reported with (the two lines are separated by LF CR LF CR).
QString archiveFailureMessage();

// Archive file names in the program folder.
inline const QString kShooterArchive = QStringLiteral("Archivio_Tiratori.pro");
inline const QString kWeaponArchive = QStringLiteral("Schedario_Armi.pro");
QString registerFileName(const QString &year); // "<year>.vis"

// A fixed-record archive file, opened and closed around each user action. Nothing is locked, so
// other processes may read and write the same file meanwhile.
//
// Safety rules that keep a card from ever being lost:
// - an existing file is never truncated or emptied: a missing one is created exclusively;
// - a record goes to disk as one whole buffer and is flushed before the write reports success;
// - any failure (open, seek, read, write, flush, close) is returned, never swallowed.
class Archive
{
public:
    Archive(QString path, const RecordLayout &layout);
    ~Archive();
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    const RecordLayout &layout() const { return *m_layout; }

    bool OpenArchive();
    // Complete records only: an incomplete tail is neither counted nor read.
    std::optional<qint64> RecordCount() const;
    // Reads record p (1-based, 1 <= p <= RecordCount) into the buffer.
    bool ReadRecord(qint64 position, Record &buffer);
    // Writes the buffer over record p, or appends it when p = RecordCount + 1.
    bool WriteRecord(qint64 position, const Record &buffer);
    // Hands every complete record to `each` in file order with its position; `each` may return
    // false to stop early (that is not a failure).
    bool ReadAll(const std::function<bool(qint64 position, const RecordView &record)> &each);
    bool CloseArchive();

private:
    QString m_path;
    const RecordLayout *m_layout;
    int m_fd = -1;
};

} // namespace velmora
