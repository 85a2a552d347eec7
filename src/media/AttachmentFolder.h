#pragma once

#include "records/Progress.h"

#include <QString>

namespace velmora {

// Documenti_Allegati: the documents attached to shooter and weapon cards, shared by both
// archives. A card refers to a document by its bare name; the same name on two cards is the
// same file.
inline constexpr char kAttachmentFolder[] = "Documenti_Allegati";

QString attachmentFolderPath();

// A name read from a card (an earlier installation, a hand-edited record) is used only as a name
// inside the folder: "." and "..", a separator of any system ("/", "\", ":") or a character below
// 32 would reach another file or device, so such a name is never opened or written. The folder
// moves between Windows and Linux, so neither is a name Windows cannot hold: a device name (CON,
// PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, any case, with or without an extension), a dot at the end,
// or one of < > " | ? *.
bool isSafeAttachmentName(const QString &name);
// A chosen file's name as the card will store it: safe, and read back from the record as the very
// same name (no blanks at its ends, characters Windows-1252 holds, at most the field's 250),
// so that it never names another file once saved.
bool isStorableAttachmentName(const QString &name);
// The file of a safe name in the folder; empty for any other name.
QString attachmentPath(const QString &name);

// What browsing to `source` takes: its name cannot be kept in a card; the file is the folder's own
// file of that name (nothing to copy); the folder already holds another file of that name (ask
// before replacing it); or a plain copy.
enum class AttachmentStep { BadName, AlreadyInFolder, AskOverwrite, Copy };
AttachmentStep attachmentStep(const QString &source);

// Copies `source` into the folder under its own name, replacing a file of that name; creates the
// folder (and its parents) when missing. The folder's file is replaced only once the whole copy
// is written, so a failure (unreadable source, not a regular file, full disk) leaves it as it was,
// and so does a copy that `progress` (told of the bytes copied) cancels: false for both.
bool copyIntoAttachments(const QString &source, const ProgressStep &progress = {});

} // namespace velmora
