// The office's settings file as two copies of the program and an operator meet it: defaults when
// it is missing, the keys it does not know kept, an unreadable file left alone, a failed save
// leaving the old file whole.
#include "support/Files.h"

#include "desk/OfficeSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::DiskFullAfter;
using velmora::test::fileBytes;
using velmora::test::makeFifo;
using velmora::test::writeFileBytes;

// Checks SettingsFile against real files in a temporary folder shared by all the tests. init()
// gives the test its path and clears a file left there, then the test puts content in place
// through save() or as raw bytes and reads it back, usually through a fresh SettingsFile, so the
// values compared have been through the disk. Raw bytes are compared where a round trip alone
// could hide a change of encoding, line endings or unknown keys.
class TestOfficeSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    static OfficeSettings sample()
    {
        // Filled by position, so the order must follow the members of OfficeSettings. The horizon
        // is 45 because a load that fell back to the default 30 would then show.
        return {QStringLiteral("Poligono «Città di Prova»"),
                QStringLiteral("Via Roma 1, 00184 Roma"),
                QStringLiteral("06 1234567"),
                QStringLiteral("segreteria@esempio.it"),
                45,
                QStringLiteral("E:/Backup Poligono"),
                10,
                QStringLiteral("Licenza n. 12/2019 - Sezione TSN")};
    }

private slots:
    void init()
    {
        // The row's tag goes into the name without its blanks, so "not UTF-8" gives
        // VelmoranotUTF-8.ini, while a test without rows uses Velmora.ini.
        m_path = m_dir.filePath(QStringLiteral("Velmora%1.ini").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')));
        QFile::remove(m_path);
    }

    void missingFileMeansDefaults()
    {
        const auto loaded = SettingsFile(m_path).load();
        QCOMPARE(loaded.state, SettingsFile::State::Missing);
        QCOMPARE(loaded.settings, OfficeSettings{});
        // The literal pins the default itself; the comparison above would follow any change to it.
        QCOMPARE(loaded.settings.horizonDays, 30);
        QVERIFY(!QFile::exists(m_path));
    }

    void roundTrip()
    {
        const SettingsFile file(m_path);
        QVERIFY(file.save(sample()));
        const auto loaded = file.load();
        QCOMPARE(loaded.state, SettingsFile::State::Read);
        QCOMPARE(loaded.settings, sample());
        // Reading back through load() would also succeed if both directions shared another
        // encoding, so the bytes are decoded here as UTF-8.
        QVERIFY(QString::fromUtf8(fileBytes(m_path)).contains(QStringLiteral("Città")));
    }

    void unknownKeysAreKept()
    {
        const QByteArray before = "; scritto a mano\r\n[Poligono]\r\nNome=Vecchio\r\nSezione=TSN 12\r\n\r\n"
                                  "[Stampe]\r\nMargine=10\r\n";
        QVERIFY(writeFileBytes(m_path, before));
        QVERIFY(SettingsFile(m_path).save(sample()));
        const QString after = QString::fromUtf8(fileBytes(m_path));
        // The pieces include their CR LF, so a save that rewrote the line endings fails too.
        for (const char *kept : {"; scritto a mano\r\n", "Sezione=TSN 12\r\n", "[Stampe]\r\nMargine=10\r\n"})
            QVERIFY2(after.contains(QString::fromUtf8(kept)), kept);
        // The known key is replaced in the file, not written a second time beside the old value.
        QVERIFY(!after.contains(QStringLiteral("Vecchio")));
        QCOMPARE(SettingsFile(m_path).load().settings, sample());
    }

    // The skipped backup is remembered beside the settings and changes none of them.
    void skippedBackupKeepsTheSettings()
    {
        QVERIFY(SettingsFile(m_path).save(sample()));
        QCOMPARE(SettingsFile(m_path).backupSkipped(), std::nullopt);
        const QDateTime when(QDate(2026, 12, 15), QTime(18, 32, 5));
        QVERIFY(SettingsFile(m_path).saveBackupSkipped(when));
        QCOMPARE(SettingsFile(m_path).backupSkipped(), std::optional<QDateTime>(when));
        QCOMPARE(SettingsFile(m_path).load().settings, sample());
        QVERIFY(QString::fromUtf8(fileBytes(m_path)).contains(QStringLiteral("Saltato=2026-12-15 18:32:05")));
    }

    void lineBreaksStayOnOneLine()
    {
        OfficeSettings typed = sample();
        typed.address = QStringLiteral("Via Roma 1\r\n[Avvisi]\nGiorniPreavviso=1");
        QVERIFY(SettingsFile(m_path).save(typed));
        const OfficeSettings read = SettingsFile(m_path).load().settings;
        // CR LF turns into one blank, as the lone LF does, so the typed section header stays part
        // of the address.
        QCOMPARE(read.address, QStringLiteral("Via Roma 1 [Avvisi] GiorniPreavviso=1"));
        QCOMPARE(read.horizonDays, 45);
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not UTF-8") << "latin1";
        QTest::newRow("folder") << "folder";
        // An ordinary blocking open of a FIFO waits for a writer, so a load that simply opened the
        // path would hang on this row.
        QTest::newRow("fifo") << "fifo";
    }

    // Defaults, said so, and the file left as it is until the operator saves.
    void unreadableFile()
    {
        QFETCH(QString, kind);
        // E0 starts a three-byte sequence in UTF-8, but a CR follows it, so the text cannot be
        // decoded.
        if (kind == QLatin1String("latin1")) QVERIFY(writeFileBytes(m_path, "[Poligono]\r\nNome=Citt\xE0\r\n"));
        if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(m_path));
        if (kind == QLatin1String("fifo")) QVERIFY(makeFifo(m_path));
        const auto loaded = SettingsFile(m_path).load();
        QCOMPARE(loaded.state, SettingsFile::State::Unreadable);
        QCOMPARE(loaded.settings, OfficeSettings{});
        if (kind == QLatin1String("latin1")) {
            QCOMPARE(fileBytes(m_path), QByteArray("[Poligono]\r\nNome=Citt\xE0\r\n"));
            QVERIFY(SettingsFile(m_path).save(sample()));
            QCOMPARE(SettingsFile(m_path).load().settings, sample());
        }
        // QFile::remove() does not delete folders, so this row needs its own removal.
        if (kind == QLatin1String("folder")) QVERIFY(QDir().rmdir(m_path));
        // The folder is shared, and failedSaveKeepsTheOldFile() lists every regular file with
        // Velmora in its name; one left here would break it.
        QFile::remove(m_path);
    }

    void failedSaveKeepsTheOldFile()
    {
        QVERIFY(SettingsFile(m_path).save(sample()));
        const QByteArray before = fileBytes(m_path);
        OfficeSettings other = sample();
        other.rangeName = QStringLiteral("Altro");
        {
            DiskFullAfter noWrites(0);
            QVERIFY(!SettingsFile(m_path).save(other));
        }
        QCOMPARE(fileBytes(m_path), before);
        // Hidden files are listed as well, so a temporary file left by the failed save is noticed.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Velmora")),
                 QStringList{QFileInfo(m_path).fileName()});
    }

    void horizon_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("days");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("default") << "30" << 30;
        QTest::newRow("last") << "365" << 365;
        QTest::newRow("blanks around") << " 60 " << 60;
        QTest::newRow("leading zero") << "007" << 7;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("too many") << "366" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("letters") << "trenta" << -1;
        QTest::newRow("decimal") << "7,5" << -1;
        QTest::newRow("empty") << "" << -1;
        // Larger than a 32-bit int can hold, so it must be refused rather than wrapped into some
        // accepted number.
        QTest::newRow("huge") << "99999999999" << -1;
    }

    void horizon()
    {
        QFETCH(QString, typed);
        QFETCH(int, days);
        // -1 stands for "no value" in the rows; it cannot be mistaken for a result, as accepted
        // horizons run from 1 to 365.
        QCOMPARE(SettingsFile::horizonFromText(typed).value_or(-1), days);
    }

    void horizonOutOfRangeInTheFileMeansTheDefault()
    {
        // Zero is replaced by the default 30, not raised to the nearest allowed value, 1.
        QVERIFY(writeFileBytes(m_path, "[Avvisi]\nGiorniPreavviso=0\n"));
        QCOMPARE(SettingsFile(m_path).load().settings.horizonDays, 30);
        // Section and key are found in any case, with blanks around the equals sign and bare LF
        // line ends.
        QVERIFY(writeFileBytes(m_path, "[avvisi]\ngiornipreavviso = 14\n"));
        QCOMPARE(SettingsFile(m_path).load().settings.horizonDays, 14);
    }
};

QTEST_GUILESS_MAIN(TestOfficeSettings)
#include "tst_officesettings.moc"
