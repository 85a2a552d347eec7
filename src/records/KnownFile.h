#pragma once

#include "records/FileAccess.h"

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace velmora {

// A path as the file-access layer takes it.
std::filesystem::path nativePath(const QString &path);

// The content of a file the program opens by a known name (a card photo, the password store).
// Anything but a regular file in its place reads as NotRegular with no bytes, without waiting.
struct KnownFile
{
    OpenStatus status = OpenStatus::Failed;
    QByteArray bytes;
};
KnownFile readKnownFile(const QString &path);

// Replaces a side file (settings, password store) with `bytes` in one step: a reader in another
// copy of the program sees the old file or the new one, never half of either. A failure leaves
// the old file as it was.
bool writeWholeFile(const QString &path, const QByteArray &bytes);

// Appends `line` (with its line end) to a log the program only ever appends to (Deroghe.txt,
// Stampe_Registri.txt), under the file's own append lock, the byte the archives lock: two office
// PCs never interleave their lines. A missing log is created. False when it cannot be opened or
// written; a half-written line is cut off again, so the next line never follows a broken one.
bool appendLogLine(const QString &path, const QByteArray &line);

} // namespace velmora
