// The three record layouts must match the byte format of the archives written by earlier
// installations field by field: a single wrong capacity shifts every later field.
#include "records/RecordLayout.h"
#include "support/Records.h"

#include <QtTest>

using namespace velmora;
using velmora::test::layoutNamed;

namespace {
struct ExpectedField
{
    const char *name;
    int capacity;
    int offset;
    const char *control;
};

const ExpectedField kShooterFields[] = {
    {"Tiratore", 50, 0, "txtTiratore"},
    {"Sesso", 1, 51, "txtSesso"},
    {"DataNasc", 10, 53, "txtDataNasc"},
    {"Cittadinanza", 50, 64, "txtCittadinanza"},
    {"LuogoNasc", 50, 115, "txtLuogoNasc"},
    {"Indirizzo", 120, 166, "txtIndirizzo"},
    {"Citta", 50, 287, "txtCitta"},
    {"Cap", 10, 338, "txtCap"},
    {"Nazione", 50, 349, "txtNazione"},
    {"CodFisc", 16, 400, "txtCodFisc"},
    {"Gruppo", 50, 417, "txtGruppo"},
    {"Professione", 120, 468, "txtProfessione"},
    {"Studio", 120, 589, "txtStudio"},
    {"Ente", 120, 710, "txtEnte"},
    {"Email", 50, 831, "txtEmail"},
    {"Tel", 30, 882, "txtTel"},
    {"Cel", 30, 913, "txtCel"},
    {"Tessera", 50, 944, "txtTessera"},
    {"Quota", 50, 995, "txtQuota"},
    {"InizioTes", 10, 1046, "txtInizioTes"},
    {"FineTes", 10, 1057, "txtFineTes"},
    {"Armi", 250, 1068, "txtArmi"},
    {"Porto", 250, 1319, "txtPorto"},
    {"InizioPor", 10, 1570, "txtInizioPor"},
    {"FinePor", 10, 1581, "txtFinePor"},
    {"Note", 250, 1592, "txtNote"},
    {"File01", 250, 1843, "lblFile01"},
    {"File02", 250, 2094, "lblFile02"},
    {"File03", 250, 2345, "lblFile03"},
    {"Desc01", 250, 2596, "lblDesc01"},
    {"Desc02", 250, 2847, "lblDesc02"},
    {"Desc03", 250, 3098, "lblDesc03"},
};

const ExpectedField kWeaponFields[] = {
    {"Arma", 50, 0, "txtArma"},
    {"Accessori", 250, 51, "txtAccessori"},
    {"Calibro", 50, 302, "txtCalibro"},
    {"Anno", 50, 353, "txtAnno"},
    {"Matricola", 50, 404, "txtMatricola"},
    {"Peso", 50, 455, "txtPeso"},
    {"Componenti", 250, 506, "txtComponenti"},
    {"Dimensioni", 250, 757, "txtDimensioni"},
    {"Munizioni", 250, 1008, "txtMunizioni"},
    {"Luogo", 250, 1259, "txtLuogo"},
    {"Proprietario", 50, 1510, "txtProprietario"},
    {"CodFisc", 16, 1561, "txtCodFisc"},
    {"Recapito", 30, 1578, "txtRecapito"},
    {"Note", 250, 1609, "txtNote"},
    {"Prezzo", 15, 1860, "txtPrezzo"},
    {"Segnala", 2, 1876, "chkSegnala"},
    {"File01", 250, 1879, "lblFile01"},
    {"File02", 250, 2130, "lblFile02"},
    {"File03", 250, 2381, "lblFile03"},
    {"Desc01", 250, 2632, "lblDesc01"},
    {"Desc02", 250, 2883, "lblDesc02"},
    {"Desc03", 250, 3134, "lblDesc03"},
};

const ExpectedField kAccessFields[] = {
    {"DataEnt", 10, 0, "txtDataEnt"},
    {"OraEnt", 5, 11, "txtOraEnt"},
    {"NumScheda", 20, 17, "txtNumScheda"},
    {"Stand", 20, 38, "txtStand"},
    {"Linea", 20, 59, "txtLinea"},
    {"Tiratore", 50, 80, "txtTiratore"},
    {"Cel", 30, 131, "txtCel"},
    {"CodFisc", 16, 162, "txtCodFisc"},
    {"Porto", 250, 179, "txtPorto"},
    {"FinePor", 10, 430, "txtFinePor"},
    {"Tessera", 50, 441, "txtTessera"},
    {"FineTes", 10, 492, "txtFineTes"},
    {"Arma01", 250, 503, "txtArma01"},
    {"Arma02", 250, 754, "txtArma02"},
    {"Arma03", 250, 1005, "txtArma03"},
    {"Arma04", 250, 1256, "txtArma04"},
    {"Arma05", 250, 1507, "txtArma05"},
    {"Arma06", 250, 1758, "txtArma06"},
    {"Colpi01", 4, 2009, "txtColpi01"},
    {"Colpi02", 4, 2014, "txtColpi02"},
    {"Colpi03", 4, 2019, "txtColpi03"},
    {"Colpi04", 4, 2024, "txtColpi04"},
    {"Colpi05", 4, 2029, "txtColpi05"},
    {"Colpi06", 4, 2034, "txtColpi06"},
    {"DataUsc", 10, 2039, "txtDataUsc"},
    {"OraUsc", 5, 2050, "txtOraUsc"},
    {"Importo", 15, 2056, "txtImporto"},
    {"Pagamento", 120, 2072, "txtPagamento"},
    {"Pagato", 2, 2193, "chkPagato"},
};

template <size_t N> void addFieldRows(const char *record, const ExpectedField (&fields)[N])
{
    for (size_t i = 0; i < N; ++i)
        QTest::addRow("%s.%s", record, fields[i].name)
            << QString::fromLatin1(record) << int(i) << QString::fromLatin1(fields[i].name) << fields[i].capacity
            << fields[i].offset << QString::fromLatin1(fields[i].control);
}
} // namespace

class TestRecordLayouts : public QObject
{
    Q_OBJECT

private slots:
    void recordSizes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("fields");
        QTest::newRow("shooter") << QStringLiteral("TSchedaTiratore") << 3349 << 32;
        QTest::newRow("weapon") << QStringLiteral("TSchedaArma") << 3385 << 22;
        QTest::newRow("access") << QStringLiteral("TSchedaAccesso") << 2196 << 29;
    }

    void recordSizes()
    {
        QFETCH(QString, record);
        QFETCH(int, size);
        QFETCH(int, fields);
        const RecordLayout &layout = layoutNamed(record);
        QCOMPARE(layout.recordName(), record);
        QCOMPARE(layout.recordSize(), size);
        QCOMPARE(layout.fieldCount(), fields);
        // The last field ends exactly where the record does: nothing lies between or after fields.
        const int last = layout.fieldCount() - 1;
        QCOMPARE(layout.offset(last) + layout.capacity(last) + 1, size);
    }

    void fields_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("control");
        addFieldRows("TSchedaTiratore", kShooterFields);
        addFieldRows("TSchedaArma", kWeaponFields);
        addFieldRows("TSchedaAccesso", kAccessFields);
    }

    void fields()
    {
        QFETCH(QString, record);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, capacity);
        QFETCH(int, offset);
        QFETCH(QString, control);
        const RecordLayout &layout = layoutNamed(record);
        QVERIFY(index < layout.fieldCount());
        QCOMPARE(QString::fromLatin1(layout.field(index).name), name);
        QCOMPARE(layout.capacity(index), capacity);
        QCOMPARE(layout.offset(index), offset);
        QCOMPARE(QString::fromLatin1(layout.field(index).control), control);
        QCOMPARE(layout.indexOf(name), index);
        QCOMPARE(layout.indexOfControl(control), index);
    }

    void unknownNames()
    {
        QCOMPARE(shooterLayout().indexOf(u"Segnala"), -1);
        QCOMPARE(weaponLayout().indexOfControl(u"txtTiratore"), -1);
        QCOMPARE(accessLayout().indexOf(u"dataent"), -1); // names are exact, case included
    }
};

QTEST_GUILESS_MAIN(TestRecordLayouts)
#include "tst_recordlayouts.moc"
