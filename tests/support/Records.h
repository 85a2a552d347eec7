#pragma once

#include "records/Record.h"
#include "records/RecordLayout.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Archives written and read field by field, by the record's field names ("Tiratore", "Segnala"),
// as an earlier session of the program would have left them.
namespace velmora::test {

using Fields = QMap<QString, QString>;

Record recordOf(const RecordLayout &layout, const Fields &fields);

// Appends the records to the archive (created when missing), without a change journal; false on
// any failure.
bool appendRecords(const QString &path, const RecordLayout &layout, const QList<Fields> &records);

// The texts of stored record `position`, field by field; empty when it cannot be read.
QStringList storedTexts(const QString &path, const RecordLayout &layout, qint64 position);

// The layout a _data row names by its record name ("TSchedaArma", "TSchedaAccesso", "TMovimentoMunizioni",
// else shooter).
const RecordLayout &layoutNamed(const QString &recordName);

} // namespace velmora::test
