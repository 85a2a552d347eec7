#include "support/Records.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "statistics/AccessSummary.h"
#include "statistics/Copies.h"
#include "statistics/MonthCount.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::appendRecords;
using velmora::test::Fields;

namespace {
QList<int> monthsOf(const MonthCounts &counts)
{
    return QList<int>(counts.months.begin(), counts.months.end());
}

QList<int> months(std::initializer_list<std::pair<int, int>> counted)
{
    QList<int> all(12, 0);
    for (const auto &[month, count] : counted)
        all[month - 1] = count;
    return all;
}

Fields entry(const QString &date, const QString &name = QStringLiteral("ROSSI MARIO"))
{
    return {{QStringLiteral("DataEnt"), date},
            {QStringLiteral("OraEnt"), QStringLiteral("09:15")},
            {QStringLiteral("Tiratore"), name},
            {QStringLiteral("Importo"), QStringLiteral("12,00")}};
}
} // namespace

class TestStatisticsLogic : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_file = 0;

    QString writeRegister(const QList<Fields> &entries)
    {
        const QString path = m_dir.filePath(QStringLiteral("r%1.vis").arg(++m_file));
        return appendRecords(path, accessLayout(), entries) ? path : QString();
    }

    static QStringList namesOf(const QStringList &lines)
    {
        QStringList names;
        for (const QString &line : lines)
            names.append(line.left(28).trimmed() + QLatin1Char('@') + line.mid(39, 10));
        return names;
    }

private slots:
    void monthCount_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("first and last day of the year")
            << QStringList{"01/01/2026", "31/12/2026", "31/12/2026"} << "2026" << months({{1, 1}, {12, 2}});
        QTest::newRow("another year counts nowhere")
            << QStringList{"15/03/2025", "15/03/2026", "15/03/2027"} << "2026" << months({{3, 1}});
        QTest::newRow("empty and malformed dates count nowhere")
            << QStringList{"", "   ", "2026-03-15", "5/3/2026", "15/13/2026", "15/00/2026", "15/3/2026"} << "2026"
            << months({});
        QTest::newRow("a two-digit year is not the year")
            << QStringList{"15/03/26", "15/04/2026"} << "2026" << months({{4, 1}});
        QTest::newRow("only the characters of month and year are read")
            << QStringList{"xx/07/2026", "31/02/2026", "  08/09/2026  ", "15.10.2026"} << "2026"
            << months({{7, 1}, {2, 1}, {9, 1}, {10, 1}});
        QTest::newRow("the year as typed, trimmed") << QStringList{"01/06/2026"} << " 2026 " << months({{6, 1}});
    }

    void monthCount()
    {
        QFETCH(QStringList, dates);
        QFETCH(QString, year);
        QFETCH(QList<int>, expected);
        QList<Fields> entries;
        for (const QString &date : dates)
            entries.append(entry(date));
        const QString path = writeRegister(entries);
        QVERIFY(!path.isEmpty());
        const MonthCounts counts = countMonths(path, year);
        QVERIFY(counts.ok);
        QCOMPARE(monthsOf(counts), expected);
    }

    void missingRegisterIsCreatedEmpty()
    {
        const QString path = m_dir.filePath(QStringLiteral("1999.vis"));
        QVERIFY(!QFile::exists(path));
        const MonthCounts counts = countMonths(path, QStringLiteral("1999"));
        QVERIFY(counts.ok);
        QCOMPARE(monthsOf(counts), months({}));
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFile(path).size(), 0);
    }

    void unreadableRegisterIsReported()
    {
        // A folder where the file should be cannot be opened as a register.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("2001.vis")));
        QVERIFY(!countMonths(m_dir.filePath(QStringLiteral("2001.vis")), QStringLiteral("2001")).ok);
    }

    void copies_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("copies"); // 0: out of range
        QTest::newRow("preset") << "1" << 1;
        QTest::newRow("two digits") << "12" << 12;
        QTest::newRow("the largest") << "99" << 99;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("blanks only") << "   " << 1;
        QTest::newRow("leading blank") << " 3" << 1;
        QTest::newRow("trailing blank") << "3 " << 1;
        QTest::newRow("letters") << "tre" << 1;
        QTest::newRow("sign") << "-5" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("zeros") << "000" << 0;
        QTest::newRow("one hundred") << "100" << 0;
        QTest::newRow("too large for 32 bits") << "99999999999" << 0;
        QTest::newRow("far too large") << QString(40, u'9') << 0;
    }

    void copies()
    {
        QFETCH(QString, answer);
        QFETCH(int, copies);
        const std::optional<int> taken = copiesFromAnswer(answer);
        QCOMPARE(taken.value_or(0), copies);
    }

    void summary_data()
    {
        QTest::addColumn<QString>("shooter");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("listed"); // name@date, in file order
        QTest::addColumn<QString>("label");
        const QDate jan1(2026, 1, 1);
        const QDate dec31(2026, 12, 31);
        QTest::newRow("the whole year, last day included")
            << "" << jan1 << dec31
            << QStringList{"ROSSI MARIO@01/01/2026", "BIANCHI LUCA@15/01/2026", "@10/12/2026", "ROSSI MARIO@31/12/2026"}
            << kAllShooters;
        QTest::newRow("dates compared as days, not as text")
            << "" << QDate(2026, 2, 1) << QDate(2026, 12, 10) << QStringList{"@10/12/2026"} << kAllShooters;
        QTest::newRow("one day") << "" << QDate(2026, 1, 15) << QDate(2026, 1, 15)
                                 << QStringList{"BIANCHI LUCA@15/01/2026"} << kAllShooters;
        QTest::newRow("a filter in small letters finds capitals")
            << "rossi" << jan1 << dec31 << QStringList{"ROSSI MARIO@01/01/2026", "ROSSI MARIO@31/12/2026"} << "rossi";
        QTest::newRow("a blank filter lists every access once")
            << "   " << jan1 << dec31
            << QStringList{"ROSSI MARIO@01/01/2026", "BIANCHI LUCA@15/01/2026", "@10/12/2026", "ROSSI MARIO@31/12/2026"}
            << kAllShooters;
        QTest::newRow("the label shows the filter trimmed")
            << " luca" << jan1 << dec31 << QStringList{"BIANCHI LUCA@15/01/2026"} << "luca";
        QTest::newRow("a blank after the filter is part of it") << "luca " << jan1 << dec31 << QStringList{} << "luca";
        QTest::newRow("the filter is not trimmed for the match")
            << " mario" << jan1 << dec31 << QStringList{"ROSSI MARIO@01/01/2026", "ROSSI MARIO@31/12/2026"} << "mario";
        QTest::newRow("no match keeps the label of the filter") << "verdi" << jan1 << dec31 << QStringList{} << "verdi";
    }

    void summary()
    {
        QFETCH(QString, shooter);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, listed);
        QFETCH(QString, label);
        const QString path = writeRegister(
            {entry(QStringLiteral("01/01/2026")), entry(QStringLiteral("15/01/2026"), QStringLiteral("BIANCHI LUCA")),
             entry(QStringLiteral("10/12/2026"), QString()), entry(QStringLiteral("31/12/2026"))});
        const SummaryFill fill = fillSummary(path, {start, end, shooter});
        QVERIFY(fill.ok);
        QCOMPARE(namesOf(fill.lines), listed);
        QCOMPARE(fill.shooterLabel, label);
    }

    void summaryLinesFollowTheListLayout()
    {
        const QString path = writeRegister({{{"DataEnt", "03/04/2026"},
                                             {"OraEnt", "10:30"},
                                             {"Tiratore", "VERDI ANNA"},
                                             {"Cel", "3331234567"},
                                             {"Tessera", "T-77"},
                                             {"FineTes", "31/12/2026"},
                                             {"Importo", "15,50"}}});
        const SummaryFill fill = fillSummary(path, {QDate(2026, 4, 1), QDate(2026, 4, 30), QString()});
        QCOMPARE(fill.lines,
                 QStringList{QStringLiteral("VERDI ANNA                    Entrata: 03/04/2026  Ora: 10:30  Cel. "
                                            "3331234567       Tessera n. T-77                  Scad. 31/12/2026  "
                                            "Importo: € 15,50")});
        QCOMPARE(fill.lines.first().size(), 147 + 5);
    }

    void unreadableDatesAreSkippedAndTheFillGoesOn()
    {
        const QString path =
            writeRegister({entry(QStringLiteral("02/03/2026")), entry(QStringLiteral("2026-03-05")), entry(QString()),
                           entry(QStringLiteral("31/02/2026")), entry(QStringLiteral("20/03/2026"))});
        const SummaryFill fill = fillSummary(path, {QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("ROSSI")});
        QVERIFY(fill.ok);
        QCOMPARE(namesOf(fill.lines), (QStringList{"ROSSI MARIO@02/03/2026", "ROSSI MARIO@20/03/2026"}));
        QCOMPARE(fill.unreadableDates, 3);
        QCOMPARE(fill.shooterLabel, QStringLiteral("ROSSI"));
    }

    void twoDigitYearsCountAroundToday_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("listed");
        const QDate jan1(2026, 1, 1);
        const QDate dec31(2026, 12, 31);
        QTest::newRow("26 is this year") << "05/03/26" << jan1 << dec31 << true;
        QTest::newRow("one-digit day and month") << "5/3/26" << jan1 << dec31 << true;
        QTest::newRow("26 is not 1926") << "05/03/26" << QDate(1926, 1, 1) << QDate(1926, 12, 31) << false;
        QTest::newRow("76 is the first year of the window")
            << "01/01/76" << QDate(1976, 1, 1) << QDate(1976, 12, 31) << true;
        QTest::newRow("75 is the last year of the window")
            << "31/12/75" << QDate(2075, 1, 1) << QDate(2075, 12, 31) << true;
    }

    // Registers of earlier installations hold two-digit years; the summary counts those visits.
    void twoDigitYearsCountAroundToday()
    {
        QFETCH(QString, entered);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, listed);
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        const QString path = writeRegister({entry(entered)});
        const SummaryFill fill = fillSummary(path, {start, end, QString()});
        Clock::reset();
        QVERIFY(fill.ok);
        QCOMPARE(fill.lines.size(), listed ? 1 : 0);
        QCOMPARE(fill.unreadableDates, 0);
    }

    void labelStaysUnsetWithoutNames_data()
    {
        QTest::addColumn<QList<Fields>>("entries");
        QTest::addColumn<QString>("shooter");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty register, blank filter") << QList<Fields>{} << ""
                                                      << "";
        QTest::newRow("empty register, filter") << QList<Fields>{} << "rossi"
                                                << "";
        QTest::newRow("entries without names, filter")
            << QList<Fields>{entry(QStringLiteral("01/05/2026"), QString()),
                             entry(QStringLiteral("02/05/2026"), QStringLiteral("   "))}
            << "rossi"
            << "";
        QTest::newRow("entries without names, blank filter")
            << QList<Fields>{entry(QStringLiteral("01/05/2026"), QString())} << "" << kAllShooters;
    }

    void labelStaysUnsetWithoutNames()
    {
        QFETCH(QList<Fields>, entries);
        QFETCH(QString, shooter);
        QFETCH(QString, label);
        const QString path = m_dir.filePath(QStringLiteral("labels%1.vis").arg(++m_file));
        if (!entries.isEmpty()) QVERIFY(appendRecords(path, accessLayout(), entries));
        const SummaryFill fill = fillSummary(path, {QDate(2026, 1, 1), QDate(2026, 12, 31), shooter});
        QVERIFY(fill.ok);
        QCOMPARE(fill.shooterLabel, label);
        QVERIFY(QFile::exists(path));
    }

    void intervalText()
    {
        QCOMPARE(summaryInterval(QDate(2026, 1, 1), QDate(2026, 3, 9)),
                 QStringLiteral("Dal   01/01/2026   al   09/03/2026"));
    }
};

QTEST_GUILESS_MAIN(TestStatisticsLogic)
#include "tst_statisticslogic.moc"
