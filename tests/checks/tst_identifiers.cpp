// The two identifier checks the counter relies on: a wrong verdict either turns away a good
// code or lets a mistyped one through, so each rule is tried on both sides of its edge.
#include "checks/TaxCode.h"
#include "checks/VatNumber.h"

#include <QtTest>

using namespace velmora::checks;

// Runs the codice fiscale check, the partita IVA check, the tax office table and the choice
// between the two check windows on plain strings. Each _data method fills the rows for the test of
// the same name, which makes one or two calls and compares the result; officeTableHasItsEntries
// alone loops over the codes itself. The tests keep no state, so their order does not matter. The
// declaration below lets Verdict be a column type.
Q_DECLARE_METATYPE(velmora::checks::Verdict)

class TestIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void codiceFiscale_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Verdict>("verdict");
        // The first 15 characters are valued by position, odd places from one table and even
        // places from another, and the sum modulo 26 gives the last letter. Here the sum is 155,
        // and 155 - 130 = 25, which is Z.
        QTest::newRow("valid") << "MRTMTT25D09F205Z" << Verdict::Valid;
        QTest::newRow("valid, another") << "RSSMRA85T10A562S" << Verdict::Valid;
        // Namesakes: letters stand in place of digits and are valued by the same tables.
        QTest::newRow("namesake, one letter for a digit") << "RSSMRA85T10A56NH" << Verdict::Valid;
        // The letters are not turned back into digits before the sum: with N, R, L and V standing
        // for 2, 5, 0 and 9 the total is 203, and 203 - 182 = 21 gives V instead of Z.
        QTest::newRow("namesake, every digit a letter") << "MRTMTTNRDLVFNLRV" << Verdict::Valid;
        QTest::newRow("small letters") << "mrtmtt25d09f205z" << Verdict::Valid;
        QTest::newRow("last letter changed") << "MRTMTT25D09F205Y" << Verdict::Wrong;
        // In the 15th place a 6 counts 15 where a 5 counts 13, so the sum becomes 157 and the
        // letter due is B.
        QTest::newRow("one digit changed") << "MRTMTT25D09F206Z" << Verdict::Wrong;
        // Swapping neighbours shows because odd and even places are valued differently: M then R
        // adds 18 + 17, R then M only 8 + 12.
        QTest::newRow("two characters swapped") << "RMTMTT25D09F205Z" << Verdict::Wrong;
        QTest::newRow("digit where the check letter goes") << "MRTMTT25D09F2050" << Verdict::Wrong;
        // Between "9" and "A" the tables hold 0: such a character is checked like any other.
        QTest::newRow("character between 9 and A") << "RSSMRA85T10A5?2M" << Verdict::Valid;
        // Outside "0".."Z" the tables have no value: never valid, whatever the last character.
        for (const QChar odd : {u'-', u' ', u'\u00C8', u'\u00E0', u'['}) {
            // M is the letter that would fit if the odd character counted as 0 (sum 116, remainder
            // 12), so a check that merely skipped unknown characters would fail here. The other
            // two letters make sure the verdict does not hang on that match.
            for (const char check : {'A', 'M', 'Z'}) {
                const QString code = QStringLiteral("RSSMRA85T10A5") + odd + QStringLiteral("2") + QLatin1Char(check);
                QTest::addRow("U+%04X with check %c", odd.unicode(), check) << code << Verdict::Wrong;
            }
        }
        QTest::newRow("accented small letter") << QStringLiteral("RSSMRA85T10A562\u00E8") << Verdict::Wrong;
        QTest::newRow("15 characters") << "MRTMTT25D09F205" << Verdict::WrongLength;
        QTest::newRow("17 characters") << "MRTMTT25D09F205ZZ" << Verdict::WrongLength;
        QTest::newRow("empty") << "" << Verdict::WrongLength;
        // Eleven digits could be a partita IVA, but this check does not switch over; it only
        // reports the length.
        QTest::newRow("11 digits") << "07643520567" << Verdict::WrongLength;
    }

    void codiceFiscale()
    {
        QFETCH(QString, code);
        QFETCH(Verdict, verdict);
        QCOMPARE(checkCodiceFiscale(code), verdict);
    }

    void partitaIva_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("office");
        // Every second digit is doubled, less 9 when the result passes 9, and the rest are added
        // as they are: 17 + 16 = 33, so the check digit is 40 - 33 = 7. Digits 8 to 10, here 056,
        // are the office code.
        QTest::newRow("valid") << "07643520567" << Verdict::Valid << "Viterbo";
        QTest::newRow("office 001") << "12345670017" << Verdict::Valid << "Torino";
        QTest::newRow("office 010") << "01234560108" << Verdict::Valid << "Genova 1";
        QTest::newRow("office 100") << "07643521003" << Verdict::Valid << "Roma 2";
        QTest::newRow("office 101") << "00000001016" << Verdict::Valid << "Bologna 2";
        QTest::newRow("office 120 repeats 101") << "12345671205" << Verdict::Valid << "Bologna 2";
        QTest::newRow("office 121 repeats 102") << "12345671213" << Verdict::Valid << "Napoli 2";
        QTest::newRow("check digit 0") << "12340060370" << Verdict::Valid << "Bologna 1";
        // The sum is 30, so 10 minus its last digit gives 10, which must become 0. Keeping only
        // part of that 10, such as its 1, would wrongly accept this number.
        QTest::newRow("check digit 0 taken as 10") << "12340060371" << Verdict::Wrong << "";
        QTest::newRow("last digit changed") << "07643520568" << Verdict::Wrong << "";
        QTest::newRow("a doubled digit changed") << "07643520267" << Verdict::Wrong << "";
        QTest::newRow("letter inside") << "0764352A567" << Verdict::Wrong << "";
        QTest::newRow("letter last") << "0764352056A" << Verdict::Wrong << "";
        QTest::newRow("10 digits") << "0764352056" << Verdict::WrongLength << "";
        QTest::newRow("12 digits") << "076435205670" << Verdict::WrongLength << "";
        QTest::newRow("empty") << "" << Verdict::WrongLength << "";
    }

    void partitaIva()
    {
        QFETCH(QString, number);
        QFETCH(Verdict, verdict);
        QFETCH(QString, office);
        QCOMPARE(checkPartitaIva(number), verdict);
        // The office is looked up only for valid numbers; the empty office in the other rows is a
        // filler that is never compared.
        if (verdict == Verdict::Valid) QCOMPARE(ivaOffice(officeCode(number)), office);
    }

    void officeTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("office");
        QTest::newRow("first") << "001"
                               << "Torino";
        QTest::newRow("accented") << "040" << QStringLiteral("Forl\u00EC");
        QTest::newRow("with brackets") << "096"
                                       << "Monza (Milano 2)";
        QTest::newRow("099") << "099"
                             << "Chiavari (Genova 2)";
        QTest::newRow("last of the run") << "102"
                                         << "Napoli 2";
        QTest::newRow("120") << "120"
                             << "Bologna 2";
        QTest::newRow("121") << "121"
                             << "Napoli 2";
        // Codes without an office give an empty string rather than an error. The rows stand just
        // outside the used ranges, 001 to 102 and 120 to 121.
        QTest::newRow("000") << "000"
                             << "";
        QTest::newRow("gap after 102") << "103"
                                       << "";
        QTest::newRow("gap before 120") << "119"
                                        << "";
        QTest::newRow("after 121") << "122"
                                   << "";
        QTest::newRow("not digits") << "1A1"
                                    << "";
    }

    void officeTable()
    {
        QFETCH(QString, code);
        QFETCH(QString, office);
        QCOMPARE(ivaOffice(code), office);
    }

    void officeTableHasItsEntries()
    {
        int named = 0;
        // Each code is padded to three digits, so 7 is asked for as 007. The total of 104 matches
        // 102 codes from 001 to 102 plus 120 and 121, and catches a gap that the sample rows above
        // would miss.
        for (int code = 0; code <= 999; ++code)
            named += !ivaOffice(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))).isEmpty();
        QCOMPARE(named, 104);
    }

    void windowChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("partitaIva");
        QTest::newRow("digits") << "07643520567" << true;
        // The choice looks at the kind of characters, not at how many there are, so a number still
        // incomplete already counts as a partita IVA.
        QTest::newRow("one digit") << "7" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("tax code") << "MRTMTT25D09F205Z" << false;
        QTest::newRow("digits with a blank inside") << "0764 3520567" << false;
        QTest::newRow("digits and a hyphen") << "07643-520567" << false;
        // These are digits to QChar::isDigit, so the choice has to test for 0 to 9 itself.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << false;
    }

    void windowChoice()
    {
        QFETCH(QString, text);
        QFETCH(bool, partitaIva);
        QCOMPARE(holdsPartitaIva(text), partitaIva);
    }
};

QTEST_APPLESS_MAIN(TestIdentifiers)
#include "tst_identifiers.moc"
