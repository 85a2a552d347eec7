#pragma once

#include "desk/OfficeSettings.h"
#include "desk/Reminders.h"
#include "render/ReportPage.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace velmora::desk {

// The reminder letter's text among the program's resources, with its fields written {{NAME}}.
QString reminderTemplate();

// The template with each {{NAME}} it knows replaced by its value, in one pass from start to end:
// a value is copied as it is and never read again, so a card text holding "{{x}}" or "[NOME]" is
// printed as typed. A name it does not know stays as the template writes it.
QString fillTemplate(const QString &text, const QHash<QString, QString> &fields);

// The place of the office's address: the part after its last comma, without postal code and
// province ("Via Roma 1, 20121 Milano (MI)" gives "Milano"); empty when the address names none.
QString placeOf(const QString &address);

// The fields of one shooter's letter.
QHash<QString, QString> letterFields(const Reminder &reminder, Document document, const OfficeSettings &office,
                                     const QDate &today);

// One A4 letter per reminder, each on a page of its own: the office's name and addresses at the
// top, the shooter's name and address where a window envelope shows them, the filled text under
// them.
ReportPage reminderLetters(const QList<Reminder> &reminders, Document document, const OfficeSettings &office,
                           const QDate &today, const QString &templateText);

} // namespace velmora::desk
