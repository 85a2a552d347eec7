#include "records/RecordLayout.h"

namespace velmora {

RecordLayout::RecordLayout(const char *recordName, std::initializer_list<FieldDef> fields)
    : m_recordName(QString::fromLatin1(recordName)), m_fields(fields)
{
    for (const FieldDef &f : m_fields) {
        m_offsets.append(m_size);
        m_size += f.capacity + 1;
    }
}

int RecordLayout::indexOf(QStringView name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (name == QLatin1StringView(m_fields.at(i).name)) return i;
    return -1;
}

int RecordLayout::indexOfControl(QStringView control) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (control == QLatin1StringView(m_fields.at(i).control)) return i;
    return -1;
}

const RecordLayout &shooterLayout()
{
    static const RecordLayout layout("TSchedaTiratore", {
                                                            {"Tiratore", 50, "txtTiratore"},
                                                            {"Sesso", 1, "txtSesso"},
                                                            {"DataNasc", 10, "txtDataNasc"},
                                                            {"Cittadinanza", 50, "txtCittadinanza"},
                                                            {"LuogoNasc", 50, "txtLuogoNasc"},
                                                            {"Indirizzo", 120, "txtIndirizzo"},
                                                            {"Citta", 50, "txtCitta"},
                                                            {"Cap", 10, "txtCap"},
                                                            {"Nazione", 50, "txtNazione"},
                                                            {"CodFisc", 16, "txtCodFisc"},
                                                            {"Gruppo", 50, "txtGruppo"},
                                                            {"Professione", 120, "txtProfessione"},
                                                            {"Studio", 120, "txtStudio"},
                                                            {"Ente", 120, "txtEnte"},
                                                            {"Email", 50, "txtEmail"},
                                                            {"Tel", 30, "txtTel"},
                                                            {"Cel", 30, "txtCel"},
                                                            {"Tessera", 50, "txtTessera"},
                                                            {"Quota", 50, "txtQuota"},
                                                            {"InizioTes", 10, "txtInizioTes"},
                                                            {"FineTes", 10, "txtFineTes"},
                                                            {"Armi", 250, "txtArmi"},
                                                            {"Porto", 250, "txtPorto"},
                                                            {"InizioPor", 10, "txtInizioPor"},
                                                            {"FinePor", 10, "txtFinePor"},
                                                            {"Note", 250, "txtNote"},
                                                            {"File01", 250, "lblFile01"},
                                                            {"File02", 250, "lblFile02"},
                                                            {"File03", 250, "lblFile03"},
                                                            {"Desc01", 250, "lblDesc01"},
                                                            {"Desc02", 250, "lblDesc02"},
                                                            {"Desc03", 250, "lblDesc03"},
                                                        });
    return layout;
}

const RecordLayout &weaponLayout()
{
    static const RecordLayout layout("TSchedaArma", {
                                                        {"Arma", 50, "txtArma"},
                                                        {"Accessori", 250, "txtAccessori"},
                                                        {"Calibro", 50, "txtCalibro"},
                                                        {"Anno", 50, "txtAnno"},
                                                        {"Matricola", 50, "txtMatricola"},
                                                        {"Peso", 50, "txtPeso"},
                                                        {"Componenti", 250, "txtComponenti"},
                                                        {"Dimensioni", 250, "txtDimensioni"},
                                                        {"Munizioni", 250, "txtMunizioni"},
                                                        {"Luogo", 250, "txtLuogo"},
                                                        {"Proprietario", 50, "txtProprietario"},
                                                        {"CodFisc", 16, "txtCodFisc"},
                                                        {"Recapito", 30, "txtRecapito"},
                                                        {"Note", 250, "txtNote"},
                                                        {"Prezzo", 15, "txtPrezzo"},
                                                        {"Segnala", 2, "chkSegnala"},
                                                        {"File01", 250, "lblFile01"},
                                                        {"File02", 250, "lblFile02"},
                                                        {"File03", 250, "lblFile03"},
                                                        {"Desc01", 250, "lblDesc01"},
                                                        {"Desc02", 250, "lblDesc02"},
                                                        {"Desc03", 250, "lblDesc03"},
                                                    });
    return layout;
}

const RecordLayout &accessLayout()
{
    static const RecordLayout layout("TSchedaAccesso", {
                                                           {"DataEnt", 10, "txtDataEnt"},
                                                           {"OraEnt", 5, "txtOraEnt"},
                                                           {"NumScheda", 20, "txtNumScheda"},
                                                           {"Stand", 20, "txtStand"},
                                                           {"Linea", 20, "txtLinea"},
                                                           {"Tiratore", 50, "txtTiratore"},
                                                           {"Cel", 30, "txtCel"},
                                                           {"CodFisc", 16, "txtCodFisc"},
                                                           {"Porto", 250, "txtPorto"},
                                                           {"FinePor", 10, "txtFinePor"},
                                                           {"Tessera", 50, "txtTessera"},
                                                           {"FineTes", 10, "txtFineTes"},
                                                           {"Arma01", 250, "txtArma01"},
                                                           {"Arma02", 250, "txtArma02"},
                                                           {"Arma03", 250, "txtArma03"},
                                                           {"Arma04", 250, "txtArma04"},
                                                           {"Arma05", 250, "txtArma05"},
                                                           {"Arma06", 250, "txtArma06"},
                                                           {"Colpi01", 4, "txtColpi01"},
                                                           {"Colpi02", 4, "txtColpi02"},
                                                           {"Colpi03", 4, "txtColpi03"},
                                                           {"Colpi04", 4, "txtColpi04"},
                                                           {"Colpi05", 4, "txtColpi05"},
                                                           {"Colpi06", 4, "txtColpi06"},
                                                           {"DataUsc", 10, "txtDataUsc"},
                                                           {"OraUsc", 5, "txtOraUsc"},
                                                           {"Importo", 15, "txtImporto"},
                                                           {"Pagamento", 120, "txtPagamento"},
                                                           {"Pagato", 2, "chkPagato"},
                                                       });
    return layout;
}

} // namespace velmora
