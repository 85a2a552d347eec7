#pragma once

#include "records/Progress.h"
#include "records/Record.h"
#include "register/AmmunitionMovements.h"
#include "render/ReportPage.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// One visit of a yearly register, as the personal data list it.
struct VisitEntry
{
    QString yearFile; // "2026.vis"
    qint64 position = 0;
    QString date, entryTime, exitDate, exitTime, cardNumber, stand, line, shooter, codFisc, amount, payment, paid;
    QStringList weapons; // the weapons of the card that are filled in
};

// A movement of a yearly ammunition file ("<year>.mun"), as the personal data list it.
struct MovementEntry
{
    int year = 0; // of the file: a movement's number counts within its year
    AmmunitionMovement movement;
};

struct HistoryEntry
{
    QDateTime time; // UTC
    QString computer, user, what;
};

// Everything the range keeps about one shooter (articles 15 and 20 of the GDPR): the card, its
// photo and attachments, the visits of every yearly register of the program folder, the red
// check-ins let in, the ammunition handed at those visits, the card's history. Nothing of it is
// changed by collecting it.
struct PersonalData
{
    qint64 position = 0;
    QString name, codFisc;
    QList<std::pair<QString, QString>> fields;    // every field of the card: its caption and text
    QList<std::pair<QString, QString>> documents; // attached document: its name and description
    QStringList registers;                        // the yearly registers read, oldest first
    QList<VisitEntry> visits;                     // matched by codice fiscale
    QList<VisitEntry> namesakeVisits;             // without a codice fiscale, under the same name
    QStringList overrides;                        // lines of Deroghe.txt, as stored
    // The Scarichi handed at the visits above, followed in the file by the Rettifiche that correct
    // them; those of the namesake visits apart, as the visits are.
    QList<MovementEntry> ammunition;
    QList<MovementEntry> namesakeAmmunition;
    QList<HistoryEntry> history; // newest first
};

// How visits are matched to the shooter, printed with them.
QString personalDataRule();

// The visits of the register at `path` that are the shooter's: those whose codice fiscale is
// `codFisc` (blanks round it and the case of its letters aside) go to `matched`, those without a
// codice fiscale whose name is `name` (blanks and case aside) to `namesakes`. Field bytes are
// compared as stored, and only the cards that match are decoded: one pass over the file. False
// when the register cannot be read.
bool findVisits(const QString &path, const QString &codFisc, const QString &name, QList<VisitEntry> &matched,
                QList<VisitEntry> &namesakes, const ProgressStep &progress = {});

// Collects the personal data of the shooter card at `position` of the shooter archive in the
// program folder; nothing when a register, an ammunition file, the overrides log or the history
// cannot be read.
std::optional<PersonalData> collectPersonalData(qint64 position, const Record &card, const ProgressStep &progress = {});

// "Dati_<nome>_<yyyy-mm-dd>", with every character Windows refuses in a name made "_".
QString personalDataFolderName(const QString &name, const QDate &date);

// The PDF summary "Dati personali conservati".
ReportPage personalDataReport(const PersonalData &data, const QImage &photo);

// Makes the folder of the personal data in `destination`: the PDF summary, the same data in an
// .xlsx workbook, the photo and its earlier versions kept in Storico, the attached documents.
// Everything is written into a temporary folder beside it, renamed only once whole ("_2", "_3"
// when the name is taken); on any failure nothing of it is left and the result is empty.
QString writePersonalData(const QString &destination, const PersonalData &data, const QDate &today);

} // namespace velmora
