/*
 * Checks the text lists from the single column up to the archive: padding and cutting, whole
 * lines, label positions, sort order, filters and find, then lists filled from files and the
 * second scan that turns a line back into its records. Most checks are table driven, so the slot
 * ending in _data supplies rows and its namesake runs once per row. The early tests work on values
 * in memory. The archive tests write records field by field, read them back with fillList or
 * openMatchingRecords, and compare names, positions or whole lines. They share one temporary
 * folder, so each archive needs its own file name.
 */
#include "support/Records.h"

#include "lists/FindInList.h"
#include "lists/ListCatalogue.h"
#include "lists/ListFill.h"
#include "lists/ListLine.h"
#include "lists/RecordFilter.h"
#include "records/RecordLayout.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::Fields;

namespace {
// Spells out the padding in an expected line as a count, so that text plus count gives the column
// width: "Rossi Mario" is 11 characters, and sp(17) fills its column to 28.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

const QString kEuro = QStringLiteral("€");

// A name that is not one of the three tested falls through to the register list, which is how the
// rows marked "access" get theirs. A misspelt name in a row would therefore run against the
// register without any error.
const ListLayout &layoutNamed(const QString &name)
{
    if (name == QLatin1String("shooterCard")) return shooterCardLayout();
    if (name == QLatin1String("certificate")) return certificateLayout();
    if (name == QLatin1String("weapon")) return weaponListLayout();
    return accessListLayout();
}

// Reduces each line to its leading name, so a test can compare which records were listed and in
// what order. The width must not reach past the first column into the next label; trimming then
// drops the padding.
QStringList names(const QStringList &lines, int width)
{
    QStringList out;
    for (const QString &line : lines)
        out.append(line.left(width).trimmed());
    return out;
}
} // namespace

class TestListLogic : public QObject
{
    Q_OBJECT

private slots:
    void padCut_data();
    void padCut();
    void buildLine_data();
    void buildLine();
    void labelsStandInColumns_data();
    void labelsStandInColumns();
    void sortOrder_data();
    void sortOrder();
    void filterMatching_data();
    void filterMatching();
    void filterCount();
    void filterComparesTrimmedField_data();
    void filterComparesTrimmedField();
    void findSequence_data();
    void findSequence();
    void expiryList_data();
    void expiryList();
    void registerDayLists_data();
    void registerDayLists();
    void weaponsForSale();
    void missingArchiveIsCreatedEmpty();
    void unreachableArchiveFails();
    void rescanFindsEveryEqualRecordInFileOrder();
    void weaponLine();

private:
    // One folder serves the whole run, rows included, and is removed with the test object. Files
    // stay between tests, and appendRecords adds to a file that exists, so reusing a name would
    // mix the records of two tests.
    QTemporaryDir m_dir;
};

void TestListLogic::padCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorter is padded") << "abc" << 5 << "abc  ";
    QTest::newRow("longer is cut") << "abcdefgh" << 3 << "abc";
    QTest::newRow("exact width") << "abcde" << 5 << "abcde";
    // Trimming comes before measuring: the text shrinks to the three letters of "abc" and then
    // gets one blank to reach 4. Measured untrimmed, it would have been cut instead.
    QTest::newRow("blanks and controls trimmed first") << "\t  abc \r\n" << 4 << "abc ";
    QTest::newRow("inner blanks kept") << "  a  b  " << 6 << "a  b  ";
    QTest::newRow("blanks only give spaces") << "     " << 3 << "   ";
    QTest::newRow("empty") << "" << 4 << "    ";
    // The width counts characters and not encoded bytes: "Nicolò" is 6 characters, so two blanks
    // follow. Counting UTF-8 bytes would give 7 and add only one.
    QTest::newRow("accented letters count as one") << QStringLiteral("Nicolò") << 8 << QStringLiteral("Nicolò  ");
    QTest::newRow("cut after trimming") << "   Rossi Mario" << 5 << "Rossi";
}

void TestListLogic::padCut()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    const QString result = PadCut(text, width);
    QCOMPARE(result, expected);
    // The columns line up only if the result has exactly the asked width, whether the text was
    // padded or cut, so this is checked apart from the content.
    QCOMPARE(result.size(), width);
}

void TestListLogic::buildLine_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("expected");

    // Pagato is filled in but has no place in the expected line. The amount comes last and ends
    // the line without padding.
    QTest::newRow("register entry") << "access" << Fields{{"Tiratore", "Rossi Mario"}, {"DataEnt", "01/02/2026"},
                                                          {"OraEnt", "09:30"},         {"Cel", "3331234567"},
                                                          {"Tessera", "T-12"},         {"FineTes", "31/12/2026"},
                                                          {"Importo", "15,50"},        {"Pagato", "No"}}
                                    << "Rossi Mario" + sp(17) + "  Entrata: 01/02/2026  Ora: 09:30  Cel. 3331234567" +
                                           sp(5) + "  Tessera n. T-12" + sp(16) +
                                           "  Scad. 31/12/2026  Importo: " + kEuro + " 15,50";
    // The name is cut to 28 characters, the phone to 15 and the card number to 20, while the
    // amount keeps all 13 of its own. FineTes is not set, yet its column still takes 10 blanks, so
    // the label after it does not move.
    QTest::newRow("register entry, long fields cut, amount whole")
        << "access"
        << Fields{{"Tiratore", "Abcdefghijklmnopqrstuvwxyz0123456789"},
                  {"DataEnt", "01/02/2026"},
                  {"OraEnt", "09:30"},
                  {"Cel", "+39 333 1234567 int. 2"},
                  {"Tessera", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                  {"Importo", "1234567890,00"}}
        << "Abcdefghijklmnopqrstuvwxyz01  Entrata: 01/02/2026  Ora: 09:30  Cel. +39 333 1234567"
           "  Tessera n. ABCDEFGHIJKLMNOPQRST  Scad. " +
               sp(10) + "  Importo: " + kEuro + " 1234567890,00";
    QTest::newRow("shooter card") << "shooterCard" << Fields{{"Tiratore", "Bianchi Luca"}, {"Tel", "0612345"},
                                                             {"Cel", "3471112223"},        {"Tessera", "FITAV 99"},
                                                             {"FineTes", "10/10/2025"},    {"Quota", "50,00"}}
                                  << "Bianchi Luca" + sp(18) + "  Tel. 0612345" + sp(9) + "  Cel. 3471112223" + sp(6) +
                                         "  Tessera n. FITAV 99" + sp(16) + "  Scad. 10/10/2025  Quota: " + kEuro +
                                         " 50,00";
    QTest::newRow("certificate") << "certificate"
                                 << Fields{{"Tiratore", "Verdi Anna"},
                                           {"Cel", "3330000000"},
                                           {"CodFisc", "VRDNNA80A41H501X"},
                                           {"Ente", "UITS"},
                                           {"Studio", "05/05/2025"}}
                                 << "Verdi Anna" + sp(22) + "  Cel. 3330000000" + sp(10) +
                                        "  C.F. VRDNNA80A41H501X  Ente: UITS" + sp(28) +
                                        "  Scad. certificato: 05/05/2025";
    // A field holding only blanks counts as empty and gives the full 10 blanks of its column, with
    // its label still printed.
    QTest::newRow("weapon with a blank field")
        << "weapon" << Fields{{"Arma", "Beretta 92"},          {"Calibro", "9x21"}, {"Matricola", "A123"},
                              {"Proprietario", "Rossi Mario"}, {"Anno", "   "},     {"Prezzo", "750,00"}}
        << "Beretta 92" + sp(24) + "  Cal. 9x21" + sp(6) + "  Matr. A123" + sp(20) + "  Rossi Mario" + sp(17) +
               "  Anno: " + sp(10) + "  Valore: " + kEuro + " 750,00";
}

void TestListLogic::buildLine()
{
    QFETCH(QString, layout);
    QFETCH(Fields, fields);
    QFETCH(QString, expected);
    const ListLayout &list = layoutNamed(layout);
    const Record record = test::recordOf(list.record(), fields);
    QCOMPARE(BuildLine(list, record.view()), expected);
}

// The sums add up the widths of the columns before the label, each counted with its own label. For
// Entrata the column is 11 characters of label and 10 of date, hence the 21.
void TestListLogic::labelsStandInColumns_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("index");
    QTest::newRow("Entrata after the name") << "access"
                                            << "  Entrata: " << 28;
    // Adds name 28, entry date 21, hour 12, phone 22, card 33 and expiry 18, which puts the label
    // at 134.
    QTest::newRow("Importo") << "access"
                             << "  Importo: " << 28 + 21 + 12 + 22 + 33 + 18;
    // The amount itself starts at 142. The label takes 9 characters and the euro sign with its
    // blank 2 more, so the label starts 11 earlier, at 131.
    QTest::newRow("Quota") << "shooterCard"
                           << "  Quota: " << 142 - 11;
    // The date starts at 143 and its label is 21 characters long, so the label is expected at 122.
    QTest::newRow("certificate expiry") << "certificate"
                                        << "  Scad. certificato: " << 143 - 21;
    QTest::newRow("Valore") << "weapon"
                            << "  Valore: " << 34 + 17 + 32 + 30 + 18;
}

void TestListLogic::labelsStandInColumns()
{
    QFETCH(QString, layout);
    QFETCH(QString, label);
    QFETCH(int, index);
    const ListLayout &list = layoutNamed(layout);
    const QString first = list.columns().first().field;
    // A short, a blank and an overlong name must all leave the label at the same index. The other
    // fields stay empty, which shows that empty columns keep their width too.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("   "), QString(60, QLatin1Char('x'))}) {
        const Record record = test::recordOf(list.record(), {{first, name}});
        // The labels begin with two blanks, but the search still cannot match early inside the
        // padding, because the word of the label has to follow those blanks directly.
        QCOMPARE(BuildLine(list, record.view()).indexOf(label), index);
    }
}

void TestListLogic::sortOrder_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("small letters before a later capital")
        << QStringList{"Verdi", "bianchi", "Rossi", "adami"} << QStringList{"adami", "bianchi", "Rossi", "Verdi"};
    // Lines equal but for case must come out as they went in, so the sort has to be stable.
    QTest::newRow("case does not decide, file order kept")
        << QStringList{"rossi", "ROSSI", "Rossi"} << QStringList{"rossi", "ROSSI", "Rossi"};
    QTest::newRow("case does not decide, the rest does")
        << QStringList{"ROSSI 2", "rossi 0", "Rossi 1"} << QStringList{"rossi 0", "Rossi 1", "ROSSI 2"};
    // È has code 0xC8 and Z has 0x5A, so the accented name goes last. An order by the rules of a
    // language would put it next to "ercole".
    QTest::newRow("accented capital goes by its code, after Z")
        << QStringList{QStringLiteral("Èrcole"), "Zanetti", "ercole"}
        << QStringList{"ercole", "Zanetti", QStringLiteral("Èrcole")};
    // The lines differ first at index 6, a blank against M. The blank has the lower code, so the
    // shorter name wins and the digits at the end are never compared.
    QTest::newRow("padded names: shorter name first") << QStringList{"Rossi Mario     1", "Rossi           2"}
                                                      << QStringList{"Rossi           2", "Rossi Mario     1"};
    // "[" is 0x5B and "_" is 0x5F, so "A[b" comes first. The other two are equal once case is
    // ignored and keep their input order, "a_b" before "A_b".
    QTest::newRow("underscore between capitals and small letters is folded away")
        << QStringList{"a_b", "A[b", "A_b"} << QStringList{"A[b", "a_b", "A_b"};
}

void TestListLogic::sortOrder()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    sortLines(lines);
    QCOMPARE(lines, expected);
}

void TestListLogic::filterMatching_data()
{
    QTest::addColumn<Fields>("record");
    QTest::addColumn<Fields>("filters");
    QTest::addColumn<bool>("matches");
    const Fields beretta{{"Arma", "BERETTA 92"}, {"Calibro", "9x21"}};
    QTest::newRow("small letters find capitals") << beretta << Fields{{"Arma", "beretta"}} << true;
    QTest::newRow("inside the text") << Fields{{"Arma", "Pistola Beretta"}} << Fields{{"Arma", "beretta"}} << true;
    QTest::newRow("contiguous only") << beretta << Fields{{"Arma", "beretta92"}} << false;
    // The typed blank is part of the text searched for. It matches here because "BERETTA" is
    // followed by a blank and "92"; in the next row the field ends after the word and nothing
    // matches.
    QTest::newRow("trailing space needs a following space") << beretta << Fields{{"Arma", "beretta "}} << true;
    QTest::newRow("trailing space at the end of a field")
        << Fields{{"Arma", "Pistola Beretta"}} << Fields{{"Arma", "beretta "}} << false;
    // Only unaccented letters are compared without regard to case. The typed è and the stored È
    // stay different, while in the next row "caccia" still finds "CACCIA" because the È beside it
    // was typed as stored.
    QTest::newRow("accented small letter does not find its capital")
        << Fields{{"Arma", QStringLiteral("FUCILE DA CACCIA È")}} << Fields{{"Arma", QStringLiteral("è")}} << false;
    QTest::newRow("accented capital finds itself") << Fields{{"Arma", QStringLiteral("FUCILE DA CACCIA È")}}
                                                   << Fields{{"Arma", QStringLiteral("caccia È")}} << true;
    QTest::newRow("blanks-only filter ignored") << beretta << Fields{{"Arma", "   "}} << true;
    // Filters on several fields must all match: "9X21" finds "9x21" here, and in the next row the
    // wrong calibre alone rejects the record.
    QTest::newRow("both filters match") << beretta << Fields{{"Arma", "beretta"}, {"Calibro", "9X21"}} << true;
    QTest::newRow("one of two filters fails") << beretta << Fields{{"Arma", "beretta"}, {"Calibro", "7,65"}} << false;
    QTest::newRow("filter on another field") << beretta << Fields{{"Note", "beretta"}} << false;
    QTest::newRow("no filter: everything") << Fields{} << Fields{} << true;
}

void TestListLogic::filterMatching()
{
    QFETCH(Fields, record);
    QFETCH(Fields, filters);
    QFETCH(bool, matches);
    SearchFilters search(weaponLayout());
    // The filters are added in key order of the map, not in the order a row lists them. The rows
    // expect the same answer either way, since every filter has to match.
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        search.add(it.key(), it.value());
    QCOMPARE(search.matches(test::recordOf(weaponLayout(), record).view()), matches);
}

void TestListLogic::filterComparesTrimmedField_data()
{
    QTest::addColumn<QByteArray>("stored"); // the field's bytes as another tool left them
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("whole value") << QByteArray("  BERETTA 92  ") << "beretta 92" << true;
    QTest::newRow("typed blank after the end") << QByteArray("  BERETTA 92  ") << "92 " << false;
    QTest::newRow("typed blank before the start") << QByteArray("  BERETTA 92  ") << " beretta" << false;
    // The stored 0x01 is trimmed off the end of the field before comparing, so a typed text that
    // includes it finds nothing.
    QTest::newRow("control characters at the edges") << QByteArray("\t\rBERETTA\x01") << "beretta\x01" << false;
    QTest::newRow("inner blanks stay") << QByteArray(" BERETTA  92 ") << "a  9" << true;
}

// The filters compare with the field as every stored field is read: trimmed of blanks and control
// characters at its edges.
void TestListLogic::filterComparesTrimmedField()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    const RecordLayout &layout = weaponLayout();
    const int field = layout.indexOf(u"Arma");
    // The sample is written straight into the record's bytes instead of through setText, so that
    // its edge blanks and control characters are there exactly as the row gives them.
    QByteArray bytes = test::recordOf(layout, {}).bytes();
    // A stored field is a length byte followed by its text. The length has to match the sample, or
    // the reader would take too few or too many bytes.
    bytes[layout.offset(field)] = char(stored.size());
    // Replacing as many bytes as are inserted keeps the record size and the offsets of later
    // fields. The sample must fit the field's capacity, or it would run into the next one.
    bytes.replace(layout.offset(field) + 1, stored.size(), stored);
    SearchFilters search(layout);
    search.add(QStringLiteral("Arma"), typed);
    QCOMPARE(search.matches(Record(layout, bytes).view()), matches);
}

// Only filters with something left after trimming count. " beretta " and "x" do; the blank with a
// tab and the null string do not, which leaves 2 of the 4 added.
void TestListLogic::filterCount()
{
    SearchFilters search(weaponLayout());
    search.add(QStringLiteral("Arma"), QStringLiteral(" beretta "));
    search.add(QStringLiteral("Calibro"), QStringLiteral("  \t"));
    search.add(QStringLiteral("Matricola"), QString());
    search.add(QStringLiteral("Note"), QStringLiteral("x"));
    QCOMPARE(search.FilterCount(), 2);
}

void TestListLogic::findSequence_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("expected");
    const QStringList lines{"Rossi Mario", "Bianchi Luca", "ROSSI Anna", "Verdi", QStringLiteral("NICOLÒ Bruno")};
    QTest::newRow("same text again goes on and wraps")
        << lines << -1 << QStringList{"rossi", "rossi", "rossi"} << QList<int>{0, 2, 0};
    QTest::newRow("new text starts from line 0")
        << lines << -1 << QStringList{"verdi", "rossi", "anna"} << QList<int>{3, 0, 2};
    QTest::newRow("new text tests line 0 first even when selected")
        << lines << 0 << QStringList{"mario"} << QList<int>{0};
    QTest::newRow("only the selected line matches: it stays")
        << lines << -1 << QStringList{"bianchi", "bianchi"} << QList<int>{1, 1};
    QTest::newRow("search again starts after a clicked line")
        << lines << 3 << QStringList{"rossi", "rossi"} << QList<int>{0, 2};
    QTest::newRow("not found keeps the selection") << lines << 3 << QStringList{"zzz"} << QList<int>{3};
    QTest::newRow("empty text selects line 0 when none") << lines << -1 << QStringList{""} << QList<int>{0};
    // An ordinary substring test finds an empty text in every line, which would move the
    // selection. The expected result is that it stays on 2 both times.
    QTest::newRow("empty text matches nothing") << lines << 2 << QStringList{"", ""} << QList<int>{2, 2};
    QTest::newRow("typed text is not trimmed") << lines << -1 << QStringList{"rossi ", "verdi "} << QList<int>{0, 0};
    QTest::newRow("accented small letter does not find its capital")
        << lines << 1 << QStringList{QStringLiteral("nicolò"), QStringLiteral("nicolÒ")} << QList<int>{1, 4};
}

void TestListLogic::findSequence()
{
    QFETCH(QStringList, lines);
    QFETCH(int, selected);
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, expected);
    FindState state;
    state.selected = selected;
    QList<int> got;
    for (const QString &text : typed) {
        state = findInList(lines, state, text);
        got.append(state.selected);
    }
    QCOMPARE(got, expected);
}

void TestListLogic::expiryList_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("certificates");
    QTest::newRow("membership cards") << "FineTes" << false;
    QTest::newRow("medical certificates") << "Studio" << true;
}

// Expired means strictly before today. With today at 15/03/2026, the 14th is listed and the 15th
// and 16th are not. An empty field, a day that does not exist (31/02) and plain words are left out
// rather than counted as expired.
void TestListLogic::expiryList()
{
    QFETCH(QString, field);
    QFETCH(bool, certificates);
    const QDate today(2026, 3, 15);
    // The file is named after the field, so the two rows get separate archives. With a shared one,
    // the second row would append its nine records to those of the first.
    const QString path = m_dir.filePath(field + QStringLiteral(".pro"));
    QVERIFY(test::appendRecords(path, shooterLayout(),
                                {
                                    {{"Tiratore", "Zeta Carlo"}, {field, "14/03/2026"}},
                                    {{"Tiratore", "Oggi Franco"}, {field, "15/03/2026"}},
                                    {{"Tiratore", "Vuota Maria"}, {field, ""}},
                                    {{"Tiratore", "Errata Gina"}, {field, "31/02/2026"}},
                                    {{"Tiratore", "Testo Ugo"}, {field, "marzo"}},
                                    {{"Tiratore", "Domani Ada"}, {field, "16/03/2026"}},
                                    {{"Tiratore", "alfa Piero"}, {field, "1/1/2020"}},
                                    // Two-digit years, as other tools write them: 2020 and 2075.
                                    {{"Tiratore", "Corto Anna"}, {field, "05/03/20"}},
                                    {{"Tiratore", "Lontano Leo"}, {field, "05/03/75"}},
                                }));
    const ListLayout &layout = certificates ? certificateLayout() : shooterCardLayout();
    const RecordFilter filter = certificates ? expiredCertificates(today) : expiredCards(today);
    const ListFill fill = fillList(path, layout, filter, true);
    QVERIFY(fill.ok);
    // Names are cut at 30, the shooter card's name column; the certificate's is 32, but the names
    // used are short enough for both. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    QCOMPARE(names(fill.lines, 30), (QStringList{"alfa Piero", "Corto Anna", "Zeta Carlo"}));
}

void TestListLogic::registerDayLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("expected");
    // An exit date of two blanks counts as none, so the last record is listed too and the name
    // appears twice.
    QTest::newRow("not gone out") << 0 << QStringList{"Dentro Ieri", "Dentro Oggi", "Forse Pagato", "Forse Pagato"};
    // Only one "Forse Pagato" is expected. The other has its entry date written as 15/3/2026,
    // without the zero, and is not taken as entered on 15/03/2026.
    QTest::newRow("entered today") << 1 << QStringList{"Dentro Oggi", "Uscito Oggi", "Forse Pagato"};
    // Unpaid means that the field says "No". Both "Si" without its accent and an empty field are
    // left out, so this list is not simply the opposite of the paid ones.
    QTest::newRow("not paid") << 2 << QStringList{"Dentro Ieri", "Dentro Oggi", "Uscito Oggi"};
}

void TestListLogic::registerDayLists()
{
    QFETCH(int, list);
    QFETCH(QStringList, expected);
    const QString path = m_dir.filePath(QStringLiteral("2026.vis"));
    // The three rows read the same archive, so only the first one to run writes it. Writing it
    // each time would append the six records again and double the expected names.
    if (!QFileInfo::exists(path)) {
        QVERIFY(test::appendRecords(
            path, accessLayout(),
            {
                {{"Tiratore", "Dentro Ieri"}, {"DataEnt", "14/03/2026"}, {"Pagato", "No"}},
                {{"Tiratore", "Dentro Oggi"}, {"DataEnt", "15/03/2026"}, {"Pagato", "No"}},
                {{"Tiratore", "Uscito Oggi"}, {"DataEnt", "15/03/2026"}, {"DataUsc", "15/03/2026"}, {"Pagato", "No"}},
                {{"Tiratore", "Pagato Ieri"}, {"DataEnt", "14/03/2026"}, {"DataUsc", "14/03/2026"}, {"Pagato", kYes}},
                {{"Tiratore", "Forse Pagato"}, {"DataEnt", "15/3/2026"}, {"Pagato", "Si"}},
                {{"Tiratore", "Forse Pagato"}, {"DataEnt", "15/03/2026"}, {"DataUsc", "  "}, {"Pagato", ""}},
            }));
    }
    // The order must follow the numbers in the rows: 0 not gone out, 1 entered today, 2 not paid.
    const RecordFilter filters[] = {notGoneOut(), enteredOn(QDate(2026, 3, 15)), notPaid()};
    const ListFill fill = fillList(path, accessListLayout(), filters[list], false);
    QVERIFY(fill.ok);
    QCOMPARE(names(fill.lines, 28), expected);
}

// Only the exact mark counts, after trimming: " Sì " is accepted, while "sì" and "SI" are refused
// for their case or missing accent. Zeta is written first, so finding Beta ahead of it also shows
// that the list was sorted.
void TestListLogic::weaponsForSale()
{
    const QString path = m_dir.filePath(QStringLiteral("sale.pro"));
    QVERIFY(test::appendRecords(path, weaponLayout(),
                                {
                                    {{"Arma", "Zeta"}, {"Segnala", kYes}},
                                    {{"Arma", "No"}, {"Segnala", "No"}},
                                    {{"Arma", "Vuoto"}, {"Segnala", ""}},
                                    {{"Arma", "Piccolo"}, {"Segnala", QStringLiteral("sì")}},
                                    {{"Arma", "Senza accento"}, {"Segnala", "SI"}},
                                    {{"Arma", "Beta"}, {"Segnala", QStringLiteral(" Sì ")}},
                                }));
    // The namespace is needed because inside this class the plain name means the test slot, which
    // hides the filter function.
    const ListFill fill = fillList(path, weaponListLayout(), velmora::weaponsForSale(), true);
    QVERIFY(fill.ok);
    QCOMPARE(names(fill.lines, 34), (QStringList{"Beta", "Zeta"}));
}

void TestListLogic::missingArchiveIsCreatedEmpty()
{
    const QString path = m_dir.filePath(QStringLiteral("missing.pro"));
    const ListFill fill = fillList(path, shooterCardLayout(), {}, true);
    QVERIFY(fill.ok);
    QVERIFY(fill.lines.isEmpty());
    QVERIFY(QFileInfo::exists(path));
    // Opening a missing archive creates it, and the new file has no bytes at all, so an empty
    // archive carries no header.
    QCOMPARE(QFileInfo(path).size(), 0);
}

// The parent folder does not exist, so the file cannot be created on opening. Both ways of reading
// must report the failure, and the callback must not run even once.
void TestListLogic::unreachableArchiveFails()
{
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/x.pro"));
    QVERIFY(!fillList(path, shooterCardLayout(), {}, true).ok);
    int actions = 0;
    QVERIFY(!openMatchingRecords(path, shooterCardLayout(), QStringLiteral("x"),
                                 [&](qint64, const Record &) { ++actions; }));
    QCOMPARE(actions, 0);
}

void TestListLogic::rescanFindsEveryEqualRecordInFileOrder()
{
    const QString path = m_dir.filePath(QStringLiteral("twins.pro"));
    // The two twins differ only in Note, which is not part of the line. Their lines are therefore
    // equal, and the notes tell which record was handed over.
    const Fields twin{{"Arma", "Glock 17"}, {"Calibro", "9x21"}, {"Matricola", "G1"}, {"Segnala", "No"}};
    Fields first = twin;
    first.insert(QStringLiteral("Note"), QStringLiteral("first"));
    Fields last = twin;
    last.insert(QStringLiteral("Note"), QStringLiteral("last"));
    QVERIFY(test::appendRecords(path, weaponLayout(), {first, {{"Arma", "Other"}}, last}));

    const ListFill fill = fillList(path, weaponListLayout(), velmora::weaponsForSale(), true);
    QVERIFY(fill.lines.isEmpty()); // the re-scan ignores the filter of the list
    const QString line = BuildLine(weaponListLayout(), test::recordOf(weaponLayout(), twin).view());
    // With no price set, the line ends in the blank after the euro sign. The next call relies on
    // this, since trimming the line then really changes it.
    QVERIFY(line.endsWith(QLatin1Char(' ')));

    QList<qint64> positions;
    QStringList notes;
    // The line is passed with blanks added in front and its last blank removed, and must still
    // match both records, so blanks at the edges do not count in the comparison.
    QVERIFY(openMatchingRecords(path, weaponListLayout(), QStringLiteral("  ") + line.trimmed(),
                                [&](qint64 position, const Record &record) {
                                    positions.append(position);
                                    notes.append(record.text(u"Note"));
                                }));
    // Positions count from 1, and the unrelated record between the twins keeps number 2, so the
    // matches are 1 and 3, in file order.
    QCOMPARE(positions, (QList<qint64>{1, 3}));
    QCOMPARE(notes, (QStringList{"first", "last"}));

    positions.clear();
    QVERIFY(openMatchingRecords(path, weaponListLayout(), line.toUpper(),
                                [&](qint64 position, const Record &) { positions.append(position); }));
    QVERIFY(positions.isEmpty()); // letter case counts
}

// The short form trims each field, adds no padding and leaves out the year, although the record
// has one.
void TestListLogic::weaponLine()
{
    const Record weapon = test::recordOf(
        weaponLayout(), {{"Arma", "  Beretta 92 "}, {"Calibro", "9x21"}, {"Matricola", " A123"}, {"Anno", "1990"}});
    QCOMPARE(WeaponLine(weapon.view()), QStringLiteral("Beretta 92 cal. 9x21 matr. A123"));
}

// No window is needed, so the runner starts without a GUI application. The moc include after it is
// required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestListLogic)
#include "tst_listlogic.moc"
