#include "backup/Rotation.h"

#include <QtTest>

using namespace velmora::backup;

Q_DECLARE_METATYPE(velmora::backup::BackupEntry)

namespace {
BackupEntry entry(const QDateTime &created, bool beforeRestore = false)
{
    return BackupEntry{backupFileName(created, beforeRestore), created, beforeRestore, 0};
}

QDateTime at(const char *day, int hour = 18)
{
    return QDateTime(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(hour, 0));
}

QList<BackupEntry> daily(const QDate &from, const QDate &to, int hour = 18)
{
    QList<BackupEntry> list;
    for (QDate d = from; d <= to; d = d.addDays(1))
        list.append(entry(QDateTime(d, QTime(hour, 0))));
    return list;
}

QStringList names(const QList<BackupEntry> &entries)
{
    QStringList list;
    for (const BackupEntry &e : entries)
        list.append(e.fileName);
    list.sort();
    return list;
}
} // namespace

class TestRotation : public QObject
{
    Q_OBJECT
private slots:
    void keepsDaysWeeksMonths_data();
    void keepsDaysWeeksMonths();
};

void TestRotation::keepsDaysWeeksMonths_data()
{
    QTest::addColumn<QList<BackupEntry>>("backups");
    QTest::addColumn<QList<BackupEntry>>("kept");

    // 2026: every evening a backup, and two made before a restore.
    QList<BackupEntry> year = daily(QDate(2026, 1, 1), QDate(2026, 12, 31));
    year << entry(at("2026-03-15", 10), true) << entry(at("2026-07-01", 10), true);
    QList<BackupEntry> yearKept = daily(QDate(2026, 12, 25), QDate(2026, 12, 31));
    // ISO weeks 51 and 50 (weeks 53 and 52 end on days already kept).
    yearKept << entry(at("2026-12-20")) << entry(at("2026-12-13"));
    for (const char *monthEnd : {"2026-11-30", "2026-10-31", "2026-09-30", "2026-08-31", "2026-07-31", "2026-06-30",
                                 "2026-05-31", "2026-04-30", "2026-03-31", "2026-02-28", "2026-01-31"})
        yearKept << entry(at(monthEnd));
    yearKept << entry(at("2026-03-15", 10), true) << entry(at("2026-07-01", 10), true);
    QTest::newRow("a year of evenings") << year << yearKept;

    // Two a day: the evening's supersedes the morning's.
    QList<BackupEntry> twice = daily(QDate(2026, 12, 1), QDate(2026, 12, 10), 9);
    twice << daily(QDate(2026, 12, 1), QDate(2026, 12, 10), 18);
    QTest::newRow("two a day for ten days") << twice << daily(QDate(2026, 12, 4), QDate(2026, 12, 10), 18);

    // One on the first of each month for two years: the last twelve months stay.
    QList<BackupEntry> monthly, monthlyKept;
    for (int m = 0; m < 24; ++m) {
        monthly << entry(QDateTime(QDate(2025, 1, 1).addMonths(m), QTime(12, 0)));
        if (m >= 12) monthlyKept << monthly.last();
    }
    QTest::newRow("monthly for two years") << monthly << monthlyKept;

    QTest::newRow("only one") << QList<BackupEntry>{entry(at("2026-05-05"))}
                              << QList<BackupEntry>{entry(at("2026-05-05"))};

    // The newest was made before a restore: the rotating ones keep their own rule beside it.
    QList<BackupEntry> restored = daily(QDate(2026, 6, 1), QDate(2026, 6, 9));
    restored << entry(at("2026-06-10", 9), true);
    QList<BackupEntry> restoredKept = daily(QDate(2026, 6, 3), QDate(2026, 6, 9));
    // ISO week of 1 June 2026 (a Monday) ends on the 7th, already kept.
    restoredKept << entry(at("2026-06-10", 9), true);
    QTest::newRow("newest made before a restore") << restored << restoredKept;
}

void TestRotation::keepsDaysWeeksMonths()
{
    QFETCH(QList<BackupEntry>, backups);
    QFETCH(QList<BackupEntry>, kept);
    const QList<BackupEntry> deleted = backupsToDelete(backups);

    QStringList remaining = names(backups);
    for (const BackupEntry &e : deleted) {
        QVERIFY2(remaining.removeOne(e.fileName), qPrintable(e.fileName));
        QVERIFY(!e.beforeRestore);
    }
    QCOMPARE(remaining, names(kept));

    // Whatever order the folder lists them in, the newest stays.
    QList<BackupEntry> reversed(backups.rbegin(), backups.rend());
    QCOMPARE(names(backupsToDelete(reversed)), names(deleted));
}

QTEST_GUILESS_MAIN(TestRotation)
#include "tst_rotation.moc"
