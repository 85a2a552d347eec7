#pragma once

#include "records/Progress.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::backup {

struct RestoreRequest
{
    QString programFolder;
    QString backupFolder;
    QString zipPath; // the backup to put back
    QDateTime now;   // local time: names the backup made first and the folder of what is moved aside
};

struct RestoreResult
{
    enum class Status {
        Done,          // the folder now holds what the backup holds
        OthersPresent, // another copy of the program works on the folder: nothing done
        NoLock,        // the shooter archive cannot be opened for writing or locked: nothing done
        Refused,       // the backup failed its check: nothing done
        UndoNotMade,   // the backup of the folder as it is could not be made: nothing done
        Cancelled,     // the operator stopped it before anything was changed
        Failed,        // a step failed and everything done before it was put back as it was
        Damaged,       // a step failed and the folder could not be put back: `undoBackup` holds it
    };
    Status status = Status::Failed;
    QString reason;          // why, for the operator's message
    QString undoBackup;      // the backup of the folder as it was, made first: restoring it undoes this one
    QString movedAside;      // the folder (in the program folder) of the files the backup did not hold
    QStringList keptCurrent; // files left as they are because they never go back (print logs)
};

// Puts a backup back into the program folder. It holds the folder alone for the whole work (no
// other copy of the program may be at work on it, none can start meanwhile); unpacks the backup
// into a work folder inside the program folder and checks every file against the manifest; makes
// and verifies a backup of the folder as it is, so the restore can be undone; only then makes the
// folder equal to the backup: files the backup does not hold are moved into a dated folder, the
// shooter archive is rewritten in place (the presence byte of every copy lies in it), every other
// file replaced. Should a step fail, what was done is undone. `progress` may cancel up to the
// first change.
RestoreResult restoreBackup(const RestoreRequest &request, const ProgressStep &progress = {});

// Files that never go back to an older state, whatever the backup holds: the print log of the
// official registers (page numbers run on from one print to the next, matching stamped sheets)
// and the yearly close files. A restore keeps the folder's one unless the backup's has more lines.
bool neverGoesBack(const QString &relativeName);

// Tests only: `hook` runs before each change a restore makes to the program folder, numbered from
// 0; a false from it fails that change, as a full disk or a file held open by another program
// would. An empty function removes it.
void setRestoreStepForTests(std::function<bool(int step)> hook);

} // namespace velmora::backup
