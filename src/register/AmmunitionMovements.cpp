/*
 * Keeps the ammunition movements of each year in an archive of their own and works out what each
 * one adds to or takes from the rounds held. movementRecord and movementOf convert between a
 * movement and its stored record; appendMovement checks a new movement against the stored ones and
 * writes it, and readMovements reads a year back. A stored movement is corrected by appending a
 * Rettifica that names its number, and correctedBy is the shared rule for what is left to correct.
 * Nothing is cached between calls: each one reads the files again.
 */
#include "register/AmmunitionMovements.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/Journal.h"
#include "records/Record.h"
#include "records/RecordLayout.h"
#include "records/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>

namespace velmora {
namespace {
QString pathOf(const QString &folder, int year)
{
    // A year that movementFileName refuses leaves the file name empty, so appendMovement tests the
    // year before it builds the path.
    return QDir(folder).filePath(movementFileName(QString::number(year)).value_or(QString()));
}

// A whole number of the record, digits only; nothing for an empty or other text.
std::optional<qint64> storedNumber(const QString &text)
{
    // The largest qint64 has 19 digits, so a number of up to 18 digits cannot overflow.
    if (!isAsciiDigits(text) || text.size() > 18) return std::nullopt;
    return text.toLongLong();
}

// Compares with the very texts movementKindText writes, case included.
std::optional<MovementKind> kindOf(const QString &text)
{
    for (MovementKind kind : {MovementKind::Carico, MovementKind::Scarico, MovementKind::Rettifica})
        if (text == movementKindText(kind)) return kind;
    return std::nullopt;
}

qint64 signOf(MovementKind kind)
{
    // A Rettifica has no sign of its own: readMovements takes the opposite of the corrected
    // movement's sign.
    return kind == MovementKind::Scarico ? -1 : 1;
}

// The movement a Rettifica may correct among `movements` (a Carico or Scarico stored before it),
// and how many of its rounds earlier Rettifiche have left uncorrected.
struct Corrected
{
    // Points into the list given to correctedBy, so it is valid only while that list stays alive
    // and unchanged; null when no such movement was found.
    const AmmunitionMovement *movement = nullptr;
    qint64 left = 0;
};

// Goes through the movements once: the one numbered `corrects` sets the rounds left, and each
// later Rettifica naming it takes its own off. With a Carico 4 of 100 rounds and a Rettifica 7 of
// 30, 70 are left for `before` = 9, but still 100 for `before` = 7. Callers that want every
// movement counted pass the largest qint64.
Corrected correctedBy(qint64 corrects, qint64 before, const QList<AmmunitionMovement> &movements)
{
    Corrected found;
    for (const AmmunitionMovement &m : movements) {
        // Stopping here relies on the list being in ascending order of number, as the archive is
        // read.
        if (m.number >= before) break;
        // A Rettifica cannot itself be corrected, so naming one finds nothing.
        if (m.number == corrects && m.kind != MovementKind::Rettifica) {
            found.movement = &m;
            found.left = m.quantity;
        } else if (found.movement && m.kind == MovementKind::Rettifica && m.corrects == corrects) {
            found.left -= m.quantity;
        }
    }
    return found;
}
} // namespace

// These texts are stored in the Tipo field, so changing one would make the records already written
// unreadable to kindOf. A new one must fit Tipo's 10 bytes.
QString movementKindText(MovementKind kind)
{
    switch (kind) {
    case MovementKind::Carico:
        return QStringLiteral("Carico");
    case MovementKind::Scarico:
        return QStringLiteral("Scarico");
    case MovementKind::Rettifica:
        return QStringLiteral("Rettifica");
    }
    return {};
}

// The number, hash and effect are not stored: the number is the record's position, and the other
// two are worked out on reading.
Record movementRecord(const AmmunitionMovement &m)
{
    Record record(movementLayout());
    // Zero means "none" and is stored as an empty field, which movementOf turns back into 0.
    const auto number = [](qint64 n) { return n > 0 ? QString::number(n) : QString(); };
    record.setText(u"Tipo", movementKindText(m.kind));
    record.setText(u"Data", m.date.isValid() ? formatDate(m.date) : QString());
    record.setText(u"Ora", m.time);
    record.setText(u"Calibro", m.calibre);
    record.setText(u"Quantita", number(m.quantity));
    record.setText(u"Fornitore", m.supplier);
    record.setText(u"Documento", m.document);
    record.setText(u"AnnoVisita", number(m.visitYear));
    record.setText(u"Visita", number(m.visitPosition));
    record.setText(u"NumScheda", m.cardNumber);
    record.setText(u"Tiratore", m.shooter);
    record.setText(u"Rettifica", number(m.corrects));
    return record;
}

// Returns nothing unless kind, date, quantity and calibre are all usable. The other fields are
// taken as they are, and the effect is left to readMovements, since a Rettifica's depends on
// another movement.
std::optional<AmmunitionMovement> movementOf(qint64 number, const RecordView &record)
{
    static const int dataField = movementLayout().indexOf(u"Data");
    const std::optional<MovementKind> kind = kindOf(record.text(u"Tipo"));
    const std::optional<QDate> date = readStoredDateBytes(record.rawBytes(dataField), Clock::today().year());
    const std::optional<qint64> quantity = storedNumber(record.text(u"Quantita"));
    AmmunitionMovement m;
    m.calibre = record.text(u"Calibro");
    if (!kind || !date || !quantity || *quantity < 1 || *quantity > kMaxMovementQuantity || m.calibre.isEmpty())
        return std::nullopt;
    m.number = number;
    m.kind = *kind;
    m.date = *date;
    m.time = record.text(u"Ora");
    m.quantity = int(*quantity);
    m.supplier = record.text(u"Fornitore");
    m.document = record.text(u"Documento");
    // The field holds at most 4 characters, so the year fits an int. Text that is not a number
    // becomes 0, meaning no visit.
    m.visitYear = int(storedNumber(record.text(u"AnnoVisita")).value_or(0));
    m.visitPosition = storedNumber(record.text(u"Visita")).value_or(0);
    m.cardNumber = record.text(u"NumScheda");
    m.shooter = record.text(u"Tiratore");
    m.corrects = storedNumber(record.text(u"Rettifica")).value_or(0);
    // Taken over the whole record, including the bytes behind each field's text, so two records
    // that read alike can still differ in hash.
    m.hash = sha256(record.bytes());
    return m;
}

// Works in two passes: the first decodes the records, the second accepts them in order and gives
// each its effect. Positions that fail either pass end up in `unreadable` and do not stop the
// reading.
MovementsRead readMovements(const QString &folder, int year)
{
    MovementsRead read;
    const QString path = pathOf(folder, year);
    if (!QFileInfo::exists(path)) {
        // A year without a file simply has no movements yet; that is not a failure.
        read.ok = true;
        return read;
    }
    Archive archive(path, movementLayout());
    QList<AmmunitionMovement> stored;
    const bool ok = archive.OpenArchive() && archive.ReadAll([&](qint64 position, const RecordView &record) {
        if (std::optional<AmmunitionMovement> m = movementOf(position, record))
            stored.append(std::move(*m));
        else
            read.unreadable.append(position);
        return true;
    });
    // CloseArchive stands first so that it also runs when opening or reading failed.
    read.ok = archive.CloseArchive() && ok;
    for (AmmunitionMovement &m : stored) {
        if (m.kind != MovementKind::Rettifica) {
            m.effect = signOf(m.kind) * m.quantity;
        } else {
            // Searches only the movements accepted so far, so a refused Rettifica uses up none of
            // the rounds that a later one may correct.
            const Corrected c = correctedBy(m.corrects, m.number, read.movements);
            if (!c.movement || c.left < m.quantity || calibreKey(c.movement->calibre) != calibreKey(m.calibre)) {
                read.unreadable.append(m.number);
                continue;
            }
            // Undoes part of the corrected movement: a Scarico of 50 has the effect -50, and a
            // Rettifica of 20 naming it has +20, which leaves -30 together. This must come before
            // the append below, which may move the list that c.movement points into.
            m.effect = -signOf(c.movement->kind) * m.quantity;
        }
        read.movements.append(std::move(m));
    }
    // The two passes each add positions of their own, so the list is not yet in order.
    std::sort(read.unreadable.begin(), read.unreadable.end());
    return read;
}

QString movementProblemText(MovementProblem problem)
{
    switch (problem) {
    case MovementProblem::None:
        return {};
    case MovementProblem::Date:
        return QStringLiteral("Attenzione: la data non è valida o non è dell'anno del registro.");
    case MovementProblem::Calibre:
        return QStringLiteral("Attenzione: indicare il calibro.");
    case MovementProblem::Quantity:
        return QStringLiteral("Attenzione: la quantità deve essere un numero intero maggiore di zero.");
    case MovementProblem::Supplier:
        return QStringLiteral("Attenzione: indicare il fornitore e il numero del documento di carico.");
    case MovementProblem::Visit:
        return QStringLiteral("Attenzione: salvare prima la scheda.");
    case MovementProblem::Corrected:
        return QStringLiteral("Attenzione: il movimento da rettificare non esiste o è già una rettifica.");
    case MovementProblem::CorrectedTooMuch:
        return QStringLiteral("Attenzione: la rettifica supera la quantità rimasta del movimento che corregge.");
    case MovementProblem::Archive:
        return QStringLiteral("Attenzione: il registro delle munizioni non può essere scritto.");
    }
    return {};
}

// Returns the first problem found, so the order decides which message the operator sees.
// `existing` must hold the stored movements of the same year in ascending order, as correctedBy
// needs them.
MovementProblem checkMovement(const AmmunitionMovement &m, int year, const QList<AmmunitionMovement> &existing)
{
    if (!m.date.isValid() || m.date.year() != year) return MovementProblem::Date;
    // A Rettifica's calibre is that of the movement it names: without one it has none.
    const Corrected c = correctedBy(m.corrects, std::numeric_limits<qint64>::max(), existing);
    if (m.kind == MovementKind::Rettifica && (m.corrects < 1 || !c.movement)) return MovementProblem::Corrected;
    if (trimControl(m.calibre).isEmpty()) return MovementProblem::Calibre;
    if (m.quantity < 1 || m.quantity > kMaxMovementQuantity) return MovementProblem::Quantity;
    switch (m.kind) {
    case MovementKind::Carico:
        if (trimControl(m.supplier).isEmpty() || trimControl(m.document).isEmpty()) return MovementProblem::Supplier;
        break;
    case MovementKind::Scarico:
        // A visit has a position only once its card is saved, hence the message that asks for
        // saving first.
        if (m.visitYear < 1 || m.visitPosition < 1) return MovementProblem::Visit;
        break;
    case MovementKind::Rettifica:
        // c.movement is certainly set here, because a Rettifica without one was turned away above.
        if (m.quantity > c.left) return MovementProblem::CorrectedTooMuch;
        break;
    }
    return MovementProblem::None;
}

// Nothing when the number names no movement or names a Rettifica; 0 when the movement has been
// corrected in full.
std::optional<qint64> uncorrectedRounds(qint64 number, const QList<AmmunitionMovement> &movements)
{
    const Corrected c = correctedBy(number, std::numeric_limits<qint64>::max(), movements);
    if (!c.movement) return std::nullopt;
    return c.left;
}

// The movement is taken by value because its calibre may be replaced before it is stored. On
// success the result carries the new record's number, otherwise the problem.
MovementAppend appendMovement(const QString &folder, int year, AmmunitionMovement movement)
{
    MovementAppend result;
    if (!movementFileName(QString::number(year))) {
        result.problem = MovementProblem::Date;
        return result;
    }
    // Takes over the spelling already in use, so typing "9 X 21" where "9x21" is known stores
    // "9x21". This reads the movements of every year in the folder.
    movement.calibre = listedCalibre(readCalibres(folder), movement.calibre);
    Archive archive(pathOf(folder, year), movementLayout());
    if (!archive.OpenArchive(Archive::ForWriting)) {
        result.problem = MovementProblem::Archive;
        return result;
    }
    // Only a blank to start from: the callback fills the buffer once the movement has passed its
    // checks.
    Record record(movementLayout());
    // Under the lock: the movements as they are now, so a Rettifica is checked against every
    // other one already written.
    const std::optional<qint64> number = archive.AppendRecord(record, [&](qint64, Record &buffer) {
        QList<AmmunitionMovement> existing;
        if (!archive.ReadAll([&](qint64 position, const RecordView &view) {
                if (std::optional<AmmunitionMovement> m = movementOf(position, view)) existing.append(std::move(*m));
                return true;
            })) {
            result.problem = MovementProblem::Archive;
            return false;
        }
        if (movement.kind == MovementKind::Rettifica) {
            const Corrected c = correctedBy(movement.corrects, std::numeric_limits<qint64>::max(), existing);
            // The calibre comes from the corrected movement whatever the caller gave, since
            // readMovements refuses a Rettifica whose calibre differs. If none is found,
            // checkMovement reports it.
            if (c.movement) movement.calibre = c.movement->calibre;
        }
        result.problem = checkMovement(movement, year, existing);
        if (result.problem != MovementProblem::None) return false;
        buffer = movementRecord(movement);
        return true;
    });
    const bool closed = archive.CloseArchive();
    // Looked at before the write result, so that a refused movement keeps its own reason and is
    // not reported as an archive failure.
    if (result.problem != MovementProblem::None) return result;
    // A failed close counts as a failed write, even if a number was given.
    if (!number || !closed) {
        result.problem = MovementProblem::Archive;
        return result;
    }
    result.number = *number;
    return result;
}

// Two spellings count as one calibre when their keys are equal: "9 x 21" and "9X21" both give
// "9x21". The key is for comparing only, not for storing or showing.
QString calibreKey(const QString &calibre)
{
    QString key;
    // isSpace also drops blanks above code 32, such as the no-break space.
    for (QChar c : calibre)
        if (c.unicode() > 32 && !c.isSpace()) key.append(c.toCaseFolded());
    return key;
}

QString listedCalibre(const QStringList &calibres, const QString &typed)
{
    const QString key = calibreKey(typed);
    for (const QString &calibre : calibres)
        if (calibreKey(calibre) == key) return calibre;
    return trimControl(typed);
}

// The file name is built again from the part before ".mun" and must come out identical, so a file
// that merely ends in ".mun" is not taken for a year.
QList<int> movementYears(const QString &folder)
{
    QList<int> years;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.mun")}, QDir::Files);
    for (const QString &name : names)
        if (movementFileName(name.chopped(4)) == name) years.append(name.chopped(4).toInt());
    std::sort(years.begin(), years.end());
    return years;
}

// Lists each calibre once, in the spelling of its earliest movement, because years and records are
// gone through in ascending order. Keys are therefore unique in the list, and listedCalibre can
// stop at its first match.
QStringList readCalibres(const QString &folder)
{
    QStringList calibres;
    QHash<QString, bool> keys;
    for (int year : movementYears(folder))
        for (const AmmunitionMovement &m : readMovements(folder, year).movements)
            if (!keys.contains(calibreKey(m.calibre))) {
                keys.insert(calibreKey(m.calibre), true);
                calibres.append(m.calibre);
            }
    std::sort(calibres.begin(), calibres.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return calibres;
}

} // namespace velmora
