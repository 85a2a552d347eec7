#include "app/PasswordStore.h"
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
        QTest::newRow("from the start menu, every work screen opened once")
            << QStringList{QStringLiteral("PROVA")}
            << QStringList{"TfrmCambiaPassword", "TfrmAvvio",    "TfrmTiratori",      "TfrmArmi",
                           "TfrmMenuRegistro",   "TfrmRegistro", "TfrmMenuRiepilogo", "TfrmStatistiche"};
        QTest::newRow("from the login window") << QStringList{} << QStringList{"TfrmPassword"};
    }

    void leavingEndsCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, visited);
        // The program takes its folder from where it lies: a copy in a folder of its own, with
        // the password store beside it.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("velmora"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXIT_DRIVER), program));
        setProgramFolder(folder.path());
        QVERIFY(PasswordStore::inProgramFolder().change(QStringLiteral("PROVA")));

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
    }
};

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
