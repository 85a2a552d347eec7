// The daily close: its value chained from day to day, and what the check of the closes reports
// after a visit, a movement or a line of the close file changed, each on its own day.
#include "support/Files.h"
#include "support/Records.h"

#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Journal.h"
#include "register/AmmunitionMovements.h"
#include "register/DailyClose.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QDateTime kNow(QDate(2026, 4, 20), QTime(19, 0), Qt::UTC);

Fields visit(const char *date, const char *shooter)
{
    return {{"DataEnt", QString::fromLatin1(date)},
            {"OraEnt", QStringLiteral("09:00")},
            {"Tiratore", QString::fromLatin1(shooter)}};
}

AmmunitionMovement carico(int day, int quantity)
{
    AmmunitionMovement m;
    m.kind = MovementKind::Carico;
    m.date = QDate(2026, 4, day);
    m.calibre = QStringLiteral("9x21");
    m.quantity = quantity;
    m.supplier = QStringLiteral("Armeria");
    m.document = QStringLiteral("DDT");
    return m;
}

// Three days of visits (positions 1-2 on the 1st, 3 with the unreadable 4 on the 2nd, 5 on the
// 3rd) and movements (1 on the 1st, 2 on the 3rd), each day closed in turn.
class ClosedYear
{
public:
    ClosedYear()
    {
        m_ok = appendRecords(m_dir.filePath(QStringLiteral("2026.vis")), accessLayout(),
                             {visit("01/04/2026", "Uno"), visit("01/04/2026", "Due"), visit("02/04/2026", "Tre"),
                              visit("??", "Senza data"), visit("03/04/2026", "Cinque")}) &&
               appendMovement(folder(), 2026, carico(1, 100)).number == 1 &&
               appendMovement(folder(), 2026, carico(3, 50)).number == 2;
        for (int day = 1; day <= 3 && m_ok; ++day) {
            const std::optional<DayRecords> records = readDayRecords(folder(), 2026, QDate(2026, 4, day));
            m_ok = records &&
                   appendClose(folder(), 2026,
                               nextClose(readCloses(folder(), 2026), QDate(2026, 4, day), *records, Clock::utcNow(),
                                         QStringLiteral("PC-CASSA"), QString::number(day), QString()));
            Clock::advance(60'000);
        }
    }
    bool ok() const { return m_ok; }
    QString folder() const { return m_dir.path(); }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

QStringList findingsOf(const ClosedYear &year)
{
    bool ok = false;
    QStringList shown;
    for (const CloseFinding &f : verifyCloses(year.folder(), 2026, &ok))
        shown.append(QStringLiteral("%1 line %2: %3").arg(f.day.toString(Qt::ISODate)).arg(f.line).arg(f.text));
    if (!ok) shown.append(QStringLiteral("not read"));
    return shown;
}

QList<QByteArray> closeLines(const ClosedYear &year)
{
    return fileBytes(year.path("2026.chi")).split('\n');
}
} // namespace

class TestDailyClose : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::reset(); }

    // Each close holds its day's records and is chained to the one before; an untouched year has
    // nothing to report.
    void chainOverSeveralDays()
    {
        const ClosedYear year;
        QVERIFY(year.ok());
        const CloseFile file = readCloses(year.folder(), 2026);
        QVERIFY(file.ok);
        QCOMPARE(file.closes.size(), 3);
        QVERIFY(file.unreadableLines.isEmpty());
        QCOMPARE(file.closes.at(0).previous, QByteArray(32, '\0'));
        for (int i = 0; i < 3; ++i) {
            const DailyClose &close = file.closes.at(i);
            QCOMPARE(close.day, QDate(2026, 4, i + 1));
            QCOMPARE(close.line, i + 1);
            QCOMPARE(close.value, closeValue(close));
            QCOMPARE(close.seal(), QString::fromLatin1(close.value.toHex().left(16)));
            if (i > 0) QCOMPARE(close.previous, file.closes.at(i - 1).value);
        }
        const auto positions = [](const QList<RecordHash> &records) {
            QList<qint64> p;
            for (const auto &[position, hash] : records)
                p.append(position);
            return p;
        };
        QCOMPARE(positions(file.closes.at(0).records.visits), (QList<qint64>{1, 2}));
        // The visit whose date cannot be read goes with the day of the one before it.
        QCOMPARE(positions(file.closes.at(1).records.visits), (QList<qint64>{3, 4}));
        QCOMPARE(positions(file.closes.at(2).records.movements), (QList<qint64>{2}));
        QCOMPARE(file.closes.at(1).records.visits.first().second,
                 sha256(recordOf(accessLayout(), visit("02/04/2026", "Tre")).bytes()));
        QCOMPARE(findingsOf(year), QStringList());
        // The line as documented: nine tab-separated columns.
        QCOMPARE(closeLines(year).first().split('\t').size(), 9);
        QVERIFY(closeLines(year).first().startsWith("01/04/2026\t2026-04-20T19:00:00Z\tPC-CASSA\t1\t\t1="));
    }

    // A visit changed by the program after its day was closed is reported on that day with the
    // journal's account; one changed by another program, without; a movement added later, too.
    void changesAfterTheClose()
    {
        const ClosedYear year;
        QVERIFY(year.ok());
        {
            Archive archive(year.path("2026.vis"), accessLayout());
            QVERIFY(archive.OpenArchive(Archive::ForWriting));
            QVERIFY(archive.WriteRecord(3, recordOf(accessLayout(), visit("02/04/2026", "Tre Cambiato"))));
            QVERIFY(archive.CloseArchive());
        }
        QByteArray register_ = fileBytes(year.path("2026.vis"));
        register_[accessLayout().recordSize() * 4 + 81] = 'X'; // visit 5's shooter, behind the journal's back
        QVERIFY(writeFileBytes(year.path("2026.vis"), register_));
        QVERIFY(appendMovement(year.folder(), 2026, carico(1, 5)).number == 3);

        const QStringList findings = findingsOf(year);
        QCOMPARE(findings.size(), 3);
        QVERIFY2(findings.at(0).startsWith(QStringLiteral("2026-04-01 line 1: Il movimento n. 3 è stato registrato con "
                                                          "la data di questa giornata dopo la chiusura.")),
                 qPrintable(findings.join('\n')));
        QVERIFY2(findings.at(1).startsWith(QStringLiteral("2026-04-02 line 2: La visita n. 3 è stata modificata dopo "
                                                          "la chiusura: l'ultima volta il ")),
                 qPrintable(findings.at(1)));
        QVERIFY2(findings.at(1).contains(QStringLiteral("dati cambiati: ")), qPrintable(findings.at(1)));
        QCOMPARE(findings.at(2),
                 QStringLiteral("2026-04-03 line 3: La visita n. 5 è stata modificata dopo la chiusura: "
                                "da un altro programma: lo storico delle modifiche non ne ha traccia."));
    }

    // A line of the close file edited is reported on its own day; a line taken out breaks the
    // chain on the day after it; a line that cannot be read is reported by its number.
    void closeFileEdited_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("pages of day 2 changed")
            << 1 << "pages" << QStringList{"2026-04-02 line 2: La riga della chiusura è stata modificata."};
        QTest::newRow("day 2 taken out")
            << 1 << "remove"
            << QStringList{"2026-04-03 line 2: La catena delle chiusure è interrotta: una chiusura precedente è stata "
                           "tolta o modificata."};
        QTest::newRow("day 1's value rewritten")
            << 0 << "value"
            << QStringList{"2026-04-01 line 1: La riga della chiusura è stata modificata.",
                           "2026-04-02 line 2: La catena delle chiusure è interrotta: una chiusura precedente è stata "
                           "tolta o modificata."};
        QTest::newRow("day 2 unreadable")
            << 1 << "garble"
            << QStringList{"- line 2: La riga 2 del file delle chiusure non è leggibile: la catena delle chiusure è "
                           "interrotta.",
                           "2026-04-03 line 3: La catena delle chiusure è interrotta: una chiusura precedente è stata "
                           "tolta o modificata."};
    }
    void closeFileEdited()
    {
        QFETCH(int, line);
        QFETCH(QString, edit);
        QFETCH(QStringList, findings);
        const ClosedYear year;
        QVERIFY(year.ok());
        QList<QByteArray> lines = closeLines(year);
        QList<QByteArray> columns = lines[line].split('\t');
        if (edit == QLatin1String("pages")) columns[3] = "7";
        if (edit == QLatin1String("value")) columns[8] = QByteArray(64, 'a') + '\r';
        if (edit == QLatin1String("garble")) columns.removeLast();
        lines[line] = columns.join('\t');
        if (edit == QLatin1String("remove")) lines.removeAt(line);
        QVERIFY(writeFileBytes(year.path("2026.chi"), lines.join('\n')));
        QStringList shown = findingsOf(year);
        // A line that cannot be read names no day.
        for (QString &s : shown)
            if (s.startsWith(QLatin1Char(' '))) s.prepend(QLatin1Char('-'));
        QCOMPARE(shown, findings);
    }
};

QTEST_GUILESS_MAIN(TestDailyClose)
#include "tst_dailyclose.moc"
