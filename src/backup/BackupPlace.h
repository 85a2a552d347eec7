#pragma once

#include "desk/OfficeSettings.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora::backup {

// The backup folder the settings name, as an absolute path: the folder Backup in the program
// folder when they name none, a relative path taken from the program folder.
QString backupFolderPath(const OfficeSettings &settings);

// What the start menu says of backups.
struct BackupLine
{
    QString text;
    bool warning = false; // shown in red: the operator should make one
};

// `last`: the newest good backup; `skipped`: when the operator last skipped the backup at exit.
// A skip counts until a newer backup is made; no backup, or one older than `days`, is a warning.
BackupLine backupLine(const QDateTime &now, int days, const std::optional<QDateTime> &last,
                      const std::optional<QDateTime> &skipped);

} // namespace velmora::backup
