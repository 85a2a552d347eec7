// velmora-verifica as a technician runs it: the report on standard output, and an exit status a
// script can act on.
#include "JournalFolder.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Each row builds its own folder, damages it in the way the row names, runs the tool as a separate
// process and compares what comes back. The damage column picks both the change made to the files
// and the argument passed, so a new kind of damage needs a row and a branch that handles it.
class TestVerifyTool : public QObject
{
    Q_OBJECT

private slots:
    void reportsAndExits_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("report");
        // The counts come from the setup below: three cards are seeded and cards 1 and 2 are
        // written once each, which gives 2 entries and leaves card 3 without a history.
        QTest::newRow("intact") << "" << 0
                                << "Archivio_Tiratori.pro: integro (2 voci nello storico; 1 scheda non ha ancora uno "
                                   "storico).\n";
        QTest::newRow("a card changed outside the program")
            << "record" << 1 << "Archivio_Tiratori.pro: danneggiato alla scheda n. 2";
        QTest::newRow("the journal cut") << "cut" << 1 << "Archivio_Tiratori.pro: danneggiato: lo storico è interrotto";
        QTest::newRow("no folder") << "no folder" << 2 << "";
        QTest::newRow("no argument") << "no argument" << 2 << "";
    }
    void reportsAndExits()
    {
        QFETCH(QString, damage);
        QFETCH(int, status);
        QFETCH(QString, report);
        const RecordLayout &layout = shooterLayout();
        const JournalFolder folder(layout, 3);
        QVERIFY(folder.seeded());
        QVERIFY(folder.write(1, namedRecord(layout, QStringLiteral("Rossi"))));
        QVERIFY(folder.write(2, namedRecord(layout, QStringLiteral("Bianchi"))));
        if (damage == QLatin1String("record")) {
            QByteArray bytes = folder.archiveBytes();
            // Positions count from 1, so card 2 starts at offset recordSize and this is its second
            // byte. XOR with a nonzero mask always changes it.
            bytes[layout.recordSize() + 1] = char(bytes.at(layout.recordSize() + 1) ^ 0x5A);
            QVERIFY(writeFileBytes(folder.archive(), bytes));
        } else if (damage == QLatin1String("cut")) {
            QVERIFY(writeFileBytes(folder.journal(), folder.journalBytes().chopped(10)));
        }
        QStringList arguments;
        if (damage == QLatin1String("no folder"))
            arguments << folder.folder() + QStringLiteral("/non_esiste");
        else if (damage != QLatin1String("no argument"))
            arguments << folder.folder();

        QProcess tool;
        tool.start(QStringLiteral(VELMORA_VERIFICA), arguments);
        QVERIFY(tool.waitForFinished(60000));
        // QProcess gives a meaningful exit code only after a normal exit, so a crash has to be
        // ruled out first.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), status);
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        // These rows expect an empty report, and startsWith accepts any output for an empty
        // prefix, so silence on standard output is checked separately.
        if (status == 2) {
            QVERIFY(out.isEmpty());
            QVERIFY(!tool.readAllStandardError().isEmpty());
        } else {
            QVERIFY2(out.startsWith(report), qPrintable(out));
        }
    }
};

QTEST_GUILESS_MAIN(TestVerifyTool)
#include "tst_verifytool.moc"
