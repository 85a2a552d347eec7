/*
 * Turns a record field's name into the Italian caption shown to the user. fieldCaption takes the
 * name from the layout by the field's index and looks it up in one table shared by all archives,
 * built at the first call and only read afterwards. A name the table lacks comes back unchanged.
 */
#include "history/FieldCaptions.h"

#include <QHash>

namespace velmora::history {
namespace {
// By the records' field names, which mean one thing in every archive that has them.
const QHash<QString, QString> &captions()
{
    // A static local is initialised once, even if two threads make the first call together, and
    // lives until the program ends, so the reference returned stays valid.
    static const QHash<QString, QString> table = [] {
        // Field name, then caption. A field name must stand here only once: insert replaces the
        // value of a key already present, so the later row would win without notice. The caption
        // cannot be worked out from the name: "Studio" is shown as "Scadenza certificato medico".
        const std::pair<const char *, const char *> rows[] = {
            // Shooters (and the shooter on a register card).
            {"Tiratore", "Cognome e nome"},
            {"Sesso", "Sesso"},
            {"DataNasc", "Data di nascita"},
            {"Cittadinanza", "Cittadinanza"},
            {"LuogoNasc", "Luogo di nascita"},
            {"Indirizzo", "Indirizzo di residenza"},
            {"Citta", "Città"},
            {"Cap", "CAP"},
            {"Nazione", "Nazione"},
            {"CodFisc", "Codice fiscale"},
            {"Gruppo", "Gruppo sanguigno"},
            {"Professione", "Professione"},
            {"Studio", "Scadenza certificato medico"},
            {"Ente", "Ente sportivo di affiliazione"},
            {"Email", "E-mail"},
            {"Tel", "Tel. casa"},
            {"Cel", "Tel. cellulare"},
            {"Tessera", "Tessera n."},
            {"Quota", "Quota"},
            {"InizioTes", "Rilascio tessera"},
            {"FineTes", "Scadenza tessera"},
            {"Armi", "Armi utilizzate"},
            {"Porto", "Porto d'armi"},
            {"InizioPor", "Rilascio porto d'armi"},
            {"FinePor", "Scadenza porto d'armi"},
            {"Note", "Note"},
            {"File01", "Allegato 1"},
            {"File02", "Allegato 2"},
            {"File03", "Allegato 3"},
            {"Desc01", "Descrizione allegato 1"},
            {"Desc02", "Descrizione allegato 2"},
            {"Desc03", "Descrizione allegato 3"},
            // Weapons.
            {"Munizioni", "Tipo arma"},
            {"Arma", "Marca e modello"},
            {"Accessori", "Accessori"},
            {"Calibro", "Calibro"},
            {"Anno", "Anno"},
            {"Matricola", "Matricola n."},
            {"Peso", "Peso in kg"},
            {"Componenti", "Componenti"},
            {"Dimensioni", "Dimensioni"},
            {"Luogo", "Luogo conservazione"},
            {"Proprietario", "Proprietario"},
            {"Recapito", "Tel. cellulare del proprietario"},
            {"Prezzo", "Valore"},
            {"Segnala", "In vendita"},
            // Register cards.
            {"DataEnt", "Data d'ingresso"},
            {"OraEnt", "Ora d'ingresso"},
            {"NumScheda", "Scheda n."},
            {"Stand", "Stand di tiro"},
            {"Linea", "Linea di tiro"},
            {"Arma01", "Arma 1"},
            {"Arma02", "Arma 2"},
            {"Arma03", "Arma 3"},
            {"Arma04", "Arma 4"},
            {"Arma05", "Arma 5"},
            {"Arma06", "Arma 6"},
            {"Colpi01", "Colpi arma 1"},
            {"Colpi02", "Colpi arma 2"},
            {"Colpi03", "Colpi arma 3"},
            {"Colpi04", "Colpi arma 4"},
            {"Colpi05", "Colpi arma 5"},
            {"Colpi06", "Colpi arma 6"},
            {"DataUsc", "Data d'uscita"},
            {"OraUsc", "Ora d'uscita"},
            {"Importo", "Importo"},
            {"Pagamento", "Modalità di pagamento"},
            {"Pagato", "Pagato"},
        };
        // Inside the lambda this local hides the function of the same name.
        QHash<QString, QString> captions;
        // Names are decoded as Latin-1, as fieldCaption does, so that the keys match. Captions
        // need UTF-8: read as Latin-1, the accented letter of "Città" would become two characters.
        for (const auto &[field, caption] : rows)
            captions.insert(QString::fromLatin1(field), QString::fromUtf8(caption));
        return captions;
    }();
    return table;
}
} // namespace

// `field` must be an index that the layout has, since it is passed on as it is.
QString fieldCaption(const RecordLayout &layout, int field)
{
    const QString name = QString::fromLatin1(layout.field(field).name);
    // The name is both key and fallback: "Cap" gives "CAP", while a field without a row is shown
    // under its own name.
    return captions().value(name, name);
}

} // namespace velmora::history
