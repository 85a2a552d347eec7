/*
 * Defines the line layouts of the lists and the filters that pick their records. Each layout names
 * fields of one record type, with the caption put before each and, except for the last, a number.
 * The filters name fields of the same record types, so a layout and a filter used together must
 * come from the same one. WeaponLine stands apart: it joins its text directly, without a layout.
 */
#include "lists/ListCatalogue.h"

#include "records/Dates.h"

namespace velmora {

// The layout is built at the first call and lives until the program ends. RecordLines keeps a
// pointer to its layout, so a temporary returned here would not do. The other three layouts work
// the same way.
const ListLayout &shooterCardLayout()
{
    static const ListLayout layout(shooterLayout(),
                                   {
                                       {{}, QStringLiteral("Tiratore"), 30},
                                       {QStringLiteral("  Tel. "), QStringLiteral("Tel"), 16},
                                       {QStringLiteral("  Cel. "), QStringLiteral("Cel"), 16},
                                       {QStringLiteral("  Tessera n. "), QStringLiteral("Tessera"), 24},
                                       {QStringLiteral("  Scad. "), QStringLiteral("FineTes"), 10},
                                       {QStringLiteral("  Quota: € "), QStringLiteral("Quota")},
                                   });
    return layout;
}

// Built on the same shooter record as shooterCardLayout, but the expiry shown comes from Studio
// instead of FineTes.
const ListLayout &certificateLayout()
{
    static const ListLayout layout(shooterLayout(),
                                   {
                                       {{}, QStringLiteral("Tiratore"), 32},
                                       {QStringLiteral("  Cel. "), QStringLiteral("Cel"), 20},
                                       {QStringLiteral("  C.F. "), QStringLiteral("CodFisc"), 16},
                                       {QStringLiteral("  Ente: "), QStringLiteral("Ente"), 32},
                                       {QStringLiteral("  Scad. certificato: "), QStringLiteral("Studio")},
                                   });
    return layout;
}

// The owner has no caption, only two spaces to part it from the serial number.
const ListLayout &weaponListLayout()
{
    static const ListLayout layout(weaponLayout(), {
                                                       {{}, QStringLiteral("Arma"), 34},
                                                       {QStringLiteral("  Cal. "), QStringLiteral("Calibro"), 10},
                                                       {QStringLiteral("  Matr. "), QStringLiteral("Matricola"), 24},
                                                       {QStringLiteral("  "), QStringLiteral("Proprietario"), 28},
                                                       {QStringLiteral("  Anno: "), QStringLiteral("Anno"), 10},
                                                       {QStringLiteral("  Valore: € "), QStringLiteral("Prezzo")},
                                                   });
    return layout;
}

// Tiratore, Cel, Tessera and FineTes are looked up in the register entry's own record here, not in
// the shooter's card.
const ListLayout &accessListLayout()
{
    static const ListLayout layout(accessLayout(), {
                                                       {{}, QStringLiteral("Tiratore"), 28},
                                                       {QStringLiteral("  Entrata: "), QStringLiteral("DataEnt"), 10},
                                                       {QStringLiteral("  Ora: "), QStringLiteral("OraEnt"), 5},
                                                       {QStringLiteral("  Cel. "), QStringLiteral("Cel"), 15},
                                                       {QStringLiteral("  Tessera n. "), QStringLiteral("Tessera"), 20},
                                                       {QStringLiteral("  Scad. "), QStringLiteral("FineTes"), 10},
                                                       {QStringLiteral("  Importo: € "), QStringLiteral("Importo")},
                                                   });
    return layout;
}

// The caller supplies the day, so nothing here reads the clock and one list can be judged by a
// single date.
RecordFilter expiredCards(const QDate &today)
{
    return expiredFilter(shooterLayout(), QStringLiteral("FineTes"), today);
}

// Differs from expiredCards only in the field, so both lists share one rule for what counts as
// expired.
RecordFilter expiredCertificates(const QDate &today)
{
    return expiredFilter(shooterLayout(), QStringLiteral("Studio"), today);
}

RecordFilter weaponsForSale()
{
    return fieldEquals(weaponLayout(), QStringLiteral("Segnala"), kYes);
}

// Selects entries whose exit date is blank, so an entry leaves this list once DataUsc is filled
// in.
RecordFilter notGoneOut()
{
    return fieldEquals(accessLayout(), QStringLiteral("DataUsc"), QString());
}

// Compares text, not dates: the day is first put into the form the field is stored in.
RecordFilter enteredOn(const QDate &day)
{
    return fieldEquals(accessLayout(), QStringLiteral("DataEnt"), formatDate(day));
}

// Looks for kNo itself rather than for anything other than kYes, so a blank Pagato does not count
// as unpaid.
RecordFilter notPaid()
{
    return fieldEquals(accessLayout(), QStringLiteral("Pagato"), kNo);
}

// Arma "A1", Calibro "9" and Matricola "77" give "A1 cal. 9 matr. 77". The captions are added even
// when a field is blank.
QString WeaponLine(const RecordView &weapon)
{
    return weapon.text(u"Arma") + QStringLiteral(" cal. ") + weapon.text(u"Calibro") + QStringLiteral(" matr. ") +
           weapon.text(u"Matricola");
}

} // namespace velmora
