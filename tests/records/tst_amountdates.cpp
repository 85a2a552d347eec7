// Amounts and dates are stored as text in a fixed form whatever the machine's locale; the lists
// and statistics read them back by character position.
#include "records/Amount.h"
#include "records/Dates.h"
#include "records/Win1252.h"

#include <QtTest>

using namespace velmora;

// Checks how amounts and dates are normalised, read and formatted, with one table of inputs and
// results per function. The tests call free functions and share no state, so rows can be added or
// reordered freely. An invalid QDate in a table means that the text must be refused, and the test
// then expects an empty optional. Several tests check two functions against each other: the
// normalised amount against the amount read, the date read from text against the date read from
// bytes, and the formatted date against the parsed one.
class TestAmountDates : public QObject
{
    Q_OBJECT

private slots:
    void normaliseAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << ""
                                 << "0,00";
        QTest::newRow("blanks") << "  \t"
                                << "0,00";
        QTest::newRow("whole") << "12"
                               << "12,00";
        QTest::newRow("one decimal") << "12,5"
                                     << "12,50";
        QTest::newRow("two decimals") << "12,34"
                                      << "12,34";
        // The third decimal decides the rounding: 12,345 goes up to 12,35 while 12,344 in the next
        // row goes down to 12,34.
        QTest::newRow("rounded up") << "12,345"
                                    << "12,35";
        QTest::newRow("rounded down") << "12,344"
                                      << "12,34";
        // This is a readable amount that happens to round to zero. It shows the same 0,00 as a
        // refused text, but readAmount must still return a value for it.
        QTest::newRow("rounded to nothing") << "0,004"
                                            << "0,00";
        QTest::newRow("half a cent") << "0,005"
                                     << "0,01";
        QTest::newRow("leading zeros") << "007"
                                       << "7,00";
        // Digits on one side of the comma are enough, before or after it. The comma alone, further
        // down, is refused.
        QTest::newRow("comma first") << ",5"
                                     << "0,50";
        QTest::newRow("comma last") << "5,"
                                    << "5,00";
        QTest::newRow("blanks around") << " 15,5 "
                                       << "15,50";
        QTest::newRow("zero") << "0"
                              << "0,00";
        QTest::newRow("large") << "123456789012,5"
                               << "123456789012,50";
        // A sign, like the exponent in the next row, would pass a general number parser but is no
        // amount here.
        QTest::newRow("pasted sign") << "-5"
                                     << "0,00";
        QTest::newRow("pasted exponent") << "1e3"
                                         << "0,00";
        // This power of ten fits a double exactly, so the comparison through QString::number gives
        // the same digits back. A neighbour such as 100000000000000000001 would not survive that.
        QTest::newRow("beyond fifteen digits") << "100000000000000000000"
                                               << "100000000000000000000,00";
        QTest::newRow("two commas") << "1,2,3"
                                    << "0,00";
        // A point is refused both as thousands separator and as decimal separator, so neither this
        // text nor 12.5 is guessed at.
        QTest::newRow("thousands point") << "1.000,50"
                                         << "0,00";
        QTest::newRow("decimal point") << "12.5"
                                       << "0,00";
        QTest::newRow("letters") << "abc"
                                 << "0,00";
        QTest::newRow("digits and letters") << "12a"
                                            << "0,00";
        QTest::newRow("blank inside") << "1 000"
                                      << "0,00";
        QTest::newRow("comma only") << ","
                                    << "0,00";
        QTest::newRow("euro sign") << QStringLiteral("€ 5") << "0,00";
    }

    void normaliseAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(velmora::normaliseAmount(typed), shown);
        QCOMPARE(velmora::normaliseAmount(shown), shown); // leaving the field again changes nothing
        // The .xlsx export reads the value by the same rule, and leaves a text that is no amount
        // as it is stored instead of calling it 0,00.
        static const QStringList unreadable = {
            "nothing",       "blanks",  "pasted sign",        "pasted exponent", "two commas", "thousands point",
            "decimal point", "letters", "digits and letters", "blank inside",    "comma only", "euro sign"};
        // Empty and blank texts differ between the two functions: normaliseAmount shows them as
        // 0,00, readAmount gives no value.
        const std::optional<double> value = velmora::readAmount(typed);
        // Rows are matched by their tag, so renaming a row, or adding one whose text is no amount,
        // means updating the list above.
        QCOMPARE(value.has_value(), !unreadable.contains(QLatin1String(QTest::currentDataTag())));
        // QString::number writes a point whatever the locale, so it is swapped for the comma: 12,5
        // is read as 12.5, written as 12.50 and compared as 12,50.
        if (value) QCOMPARE(QString::number(*value, 'f', 2).replace(u'.', u','), shown);
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid when the text is not a date
        QTest::newRow("ordinary") << "15/03/2026" << QDate(2026, 3, 15);
        QTest::newRow("31 February") << "31/02/2026" << QDate();
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("leap day of a common year") << "29/02/2025" << QDate();
        // A century year has a leap day only if 400 divides it: 2000 does, 2100 in the next row
        // does not.
        QTest::newRow("century leap day") << "29/02/2000" << QDate(2000, 2, 29);
        QTest::newRow("century without leap day") << "29/02/2100" << QDate();
        QTest::newRow("31 April") << "31/04/2026" << QDate();
        QTest::newRow("last day of the year") << "31/12/2026" << QDate(2026, 12, 31);
        QTest::newRow("one-digit day and month") << "1/2/2026" << QDate(2026, 2, 1);
        QTest::newRow("blanks around") << " 01/02/2026 " << QDate(2026, 2, 1);
        QTest::newRow("month 13") << "01/13/2026" << QDate();
        QTest::newRow("day 0") << "00/01/2026" << QDate();
        // Refused here although readStoredDate takes two-digit years: parseDate is given no
        // current year from which to choose the century.
        QTest::newRow("two-digit year") << "01/02/26" << QDate();
        QTest::newRow("dashes") << "01-02-2026" << QDate();
        QTest::newRow("year first") << "2026/02/01" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("words") << "ieri" << QDate();
    }

    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto parsed = velmora::parseDate(text);
        // The validity of the expected date doubles as the expected outcome, so the table needs no
        // extra column.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed) QCOMPARE(*parsed, date);
    }

    void readStoredDate_data()
    {
        QTest::addColumn<QString>("text");
        // Passed in and not taken from the clock, so the expected centuries stay right in whatever
        // year the test runs.
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QDate>("date"); // invalid when the text is not a date
        QTest::newRow("four digits as they are") << "05/03/1920" << 2026 << QDate(1920, 3, 5);
        QTest::newRow("four digits far ahead") << "05/03/2100" << 2026 << QDate(2100, 3, 5);
        QTest::newRow("two digits, this century") << "05/03/20" << 2026 << QDate(2020, 3, 5);
        QTest::newRow("two digits, this year") << "05/03/26" << 2026 << QDate(2026, 3, 5);
        // A two-digit year lands in the hundred years from Y - 50 to Y + 49. Seen from 2026 that
        // is 1976 to 2075, so 75 gives 2075 and 76 gives 1976; seen from 2051 it is 2001 to 2100,
        // so 00 gives 2100.
        QTest::newRow("Y + 49 is ahead") << "05/03/75" << 2026 << QDate(2075, 3, 5);
        QTest::newRow("Y - 50 is behind") << "05/03/76" << 2026 << QDate(1976, 3, 5);
        QTest::newRow("00 seen from 2026") << "1/1/00" << 2026 << QDate(2000, 1, 1);
        QTest::newRow("99 seen from 2026") << "31/12/99" << 2026 << QDate(1999, 12, 31);
        QTest::newRow("00 seen from 2051") << "1/1/00" << 2051 << QDate(2100, 1, 1);
        QTest::newRow("01 seen from 2051") << "1/1/01" << 2051 << QDate(2001, 1, 1);
        // The century is settled before the day is checked: 24 becomes 2024, which has a 29
        // February, while 25 becomes 2025, which has none.
        QTest::newRow("leap day of 2024") << "29/02/24" << 2026 << QDate(2024, 2, 29);
        QTest::newRow("no leap day in 2025") << "29/02/25" << 2026 << QDate();
        // The year has either two or four digits; one, three and five are refused and not padded
        // or cut.
        QTest::newRow("three digits") << "05/03/020" << 2026 << QDate();
        QTest::newRow("one digit") << "05/03/2" << 2026 << QDate();
        QTest::newRow("blanks around") << " 05/03/20\t" << 2026 << QDate(2020, 3, 5);
        QTest::newRow("not a date") << "marzo" << 2026 << QDate();
        QTest::newRow("three-digit day") << "005/03/2026" << 2026 << QDate();
        QTest::newRow("five-digit year") << "05/03/20260" << 2026 << QDate();
        QTest::newRow("text after the year") << "05/03/2026 ore 9" << 2026 << QDate();
        QTest::newRow("dashes") << "05-03-2026" << 2026 << QDate();
        QTest::newRow("line break after") << "05/03/2026\r\n" << 2026 << QDate(2026, 3, 5);
        QTest::newRow("no day") << "/03/2026" << 2026 << QDate();
        QTest::newRow("year 0000") << "01/01/0000" << 2026 << QDate();
        // The superscript two exists in Windows-1252, so the byte reader meets it as well, and
        // neither reader may count it as a 2.
        QTest::newRow("superscript digit") << QStringLiteral("05/03/202²") << 2026 << QDate();
    }

    void readStoredDate()
    {
        QFETCH(QString, text);
        QFETCH(int, currentYear);
        QFETCH(QDate, date);
        const auto read = velmora::readStoredDate(text, currentYear);
        QCOMPARE(read.has_value(), date.isValid());
        if (read) QCOMPARE(*read, date);
        // The lists read the same date from the stored bytes.
        QCOMPARE(velmora::readStoredDateBytes(velmora::encodeWin1252(text), currentYear), read);
    }

    void formatDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << QDate(2026, 1, 5) << "05/01/2026";
        QTest::newRow("two digits") << QDate(2025, 12, 31) << "31/12/2025";
        // The year is padded to four digits, without which parseDate could not read the text back.
        QTest::newRow("early year") << QDate(987, 6, 7) << "07/06/0987";
    }

    void formatDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(velmora::formatDate(date), text);
        QCOMPARE(velmora::parseDate(text), std::optional<QDate>(date));
    }

    void formatTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 0) << "00:00";
        // The seconds are dropped, not rounded: 07:05:59 stays 07:05.
        QTest::newRow("padded") << QTime(7, 5, 59) << "07:05";
        QTest::newRow("evening") << QTime(23, 59) << "23:59";
    }

    void formatTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(velmora::formatTime(time), text);
    }
};

QTEST_GUILESS_MAIN(TestAmountDates)
#include "tst_amountdates.moc"
