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
};

const ExpectedField kShooterFields[] = {
    {"Tiratore", 50, 0},    {"Sesso", 1, 51},        {"DataNasc", 10, 53},  {"Cittadinanza", 50, 64},
    {"LuogoNasc", 50, 115}, {"Indirizzo", 120, 166}, {"Citta", 50, 287},    {"Cap", 10, 338},
    {"Nazione", 50, 349},   {"CodFisc", 16, 400},    {"Gruppo", 50, 417},   {"Professione", 120, 468},
    {"Studio", 120, 589},   {"Ente", 120, 710},      {"Email", 50, 831},    {"Tel", 30, 882},
    {"Cel", 30, 913},       {"Tessera", 50, 944},    {"Quota", 50, 995},    {"InizioTes", 10, 1046},
    {"FineTes", 10, 1057},  {"Armi", 250, 1068},     {"Porto", 250, 1319},  {"InizioPor", 10, 1570},
    {"FinePor", 10, 1581},  {"Note", 250, 1592},     {"File01", 250, 1843}, {"File02", 250, 2094},
    {"File03", 250, 2345},  {"Desc01", 250, 2596},   {"Desc02", 250, 2847}, {"Desc03", 250, 3098},
};

const ExpectedField kWeaponFields[] = {
    {"Arma", 50, 0},          {"Accessori", 250, 51}, {"Calibro", 50, 302},       {"Anno", 50, 353},
    {"Matricola", 50, 404},   {"Peso", 50, 455},      {"Componenti", 250, 506},   {"Dimensioni", 250, 757},
    {"Munizioni", 250, 1008}, {"Luogo", 250, 1259},   {"Proprietario", 50, 1510}, {"CodFisc", 16, 1561},
    {"Recapito", 30, 1578},   {"Note", 250, 1609},    {"Prezzo", 15, 1860},       {"Segnala", 2, 1876},
    {"File01", 250, 1879},    {"File02", 250, 2130},  {"File03", 250, 2381},      {"Desc01", 250, 2632},
    {"Desc02", 250, 2883},    {"Desc03", 250, 3134},
};

const ExpectedField kAccessFields[] = {
    {"DataEnt", 10, 0},    {"OraEnt", 5, 11},     {"NumScheda", 20, 17},    {"Stand", 20, 38},    {"Linea", 20, 59},
    {"Tiratore", 50, 80},  {"Cel", 30, 131},      {"CodFisc", 16, 162},     {"Porto", 250, 179},  {"FinePor", 10, 430},
    {"Tessera", 50, 441},  {"FineTes", 10, 492},  {"Arma01", 250, 503},     {"Arma02", 250, 754}, {"Arma03", 250, 1005},
    {"Arma04", 250, 1256}, {"Arma05", 250, 1507}, {"Arma06", 250, 1758},    {"Colpi01", 4, 2009}, {"Colpi02", 4, 2014},
    {"Colpi03", 4, 2019},  {"Colpi04", 4, 2024},  {"Colpi05", 4, 2029},     {"Colpi06", 4, 2034}, {"DataUsc", 10, 2039},
    {"OraUsc", 5, 2050},   {"Importo", 15, 2056}, {"Pagamento", 120, 2072}, {"Pagato", 2, 2193},
};

// The ammunition movements: this program's own layout, documented in the README.
const ExpectedField kMovementFields[] = {
    {"Tipo", 10, 0},     {"Data", 10, 11},       {"Ora", 5, 22},         {"Calibro", 50, 28},
    {"Quantita", 9, 79}, {"Fornitore", 120, 89}, {"Documento", 50, 210}, {"AnnoVisita", 4, 261},
    {"Visita", 10, 266}, {"NumScheda", 20, 277}, {"Tiratore", 50, 298},  {"Rettifica", 10, 349},
};

template <size_t N> void addFieldRows(const char *record, const ExpectedField (&fields)[N])
{
    for (size_t i = 0; i < N; ++i)
        QTest::addRow("%s.%s", record, fields[i].name)
            << QString::fromLatin1(record) << int(i) << QString::fromLatin1(fields[i].name) << fields[i].capacity
            << fields[i].offset;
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
        QTest::newRow("movement") << QStringLiteral("TMovimentoMunizioni") << 360 << 12;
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
        addFieldRows("TSchedaTiratore", kShooterFields);
        addFieldRows("TSchedaArma", kWeaponFields);
        addFieldRows("TSchedaAccesso", kAccessFields);
        addFieldRows("TMovimentoMunizioni", kMovementFields);
    }

    void fields()
    {
        QFETCH(QString, record);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, capacity);
        QFETCH(int, offset);
        const RecordLayout &layout = layoutNamed(record);
        QVERIFY(index < layout.fieldCount());
        QCOMPARE(QString::fromLatin1(layout.field(index).name), name);
        QCOMPARE(layout.capacity(index), capacity);
        QCOMPARE(layout.offset(index), offset);
        QCOMPARE(layout.indexOf(name), index);
    }

    void unknownNames()
    {
        QCOMPARE(shooterLayout().indexOf(u"Segnala"), -1);
        QCOMPARE(weaponLayout().indexOf(u"Tiratore"), -1);
        QCOMPARE(accessLayout().indexOf(u"dataent"), -1); // names are exact, case included
    }
};

QTEST_GUILESS_MAIN(TestRecordLayouts)
#include "tst_recordlayouts.moc"
