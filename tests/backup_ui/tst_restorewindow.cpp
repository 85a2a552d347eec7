// The restore as the operator meets it, with other copies of the program as real processes on the
// same folder (as two office PCs on a shared folder): refused while another copy runs; a copy
// started during a restore says so and closes before the password; a confirmed restore from the
// settings' backup window puts the day back, password included, and closes the program.
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "app/PasswordStore.h"
#include "app/Velmora.h"
#include "backup/Backup.h"
#include "backup/BackupSet.h"
#include "backup/BackupWork.h"
#include "backup/MakeBackup.h"
#include "backup/Restore.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {
// The modes this executable runs in as the other copy.
const char *const kPresentFolder = "VELMORA_PRESENT_FOLDER"; // runs, says "presente", ends on a line
const char *const kStartFolder = "VELMORA_START_FOLDER";     // starts as main does, says what it was told

QString backupFolder(const ProgramFixture &program)
{
    return program.path(backup::kDefaultFolderName);
}

QString madeBackup(const ProgramFixture &program)
{
    backup::BackupRequest request;
    request.programFolder = program.folder();
    request.backupFolder = backupFolder(program);
    request.created = QDateTime(Clock::today(), Clock::now());
    const backup::BackupResult result = backup::makeBackup(request);
    return result.status == backup::BackupResult::Status::Done ? result.path : QString();
}

// Another copy of the program, this executable in one of the modes above.
void startCopy(QProcess &process, const char *mode, const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(mode), folder);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), QStringList{});
}

QString lineFrom(QProcess &process)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60000)) return {};
    return QString::fromUtf8(process.readLine()).chopped(1);
}

int runPresent(const QString &folder)
{
    ProgramFixture program(folder);
    QTextStream out(stdout);
    out << "presente\n" << Qt::flush;
    QTextStream(stdin).readLine();
    return 0;
}

// As main: the program started on the folder and run; what it said, one "<kind> <text>" a line.
int runStart(const QString &folder)
{
    Messages::setTestMode(true);
    const int status = runProgramOn(folder);
    QTextStream out(stdout);
    for (const ShownMessage &message : Messages::takeShown())
        out << int(message.kind) << ' ' << message.text << '\n';
    out << "fine\n" << Qt::flush;
    return status;
}

void clickPicture(const QString &name)
{
    auto *picture = control<PictureButton>(ProgramFixture::startMenu(), name);
    QVERIFY(picture);
    QTest::mouseClick(picture, Qt::LeftButton);
}
} // namespace

class TestRestoreWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
        Messages::takeShown();
    }
    void cleanup()
    {
        backup::setRestoreStepForTests({});
        m_program.reset();
    }

    void refusedWhileAnotherCopyRuns()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {{{"Tiratore", "Rossi Mario"}}}));
        QVERIFY(!madeBackup(*m_program).isEmpty());
        QProcess other;
        startCopy(other, kPresentFolder, m_program->folder());
        QCOMPARE(lineFrom(other), QStringLiteral("presente"));
        QMap<QString, QByteArray> before = folderSnapshot(m_program->folder());

        TfrmBackup window(ProgramFixture::startMenu());
        window.show();
        click(&window, QStringLiteral("btnRipristina"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kOtherCopiesPresent));
        QCOMPARE(folderSnapshot(m_program->folder()), before);

        // The other PC closes: now the question comes, and a No changes nothing.
        other.write("esci\n");
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);
        before = folderSnapshot(m_program->folder());
        Messages::queueAnswer(false);
        click(&window, QStringLiteral("btnRipristina"));
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Confirmation, restoreQuestion(QDateTime(Clock::today(), Clock::now()))));
        QCOMPARE(folderSnapshot(m_program->folder()), before);
        QCOMPARE(Routing::takeEndRequests(), 0);
    }

    void copyStartedDuringARestoreCloses()
    {
        QVERIFY(!madeBackup(*m_program).isEmpty());
        QProcess late;
        QStringList said;
        // Started while the restore holds the folder, before it changes anything.
        backup::setRestoreStepForTests([&](int step) {
            if (step == 0) {
                startCopy(late, kStartFolder, m_program->folder());
                for (QString line = lineFrom(late); !line.isEmpty() && line != QLatin1String("fine");
                     line = lineFrom(late))
                    said.append(line);
                if (!late.waitForFinished(60000)) late.kill();
            }
            return true;
        });
        TfrmBackup window(ProgramFixture::startMenu());
        window.show();
        click(&window, QStringLiteral("btnRipristina"));
        QCOMPARE(said, QStringList{QString::number(int(MessageKind::Error)) + QLatin1Char(' ') + kRestoreUnderWay});
        QCOMPARE(late.exitStatus(), QProcess::NormalExit);
        QCOMPARE(late.exitCode(), kRestoreUnderWayStatus);
        // The restore itself went on to its end.
        const QList<ShownMessage> shown = Messages::takeShown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().text.startsWith(QStringLiteral("Ripristino completato")), qPrintable(shown.last().text));
        QCOMPARE(Routing::takeEndRequests(), 1);

        // Once it is over a copy starts again.
        QProcess after;
        startCopy(after, kPresentFolder, m_program->folder());
        QCOMPARE(lineFrom(after), QStringLiteral("presente"));
        after.write("esci\n");
        QVERIFY(after.waitForFinished(60000));
    }

    // From the start menu's settings: the day's cards and password come back, the work since
    // then is in the backup made first, and the program closes.
    void restoreFromTheSettingsPutsTheDayBack()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(),
                                  {{{"Tiratore", "Rossi Mario"}}, {{"Tiratore", "Bianchi Anna"}}}));
        const QString zip = madeBackup(*m_program);
        QVERIFY(!zip.isEmpty());
        const QDateTime backedUp = QDateTime(Clock::today(), Clock::now());
        const QByteArray shooters = m_program->bytes(kShooterArchive);
        const QByteArray store = m_program->storeContents();

        Clock::advance(3600 * 1000);
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {{{"Tiratore", "Verdi Luca"}}}));
        QVERIFY(PasswordStore(m_program->storePath()).change(QStringLiteral("NUOVA")));
        QVERIFY(QDir(m_program->folder()).mkpath(QStringLiteral("Documenti_Allegati")));
        QVERIFY(writeFileBytes(m_program->path(QStringLiteral("Documenti_Allegati/Perché.pdf")), "%PDF-1.4"));

        whenOpen(QStringLiteral("TfrmImpostazioni"), [&](QWidget *settings) {
            whenOpen(QStringLiteral("TfrmBackup"), [&](QWidget *window) {
                auto *list = control<QTreeWidget>(window, QStringLiteral("lstBackup"));
                QCOMPARE(list->topLevelItemCount(), 1);
                QCOMPARE(list->topLevelItem(0)->text(0), backedUp.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
                QVERIFY2(list->topLevelItem(0)->text(2).startsWith(QStringLiteral("Tiratori 2")),
                         qPrintable(list->topLevelItem(0)->text(2)));
                list->setCurrentItem(list->topLevelItem(0));
                // VELMORA_SCREENSHOTS=<folder> keeps a picture of the question, as the README shows it
                // (a box like the one the message seam shows outside tests).
                if (const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !shots.isEmpty()) {
                    QMessageBox box(window);
                    box.setWindowTitle(QStringLiteral("Velmora"));
                    box.setIcon(QMessageBox::Question);
                    box.setText(restoreQuestion(backedUp));
                    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                    box.show();
                    QVERIFY(box.grab().save(QDir(shots).filePath(QStringLiteral("ripristino.png"))));
                }
                Messages::queueAnswer(true);
                click(window, QStringLiteral("btnRipristina"));
                QVERIFY(!window->isVisible());
            });
            click(settings, QStringLiteral("btnBackup"));
        });
        clickPicture(QStringLiteral("imgImpostazioni"));

        const QList<ShownMessage> shown = Messages::takeShown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.first(), ShownMessage({MessageKind::Confirmation, restoreQuestion(backedUp)}));
        QVERIFY(shown.first().text.contains(QStringLiteral("La password tornerà quella in uso quel giorno.")));
        QCOMPARE(shown.last().kind, MessageKind::Information);
        QVERIFY2(shown.last().text.contains(QStringLiteral("Velmora ora si chiude")), qPrintable(shown.last().text));
        QCOMPARE(Routing::takeEndRequests(), 1);

        QCOMPARE(m_program->bytes(kShooterArchive), shooters);
        QCOMPARE(m_program->storeContents(), store);
        QVERIFY(!QFileInfo::exists(m_program->path(QStringLiteral("Documenti_Allegati/Perché.pdf"))));
        const QList<backup::BackupEntry> backups = backup::listBackups(backupFolder(*m_program));
        QCOMPARE(backups.size(), 2);
        QVERIFY(backups.first().beforeRestore);

        // Opened again, the program takes the password of that day.
        m_program->start();
        QVERIFY(!ProgramFixture::logIn(QStringLiteral("NUOVA")));
        QVERIFY(ProgramFixture::logIn());
    }

private:
    std::unique_ptr<ProgramFixture> m_program;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kPresentFolder)) return runPresent(qEnvironmentVariable(kPresentFolder));
    if (qEnvironmentVariableIsSet(kStartFolder)) return runStart(qEnvironmentVariable(kStartFolder));
    TestRestoreWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restorewindow.moc"
