/*
 * Turns stored ammunition movements into running balances per calibre and lays them out as printed
 * rows. openingBalances sums the earlier years, calibreLedgers carries that sum forward to the
 * first day of the interval and deals the remaining movements out by calibre, and ammunitionPages
 * makes the rows. Balances is the accumulator behind each step, so spellings of one calibre meet
 * under one calibreKey throughout. The movements handed to calibreLedgers must begin where the
 * opening balances stop, or rounds are counted twice or missed.
 */
#include "register/AmmunitionRegister.h"

#include "records/Dates.h"

#include <QMap>

#include <algorithm>

namespace velmora {

void Balances::add(const AmmunitionMovement &movement)
{
    // The first spelling met stays the one shown: after "9x21", a movement written "9 X 21" adds
    // to the same entry and leaves the name alone.
    const QString key = calibreKey(movement.calibre);
    if (!spelling.contains(key)) spelling.insert(key, movement.calibre);
    // A new calibre starts from 0, and the effect already carries its sign, so no case by kind is
    // needed: a Carico of 500 and then a Scarico of 120 leave 380.
    rounds[key] += movement.effect;
}

Balances openingBalances(const QString &folder, int year, bool *ok)
{
    Balances balances;
    bool allRead = true;
    for (int earlier : movementYears(folder)) {
        // Stopping here relies on movementYears being ascending; in any other order an earlier
        // year could be skipped.
        if (earlier >= year) break;
        const MovementsRead read = readMovements(folder, earlier);
        // A year that fails does not end the sum. The balances are complete only when `ok` comes
        // back true.
        allRead = allRead && read.ok;
        for (const AmmunitionMovement &m : read.movements)
            balances.add(m);
    }
    if (ok) *ok = allRead;
    return balances;
}

namespace {
// Works on its own copy, so the caller's list keeps its file order.
QList<AmmunitionMovement> inDateOrder(QList<AmmunitionMovement> movements)
{
    std::stable_sort(movements.begin(), movements.end(), [](const AmmunitionMovement &a, const AmmunitionMovement &b) {
        // A movement recorded late under an earlier date moves back to its day, and the number
        // settles the order within a day.
        return a.date != b.date ? a.date < b.date : a.number < b.number;
    });
    return movements;
}

QString rounds(qint64 n)
{
    return QString::number(n);
}
} // namespace

QList<LedgerLine> runningBalances(const Balances &opening, const QList<AmmunitionMovement> &movements)
{
    Balances running = opening;
    QList<LedgerLine> lines;
    lines.reserve(movements.size());
    for (const AmmunitionMovement &m : inDateOrder(movements)) {
        running.add(m);
        // Read after the add, so the line includes its own movement: from 100, a Scarico of 30
        // shows 70. Calibres may alternate in the list, since each line looks up its own key.
        lines.append({m, running.rounds.value(calibreKey(m.calibre))});
    }
    return lines;
}

QList<CalibreLedger> calibreLedgers(const Balances &opening, const QList<AmmunitionMovement> &movements,
                                    const QDate &from, const QDate &to)
{
    Balances before = opening;
    QList<AmmunitionMovement> within;
    for (const AmmunitionMovement &m : movements) {
        // Both ends belong to the interval. For 1 to 31 March, a movement of 28 February goes into
        // the opening balance, those of 1 and 31 March become lines, and one of 1 April is left
        // out.
        if (m.date < from)
            before.add(m);
        else if (m.date <= to)
            within.append(m);
    }
    QMap<QString, CalibreLedger> byKey;
    // Seeding from the balances first gives a ledger to calibres that have no movement in the
    // interval.
    for (auto it = before.rounds.cbegin(); it != before.rounds.cend(); ++it) {
        CalibreLedger &ledger = byKey[it.key()];
        ledger.calibre = before.spelling.value(it.key());
        ledger.opening = it.value();
    }
    // One pass computes the balances of all calibres together; dealing the lines out afterwards
    // keeps date order inside each ledger.
    for (const LedgerLine &line : runningBalances(before, within)) {
        const QString key = calibreKey(line.movement.calibre);
        CalibreLedger &ledger = byKey[key];
        // The name is still empty when the calibre first appears inside the interval; its opening
        // then stays 0.
        if (ledger.calibre.isEmpty()) ledger.calibre = line.movement.calibre;
        ledger.lines.append(line);
    }
    QList<CalibreLedger> ledgers;
    for (CalibreLedger &ledger : byKey) {
        ledger.closing = ledger.lines.isEmpty() ? ledger.opening : ledger.lines.last().balance;
        // Each line is tested, not just the closing. Opening 10, a Scarico of 30 and a Carico of
        // 100 give -20 and then 80: the ledger closes above zero and is still flagged.
        ledger.belowZero = ledger.opening < 0 || std::any_of(ledger.lines.cbegin(), ledger.lines.cend(),
                                                             [](const LedgerLine &l) { return l.balance < 0; });
        // A calibre long used up with nothing moving in the interval has nothing to show.
        if (ledger.lines.isEmpty() && ledger.opening == 0) continue;
        ledgers.append(ledger);
    }
    // The map is ordered by calibreKey, so the list is sorted again by the spelling that is
    // printed.
    std::sort(ledgers.begin(), ledgers.end(), [](const CalibreLedger &a, const CalibreLedger &b) {
        return a.calibre.compare(b.calibre, Qt::CaseInsensitive) < 0;
    });
    return ledgers;
}

QString movementParty(const AmmunitionMovement &m)
{
    switch (m.kind) {
    case MovementKind::Carico:
        return m.supplier;
    case MovementKind::Scarico:
        return m.shooter;
    case MovementKind::Rettifica:
        return QStringLiteral("Rettifica del movimento n. %1").arg(m.corrects);
    }
    return {};
}

QString movementReference(const AmmunitionMovement &m)
{
    switch (m.kind) {
    case MovementKind::Carico:
        return m.document;
    case MovementKind::Scarico:
        return QStringLiteral("Visita %1/%2, scheda %3").arg(m.visitPosition).arg(m.visitYear).arg(m.cardNumber);
    case MovementKind::Rettifica:
        return {};
    }
    return {};
}

OfficialPages ammunitionPages(const OfficialHeading &heading, const QList<CalibreLedger> &ledgers,
                              const QList<qint64> &unreadable)
{
    static const QList<OfficialColumn> columns = {{QStringLiteral("N."), 14, true},
                                                  {QStringLiteral("Data"), 20},
                                                  {QStringLiteral("Ora"), 11},
                                                  {QStringLiteral("Movimento"), 20},
                                                  {QStringLiteral("Calibro"), 34, true},
                                                  {QStringLiteral("Carico"), 18},
                                                  {QStringLiteral("Scarico"), 18},
                                                  {QStringLiteral("Saldo"), 20, true},
                                                  {QStringLiteral("Fornitore / tiratore / rettifica"), 70},
                                                  {QStringLiteral("Documento / visita"), 52}};
    const QString flag = QStringLiteral(" !");
    QList<OfficialRow> rows;
    for (const CalibreLedger &ledger : ledgers) {
        OfficialRow carried;
        // Nine cells for ten columns: a carried balance has no document or visit.
        carried.cells = {QString(),
                         formatDate(heading.from),
                         QString(),
                         QStringLiteral("Riporto"),
                         ledger.calibre,
                         QString(),
                         QString(),
                         rounds(ledger.opening) + (ledger.opening < 0 ? flag : QString()),
                         QStringLiteral("Saldo all'inizio dell'intervallo")};
        rows.append(carried);
        for (const LedgerLine &line : ledger.lines) {
            const AmmunitionMovement &m = line.movement;
            OfficialRow row;
            // The sign of the effect picks the column, not the kind. A Rettifica of 20 rounds on a
            // Carico has effect -20 and prints 20 under Scarico.
            row.cells = {QString::number(m.number),
                         formatDate(m.date),
                         m.time,
                         movementKindText(m.kind),
                         m.calibre,
                         m.effect > 0 ? rounds(m.effect) : QString(),
                         m.effect < 0 ? rounds(-m.effect) : QString(),
                         rounds(line.balance) + (line.balance < 0 ? flag : QString()),
                         movementParty(m),
                         movementReference(m)};
            if (line.balance < 0)
                row.notes.append(QStringLiteral("! Saldo negativo: sono stati scaricati più colpi di %1 di quelli "
                                                "caricati.")
                                     .arg(ledger.calibre));
            rows.append(row);
        }
    }
    // Only the number is known of these records, so they belong to no calibre and follow all the
    // ledgers.
    for (qint64 number : unreadable) {
        OfficialRow row;
        row.cells = {QString::number(number)};
        row.notes.append(QStringLiteral("Movimento non leggibile: non è conteggiato nei saldi. Verificare il file "
                                        "dei movimenti."));
        rows.append(row);
    }
    return officialPages(heading, columns, rows);
}

} // namespace velmora
