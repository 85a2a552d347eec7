#pragma once

#include "lists/ListLine.h"
#include "lists/RecordFilter.h"

#include <QDate>

namespace velmora {

// The line layouts of the list and search windows.
// Shooter cards: name, telephones, membership card, its expiry and fee (expired cards, search).
const ListLayout &shooterCardLayout();
// Shooter certificates: name, mobile, tax code, sports body, certificate expiry.
const ListLayout &certificateLayout();
// Weapons: make and model, calibre, serial number, owner, year, value (for sale, search).
const ListLayout &weaponListLayout();
// Register entries: name, entry date and time, mobile, card, its expiry, amount.
const ListLayout &accessListLayout();

// Which records the ready-made lists show.
RecordFilter expiredCards(const QDate &today);        // FineTes before today
RecordFilter expiredCertificates(const QDate &today); // Studio before today
RecordFilter weaponsForSale();                        // Segnala is "Sì"
RecordFilter notGoneOut();                            // no DataUsc
RecordFilter enteredOn(const QDate &day);             // DataEnt is the day, as dd/mm/yyyy text
RecordFilter notPaid();                               // Pagato is "No"

// The one-line weapon description copied into a register card:
// Arma + " cal. " + Calibro + " matr. " + Matricola, each trimmed.
QString WeaponLine(const RecordView &weapon);

} // namespace velmora
