#pragma once

#include "records/Record.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace velmora {

class CardScreen;

// What a double-click in a list or search does with each record whose line equals the chosen
// one. The window that opens the list hands it over; the list knows nothing of its opener.
using OpenAction = std::function<void(qint64 position, const Record &record)>;

// LoadCard on the card screen (none without a screen).
OpenAction loadCardOn(CardScreen *screen);
// Writes the text taken from the record into an edit of the opener.
OpenAction writeInto(QLineEdit *edit, std::function<QString(const RecordView &)> text);
// Copies record fields into edits of the opener: {edit, record field}, each trimmed.
OpenAction copyInto(const QList<QPair<QLineEdit *, QString>> &editFields);
// The register file open on the owner, the register screen.
QString registerFileOf(QWidget *owner);
// The source of a list over an archive of the program folder.
std::function<QString(QWidget *owner)> programArchive(const QString &fileName);

} // namespace velmora
