#pragma once

#include "register/AmmunitionMovements.h"
#include "register/OfficialPages.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace velmora {

// A movement with the balance of its calibre once it is counted.
struct LedgerLine
{
    AmmunitionMovement movement;
    qint64 balance = 0;
};

// One calibre's movements of an interval in date order (in number order within a day), from the
// balance it had when the interval began.
struct CalibreLedger
{
    QString calibre;
    qint64 opening = 0;
    QList<LedgerLine> lines;
    qint64 closing = 0;
    // Whether the balance went below zero at any line (or began there).
    bool belowZero = false;
};

// Balances by calibreKey, each with the spelling it was first met with.
struct Balances
{
    QHash<QString, qint64> rounds;
    QHash<QString, QString> spelling;

    void add(const AmmunitionMovement &movement);
};

// What every earlier year's movements left: the closing balances of the year before `year`.
// `ok` is false when a file of those years could not be read.
Balances openingBalances(const QString &folder, int year, bool *ok = nullptr);

// Every movement in date order with its calibre's running balance, from `opening`.
QList<LedgerLine> runningBalances(const Balances &opening, const QList<AmmunitionMovement> &movements);

// The calibres' ledgers of `from` to `to` (movements before `from` go into the opening balance),
// in alphabetical order of calibre; a calibre with a balance and no movement in the interval is
// listed with its balance alone.
QList<CalibreLedger> calibreLedgers(const Balances &opening, const QList<AmmunitionMovement> &movements,
                                    const QDate &from, const QDate &to);

// The ammunition register's pages: each calibre's movements in date order with the running
// balance, from the balance carried over; a balance below zero is printed and marked.
// `unreadable` are the numbers of records that could not be read: each is listed, never hidden.
OfficialPages ammunitionPages(const OfficialHeading &heading, const QList<CalibreLedger> &ledgers,
                              const QList<qint64> &unreadable = {});

// How a movement is described in the list and in the print: the supplier and document of a
// Carico, the shooter and visit of a Scarico, the movement a Rettifica corrects.
QString movementParty(const AmmunitionMovement &movement);
QString movementReference(const AmmunitionMovement &movement);

} // namespace velmora
