#pragma once

#include "records/Record.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// What a double-click in a list does with each record whose line equals the chosen one: the
// caller-mode actions of the lists and searches.
using OpenAction = std::function<void(qint64 position, const Record &record)>;

// The usual OpenAction: LoadCard on the card screen that owns the window.
OpenAction loadCardOn(QWidget *owner);
// Writes the text taken from the record into one edit control of the owner.
OpenAction writeInto(QWidget *owner, const QString &control, std::function<QString(const RecordView &)> text);
// Copies record fields into edit controls of the owner: {control, record field}, each trimmed.
OpenAction copyInto(QWidget *owner, const QList<QPair<QString, QString>> &controlFields);
// The register file open on the owner (its hidden lblFile).
QString registerFileOf(QWidget *owner);
// The source of a list over an archive of the program folder.
std::function<QString(QWidget *owner)> programArchive(const QString &fileName);

} // namespace velmora
