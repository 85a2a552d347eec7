/*
 * Describes the three Excel exports as data: which archive fields each takes, in what order and
 * under which headings. Each accessor joins a column table with its record layout and output file
 * name, and the export windows and the preview grid work from the resulting sheet. A new exported
 * field therefore needs a row in one of these tables, with a field name its layout knows.
 */
#include "export/ExportSheet.h"

namespace velmora {
namespace {

// The order of the rows is the order of the grid's columns. "Data rilascio" and "Data scadenza"
// occur twice, first for the tessera and then for the porto d'armi, so a column is told apart by
// its field and grid name, not by its heading. Headings are read as UTF-8 and may hold accents;
// grid names are read as Latin-1 and should stay plain ASCII.
constexpr ExportColumn kShooterColumns[] = {
    {"Cognome e nome", 250, "Tiratore", "colTiratore", 200},
    {"Data nascita", 200, "DataNasc", "colDataNasc", 150, CellKind::Date},
    {"Cittadinanza", 250, "Cittadinanza", "colCittadinanza", 200},
    {"Luogo nascita", 250, "LuogoNasc", "colLuogoNasc", 200},
    {"Indirizzo residenza", 300, "Indirizzo", "colIndirizzo", 250},
    {"Città", 250, "Citta", "colCitta", 220},
    {"CAP", 150, "Cap", "colCAP", 100},
    {"Nazione", 250, "Nazione", "colNazione", 200},
    {"Codice fiscale", 250, "CodFisc", "colCodFisc", 180},
    {"Gruppo sanguigno", 200, "Gruppo", "colGruppo", 150},
    {"Professione", 250, "Professione", "colProfessione", 220},
    {"Scad. certificato medico", 250, "Studio", "colStudio", 180, CellKind::Date},
    {"Ente sportivo di affiliazione", 300, "Ente", "colEnte", 250},
    {"E-mail", 250, "Email", "colEmail", 220},
    {"Tel. casa", 200, "Tel", "colTelCasa", 180},
    {"Tel. cellulare", 200, "Cel", "colTelCel", 180},
    {"Tessera n.", 250, "Tessera", "colTessera", 200},
    {"Quota", 200, "Quota", "colQuota", 150, CellKind::Amount},
    {"Data rilascio", 200, "InizioTes", "colInizioTes", 150, CellKind::Date},
    {"Data scadenza", 200, "FineTes", "colFineTes", 150, CellKind::Date},
    {"Armi utilizzate", 400, "Armi", "colArmi", 350},
    {"Porto d'armi", 300, "Porto", "colPorto", 250},
    {"Data rilascio", 200, "InizioPor", "colInizioPor", 150, CellKind::Date},
    {"Data scadenza", 200, "FinePor", "colFinePor", 150, CellKind::Date},
    {"Note", 400, "Note", "colNote", 350},
};

// Several fields are named differently from what their heading says: "Tipo arma" comes from
// Munizioni, "Valore" from Prezzo and "In vendita" from Segnala. The field name has to stay that
// of the record layout, whatever the heading becomes.
constexpr ExportColumn kWeaponColumns[] = {
    {"Tipo arma", 250, "Munizioni", "colMunizioni", 200},
    {"Marca e modello", 300, "Arma", "colArma", 250},
    {"Accessori", 400, "Accessori", "colAccessori", 300},
    {"Calibro", 200, "Calibro", "colCalibro", 150},
    {"Anno", 200, "Anno", "colAnno", 120},
    {"Matricola n.", 250, "Matricola", "colMatricola", 200},
    {"Peso in kg", 250, "Peso", "colPeso", 200},
    {"Componenti", 400, "Componenti", "colComponenti", 300},
    {"Dimensioni", 300, "Dimensioni", "colDimensioni", 250},
    {"Luogo conservazione", 250, "Luogo", "colLuogo", 250},
    {"Proprietario", 250, "Proprietario", "colProprietario", 250},
    {"Codice fiscale", 250, "CodFisc", "colCodFisc", 180},
    {"Tel. cellulare", 250, "Recapito", "colRecapito", 180},
    {"Note", 400, "Note", "colNote", 350},
    {"Valore", 200, "Prezzo", "colValore", 150, CellKind::Amount},
    {"In vendita", 180, "Segnala", "colVenduta", 120},
};

// The two "Data scadenza" columns each follow their document's number, here the porto d'armi first
// and then the tessera, the reverse of the shooter sheet. The entry and exit times carry no Date
// kind, unlike the dates beside them.
constexpr ExportColumn kAccessColumns[] = {
    {"Data ingresso", 180, "DataEnt", "colDataEnt", 130, CellKind::Date},
    {"Ora ingresso", 180, "OraEnt", "colOraEnt", 120},
    {"Scheda n.", 200, "NumScheda", "colNumScheda", 150},
    {"Stand di tiro", 250, "Stand", "colStand", 150},
    {"Linea di tiro", 250, "Linea", "colLinea", 150},
    {"Tiratore", 250, "Tiratore", "colTiratore", 250},
    {"Tel. cellulare", 200, "Cel", "colCel", 180},
    {"Codice fiscale", 250, "CodFisc", "colCodFisc", 180},
    {"Porto d'armi", 300, "Porto", "colPorto", 250},
    {"Data scadenza", 200, "FinePor", "colFinePor", 130, CellKind::Date},
    {"Tessera n.", 250, "Tessera", "colTessera", 200},
    {"Data scadenza", 200, "FineTes", "colFineTes", 130, CellKind::Date},
    {"Arma 1", 300, "Arma01", "colArma01", 250},
    {"Arma 2", 300, "Arma02", "colArma02", 250},
    {"Arma 3", 300, "Arma03", "colArma03", 250},
    {"Arma 4", 300, "Arma04", "colArma04", 250},
    {"Arma 5", 300, "Arma05", "colArma05", 250},
    {"Arma 6", 300, "Arma06", "colArma06", 250},
    {"Data uscita", 180, "DataUsc", "colDataUsc", 120, CellKind::Date},
    {"Ora uscita", 180, "OraUsc", "colOraUsc", 120},
    {"Importo", 200, "Importo", "colImporto", 140, CellKind::Amount},
    {"Modalità di pagamento", 300, "Pagamento", "colPagamento", 250},
    {"Pagato", 180, "Pagato", "colPagato", 120},
};

} // namespace

const ExportSheet &shooterSheet()
{
    // The sheet is built at the first call and lives until the program ends, so the export windows
    // can keep its address.
    static const ExportSheet sheet{&shooterLayout(), QStringLiteral("Archivio_Tiratori.xls"),
                                   QStringLiteral("Riepilogo Tiratori"), kShooterColumns};
    return sheet;
}

const ExportSheet &weaponSheet()
{
    // The layout and the column table belong together, since the fields are named by text and the
    // compiler cannot notice a mismatched pair.
    static const ExportSheet sheet{&weaponLayout(), QStringLiteral("Schedario_Armi.xls"),
                                   QStringLiteral("Schedario Armi"), kWeaponColumns};
    return sheet;
}

const ExportSheet &accessSheet()
{
    static const ExportSheet sheet{&accessLayout(), QStringLiteral("Registro_Accessi_Tiratori.xls"),
                                   QStringLiteral("Registro Accessi Tiratori"), kAccessColumns};
    return sheet;
}

QString workbookFile(const ExportSheet &sheet)
{
    // Turns "Schedario_Armi.xls" into "Schedario_Armi.xlsx", which works only while the sheet's
    // file name ends in ".xls".
    return sheet.outputFile + QLatin1Char('x');
}

} // namespace velmora
