#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class RecordView;
class Record;

// "<year>.mun" in the program folder (TMovimentoMunizioni): the ammunition taken in and handed out
// in a year, one record per movement, only ever appended. A mistake is never edited away: a
// "Rettifica" names the movement it corrects and counts the other way.
enum class MovementKind { Carico, Scarico, Rettifica };

// "Carico", "Scarico", "Rettifica": the texts stored in the Tipo field and shown.
QString movementKindText(MovementKind kind);

// Quantities are whole rounds, above zero, of at most the nine digits the record holds.
constexpr int kMaxMovementQuantity = 999999999;

struct AmmunitionMovement
{
    qint64 number = 0; // its position in the year's file: the movement's number, the same for ever
    MovementKind kind = MovementKind::Carico;
    QDate date;
    QString time; // "hh:mm", when it was recorded
    QString calibre;
    int quantity = 0;
    QString supplier; // of a Carico
    QString document; // of a Carico: delivery note or invoice
    // A Scarico: the visit the rounds were handed at, and its shooter.
    int visitYear = 0;
    qint64 visitPosition = 0;
    QString cardNumber;
    QString shooter;
    qint64 corrects = 0; // a Rettifica: the number of the movement it corrects
    // Rounds added to (above zero) or taken from the calibre's balance; a Rettifica's sign is the
    // opposite of the movement it corrects. Set by the reader.
    qint64 effect = 0;
    QByteArray hash; // SHA-256 of the stored record, set by the reader
};

// The record of a movement, its number and effect aside.
Record movementRecord(const AmmunitionMovement &movement);
// A stored movement; nothing when its kind, date, calibre or quantity cannot be read.
std::optional<AmmunitionMovement> movementOf(qint64 number, const RecordView &record);

struct MovementsRead
{
    bool ok = false;
    QList<AmmunitionMovement> movements; // in file order, effects set
    // Records that cannot be read, or a Rettifica naming no movement it may correct: never
    // counted, always reported.
    QList<qint64> unreadable;
};

// The year's movements from the program folder; a missing file has none.
MovementsRead readMovements(const QString &folder, int year);

// Why a movement is refused.
enum class MovementProblem {
    None,
    Date,             // no valid date in the year of the file
    Calibre,          // empty
    Quantity,         // not a whole number from 1 to kMaxMovementQuantity
    Supplier,         // a Carico without supplier or document number
    Visit,            // a Scarico tied to no saved visit
    Corrected,        // a Rettifica naming no movement of the year, or another Rettifica
    CorrectedTooMuch, // a Rettifica of more rounds than are left of the movement it corrects
    Archive,          // the file or its change journal could not be written
};
// The message shown for a refusal.
QString movementProblemText(MovementProblem problem);

// What is wrong with `movement` among the year's `existing` movements.
MovementProblem checkMovement(const AmmunitionMovement &movement, int year, const QList<AmmunitionMovement> &existing);

// The rounds of movement `number` a Rettifica may still correct: its quantity less the Rettifiche
// naming it; nothing for a number that is no Carico or Scarico of `movements`.
std::optional<qint64> uncorrectedRounds(qint64 number, const QList<AmmunitionMovement> &movements);

struct MovementAppend
{
    MovementProblem problem = MovementProblem::None;
    qint64 number = 0;
};

// Appends the movement to the year's file (created when missing) under the archive's lock, after
// checking it against the movements stored then, so two office PCs never correct one movement
// twice. The calibre takes the spelling of the range's list when it matches one there; a Rettifica
// takes the calibre of the movement it corrects.
MovementAppend appendMovement(const QString &folder, int year, AmmunitionMovement movement);

// The range's calibres: every calibre of every year's movements, each once whatever its spelling
// (letter case and blanks aside), in alphabetical order. A new calibre joins the list with the
// Carico that brings it.
QStringList readCalibres(const QString &folder);
// Two spellings of one calibre ("9X21", "9 x 21") compare equal through this key.
QString calibreKey(const QString &calibre);
// The spelling of the list for a typed calibre; the typed text, trimmed, when the list has none.
QString listedCalibre(const QStringList &calibres, const QString &typed);

// The years of the program folder that have a movement file, ascending.
QList<int> movementYears(const QString &folder);

} // namespace velmora
