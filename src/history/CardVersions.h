#pragma once

#include "records/RecordLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmora::history {

// One version of a card: the record as it was for a while, and who wrote it.
struct CardVersion
{
    enum class Origin {
        Written,       // by the journal entry described below
        BeforeHistory, // before the journal began: written by an earlier installation
        Outside,       // by something that wrote no entry (another program, an earlier installation)
    };
    QByteArray bytes;
    Origin origin = Origin::Written;
    // The entry that wrote it (Origin::Written only).
    quint64 sequence = 0;
    QDateTime time; // UTC
    QString computer;
    QString user;
    bool inserted = false; // written as a new card
    // The fields whose texts differ from the version before it; empty for the oldest.
    QList<int> changed;
};

struct CardHistory
{
    enum class Status { Read, NoCard, Failed };
    Status status = Status::Failed;
    // Newest first; the first is the card as it is stored now.
    QList<CardVersion> versions;
};

// The versions of the card at `position`: its record as stored now, read under the archive's
// lock, and the records its overwrites replaced, from one reading of the journal that keeps only
// this position's entries. A write the journal describes but that never reached the archive (a
// crash between the two) makes no version; versions with the same texts one after the other are
// one. NoCard: the archive has no record at `position`.
CardHistory readCardHistory(const QString &archivePath, const RecordLayout &layout, qint64 position);

} // namespace velmora::history
