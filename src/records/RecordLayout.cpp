/*
 * Describes the record formats as ordered lists of named fields, from which the constructor works
 * out where each field starts and how long the record is. Each layout function builds its table at
 * the first call and returns the same object from then on, so records and views can keep a pointer
 * to it. The order and capacities are the file format itself: changing one moves every field
 * behind it, and files already written would be read at the wrong places.
 */
#include "records/RecordLayout.h"

namespace velmora {

RecordLayout::RecordLayout(const char *recordName, std::initializer_list<FieldDef> fields)
    : m_recordName(QString::fromLatin1(recordName)), m_fields(fields)
{
    // A field takes its capacity plus one length byte. In the shooter record Tiratore (50) starts
    // at 0, Sesso (1) at 51 and DataNasc (10) at 53. As the length is a single byte, a capacity
    // must not exceed 255.
    for (const FieldDef &f : m_fields) {
        m_offsets.append(m_size);
        m_size += f.capacity + 1;
    }
}

int RecordLayout::indexOf(QStringView name) const
{
    // The comparison respects case, and the first field with the name wins, so names must be
    // unique within a layout.
    for (int i = 0; i < fieldCount(); ++i)
        if (name == QLatin1StringView(m_fields.at(i).name)) return i;
    return -1;
}

const RecordLayout &shooterLayout()
{
    static const RecordLayout layout("TSchedaTiratore",
                                     {
                                         {"Tiratore", 50},  {"Sesso", 1},       {"DataNasc", 10}, {"Cittadinanza", 50},
                                         {"LuogoNasc", 50}, {"Indirizzo", 120}, {"Citta", 50},    {"Cap", 10},
                                         {"Nazione", 50},   {"CodFisc", 16},    {"Gruppo", 50},   {"Professione", 120},
                                         {"Studio", 120},   {"Ente", 120},      {"Email", 50},    {"Tel", 30},
                                         {"Cel", 30},       {"Tessera", 50},    {"Quota", 50},    {"InizioTes", 10},
                                         {"FineTes", 10},   {"Armi", 250},      {"Porto", 250},   {"InizioPor", 10},
                                         {"FinePor", 10},   {"Note", 250},      {"File01", 250},  {"File02", 250},
                                         {"File03", 250},   {"Desc01", 250},    {"Desc02", 250},  {"Desc03", 250},
                                     });
    return layout;
}

const RecordLayout &weaponLayout()
{
    // A capacity of 2, as Segnala has, is just enough for kYes: "Sì" takes two bytes in
    // Windows-1252.
    static const RecordLayout layout(
        "TSchedaArma",
        {
            {"Arma", 50},         {"Accessori", 250},  {"Calibro", 50},     {"Anno", 50},       {"Matricola", 50},
            {"Peso", 50},         {"Componenti", 250}, {"Dimensioni", 250}, {"Munizioni", 250}, {"Luogo", 250},
            {"Proprietario", 50}, {"CodFisc", 16},     {"Recapito", 30},    {"Note", 250},      {"Prezzo", 15},
            {"Segnala", 2},       {"File01", 250},     {"File02", 250},     {"File03", 250},    {"Desc01", 250},
            {"Desc02", 250},      {"Desc03", 250},
        });
    return layout;
}

const RecordLayout &accessLayout()
{
    // Record::setText cuts a text that is too long without reporting it: "12345" put into Colpi01
    // (4) would be stored as "1234". Callers must check such numbers before they store them.
    static const RecordLayout layout(
        "TSchedaAccesso",
        {
            {"DataEnt", 10}, {"OraEnt", 5},   {"NumScheda", 20}, {"Stand", 20},      {"Linea", 20},   {"Tiratore", 50},
            {"Cel", 30},     {"CodFisc", 16}, {"Porto", 250},    {"FinePor", 10},    {"Tessera", 50}, {"FineTes", 10},
            {"Arma01", 250}, {"Arma02", 250}, {"Arma03", 250},   {"Arma04", 250},    {"Arma05", 250}, {"Arma06", 250},
            {"Colpi01", 4},  {"Colpi02", 4},  {"Colpi03", 4},    {"Colpi04", 4},     {"Colpi05", 4},  {"Colpi06", 4},
            {"DataUsc", 10}, {"OraUsc", 5},   {"Importo", 15},   {"Pagamento", 120}, {"Pagato", 2},
        });
    return layout;
}

// Numbers are stored as decimal text, so the capacity limits their digits: Quantita (9) holds up
// to 999999999, Visita and Rettifica (10) up to 9999999999. A longer number would lose its last
// digits and read back as another one.
const RecordLayout &movementLayout()
{
    // Calibre, card number and shooter have the capacities of the same fields in the weapon and
    // visit records, so a text copied from a card is never cut.
    static const RecordLayout layout("TMovimentoMunizioni", {
                                                                {"Tipo", 10},
                                                                {"Data", 10},
                                                                {"Ora", 5},
                                                                {"Calibro", 50},
                                                                {"Quantita", 9},
                                                                {"Fornitore", 120},
                                                                {"Documento", 50},
                                                                {"AnnoVisita", 4},
                                                                {"Visita", 10},
                                                                {"NumScheda", 20},
                                                                {"Tiratore", 50},
                                                                {"Rettifica", 10},
                                                            });
    return layout;
}

} // namespace velmora
