#include "app/PasswordStore.h"
#include "backup/BackupSet.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

// The program run whole in a process of its own, as `main` runs it, and left by "Esci": the exit
// must be clean, with every window gone before the application object.
class TestExit : public QObject
{
    Q_OBJECT

private slots:
    void leavingEndsCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("backups");
        const QStringList everyScreen{"TfrmCambiaPassword", "TfrmAvvio",    "TfrmTiratori",      "TfrmArmi",
                                      "TfrmMenuRegistro",   "TfrmRegistro", "TfrmMenuRiepilogo", "TfrmStatistiche"};
        // Leaving by the start menu backs up the folder the password change wrote to.
        QTest::newRow("from the start menu, every work screen opened once")
            << QStringList{QStringLiteral("PROVA")} << everyScreen << QByteArray() << 1;
        QTest::newRow("from the login window") << QStringList{} << QStringList{"TfrmPassword"} << QByteArray() << 0;
        // The message is answered, and the program still ends well.
        QTest::newRow("from the start menu, the backup folder unreachable")
            << QStringList{QStringLiteral("PROVA")}
            << (QStringList(everyScreen) << QStringLiteral("Attenzione: la cartella dei backup non è raggiungibile."))
            << QByteArray("[Backup]\r\nCartella=unins000.dll/Backup\r\n") << 0;
    }

    void leavingEndsCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, visited);
        QFETCH(QByteArray, settings);
        QFETCH(int, backups);
        // The program takes its folder from where it lies: a copy in a folder of its own, with
        // the password store beside it.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("velmora"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXIT_DRIVER), program));
        setProgramFolder(folder.path());
        QVERIFY(PasswordStore::inProgramFolder().change(QStringLiteral("PROVA")));
        if (!settings.isEmpty()) {
            QFile ini(folder.filePath(QStringLiteral("Velmora.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write(settings) == settings.size());
        }

        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(environment);
        run.start(program, arguments);
        QVERIFY(run.waitForStarted());
        QVERIFY2(run.waitForFinished(300000), "the program did not end");
        const QString said = QString::fromLocal8Bit(run.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(run.readAllStandardError());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed; ") + complained));
        QVERIFY2(run.exitCode() == 0, qPrintable(QStringLiteral("status %1; ").arg(run.exitCode()) + complained));
        for (const QString &screen : visited)
            QVERIFY2(said.split(QLatin1Char('\n')).contains(screen),
                     qPrintable(screen + QStringLiteral(" not visited: ") + said));
        QCOMPARE(backup::listBackups(folder.filePath(backup::kDefaultFolderName)).size(), backups);
    }
};

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
