// Backups as the operator meets them: made at exit when anything was written, skipped with the
// progress window's Annulla and said so next time, the unreachable folder said and the exit going
// on, and the backup window behind the settings.
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "backup/BackupSet.h"
#include "backup/BackupWork.h"
#include "backup/MakeBackup.h"
#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "platform/Clock.h"
#include "records/FileAccess.h"
#include "records/RecordLayout.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kStart = QStringLiteral("TfrmAvvio");

// The default place inside the program's folder. Tests that leave the setting alone look for
// backups here, and the settings test checks that it was never created.
QString backupFolder(const ProgramFixture &program)
{
    return program.path(backup::kDefaultFolderName);
}

// The click's slot runs before this returns, so callers can check the outcome on their next line.
// A failed QVERIFY leaves only this helper, and the calling test carries on.
void clickPicture(const QString &name)
{
    auto *picture = control<PictureButton>(ProgramFixture::screen(kStart), name);
    QVERIFY(picture);
    QTest::mouseClick(picture, Qt::LeftButton);
}

// Presses the progress window's Annulla as soon as it shows.
class CancelProgress : public QObject
{
public:
    // Installed on the application, the filter sees a window that does not exist yet, so the test
    // needs no pointer to it beforehand.
    CancelProgress() { qApp->installEventFilter(this); }
    ~CancelProgress() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(CancelProgress)
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Show events also reach objects that are not widgets; the cast gives null for those, and
        // they are passed over.
        if (event->type() != QEvent::Show || !widget || widget->objectName() != QLatin1String("TfrmProgresso"))
            return false;
        ++shown;
        QPointer<QWidget> window(widget);
        // The filter runs before the window has handled its own Show, so the click is queued and
        // happens once events are next processed. The QPointer turns null if the window is
        // destroyed first.
        QMetaObject::invokeMethod(
            widget,
            [window] {
                if (window) click(window, QStringLiteral("btnAnnulla"));
            },
            Qt::QueuedConnection);
        // False lets the event go on to the window, which therefore shows as usual.
        return false;
    }
};
} // namespace

// Every test gets a fresh program, already logged in, with the clock at 15/03/2026 10:00.
// Messages, end requests and the clock are reached through static calls, so tests empty or advance
// them explicitly.
class TestBackupWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
        // Drops whatever the start and login said, so a test compares only its own messages.
        Messages::takeShown();
    }
    void cleanup()
    {
        // The delay is not part of the fixture and would outlive it; an empty function removes it
        // before the next test.
        setReadDelayForTests({});
        m_program.reset();
    }

    void exitBacksUpWhatChanged_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("a card saved, then Esci") << true;
        QTest::newRow("nothing written, then Esci") << false;
    }

    // The first exit finds no backup and makes one; the second makes another only after a save.
    void exitBacksUpWhatChanged()
    {
        QFETCH(bool, change);
        clickPicture(QStringLiteral("imgEsci"));
        // Taking the requests also resets their count, which is why the second exit below is again
        // expected to give 1.
        QCOMPARE(Routing::takeEndRequests(), 1);
        const QList<backup::BackupEntry> first = backup::listBackups(backupFolder(*m_program));
        QCOMPARE(first.size(), 1);

        if (change)
            QVERIFY(m_program->append(QStringLiteral("Archivio_Tiratori.pro"), shooterLayout(),
                                      {{{"Tiratore", "Rossi Mario"}}}));
        // One minute in milliseconds. It gives a second backup its own creation time, 10:01
        // against 10:00, so the two can be told apart.
        Clock::advance(60 * 1000);
        ProgramFixture::screen(kStart)->close();
        QCOMPARE(Routing::takeEndRequests(), 1);
        const QList<backup::BackupEntry> made = backup::listBackups(backupFolder(*m_program));
        // A new backup of the same day supersedes the first in the rotation.
        QCOMPARE(made.size(), 1);
        // With a save the surviving entry is the one made a minute later; without one it is still
        // the first, with its time unchanged.
        QCOMPARE(made.first().created, change ? first.first().created.addSecs(60) : first.first().created);
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
        const QString newest = QDir(backupFolder(*m_program)).filePath(made.first().fileName);
        const backup::CheckResult check = backup::verifyBackup(newest, backupFolder(*m_program));
        QVERIFY2(check.ok, qPrintable(check.reason));
        const backup::ManifestFile *shooters = check.manifest->find(QStringLiteral("Archivio_Tiratori.pro"));
        // A file absent from the manifest becomes nullopt, so the comparison fails instead of
        // following a null pointer. The one card appended above gives 1.
        if (change) QCOMPARE(shooters ? shooters->records : std::nullopt, std::optional<qint64>(1));
    }

    void unreachableFolderSaidAndExitGoesOn()
    {
        // Written after the program has started, so the exit has to take the folder from the file
        // as it now stands. Where unins000.dll is a file, no folder can be made beneath it.
        QVERIFY(writeFileBytes(m_program->path(QStringLiteral("Velmora.ini")),
                               "[Backup]\r\nCartella=unins000.dll/Backup\r\n"));
        clickPicture(QStringLiteral("imgEsci"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kBackupUnreachable));
        QCOMPARE(Routing::takeEndRequests(), 1);
    }

    // Skipped with Annulla over a slow disk: no backup, and the start menu says so next time.
    void skippedBackupShownNextTime()
    {
        // An archive to read: its snapshot's reads are the slow ones.
        QVERIFY(m_program->append(QStringLiteral("Archivio_Tiratori.pro"), shooterLayout(),
                                  {{{"Tiratore", "Rossi Mario"}}}));
        {
            // The inner block limits the filter to this one exit.
            CancelProgress cancel;
            // Each delayed read moves the test clock on by 600 ms, so the backup seems slow
            // without any real waiting.
            setReadDelayForTests([](std::int64_t) { Clock::advance(600); });
            clickPicture(QStringLiteral("imgEsci"));
            setReadDelayForTests({});
            // Proves that the progress window came up, so the missing backup below can be put down
            // to Annulla.
            QCOMPARE(cancel.shown, 1);
        }
        QCOMPARE(Routing::takeEndRequests(), 1);
        QVERIFY(backup::listBackups(backupFolder(*m_program)).isEmpty());
        // Only the lock file may remain: a skipped backup leaves no partial file behind.
        QCOMPARE(QDir(backupFolder(*m_program)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{backup::kFolderLockFile});

        m_program->start();
        QVERIFY(ProgramFixture::logIn());
        // Only the day is compared, and startsWith leaves the rest of the label free.
        const QString skippedAt = QDateTime(Clock::today(), Clock::now()).toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(textOf(ProgramFixture::screen(kStart), QStringLiteral("lblBackup"))
                     .startsWith(QStringLiteral("Backup saltato all'uscita del ") + skippedAt),
                 qPrintable(textOf(ProgramFixture::screen(kStart), QStringLiteral("lblBackup"))));
    }

    void startMenuSaysTheLastGoodBackup()
    {
        QWidget *menu = ProgramFixture::screen(kStart);
        QCOMPARE(textOf(menu, QStringLiteral("lblBackup")),
                 QStringLiteral("Nessun backup recente: eseguire un backup."));
        clickPicture(QStringLiteral("imgEsci"));
        // Empties the count, so this exit is not charged to a later test.
        Routing::takeEndRequests();
        m_program->start();
        QVERIFY(ProgramFixture::logIn());
        QCOMPARE(textOf(ProgramFixture::screen(kStart), QStringLiteral("lblBackup")),
                 QStringLiteral("Ultimo backup riuscito: 15/03/2026 10:00"));
    }

    // From the settings: the folder typed and saved, the backup window listing what "Esegui
    // backup ora" made there.
    void backupWindowFromTheSettings()
    {
        QVERIFY(QDir().mkpath(m_program->path(QStringLiteral("Chiavetta"))));
        const QString usb = m_program->path(QStringLiteral("Chiavetta"));
        // Registered before the click that opens the settings, because the handler has to work the
        // window while that click is still in progress.
        whenOpen(QStringLiteral("TfrmImpostazioni"), [&](QWidget *settings) {
            QCOMPARE(textOf(settings, QStringLiteral("lblStessoDisco")),
                     QStringLiteral("Un backup sullo stesso disco del programma non sopravvive a un guasto del "
                                    "disco: scegliere una chiavetta USB o una cartella di rete."));
            // The answer must be queued before Sfoglia asks for a folder.
            Dialogs::queueFileName(usb);
            click(settings, QStringLiteral("cmdSfoglia"));
            QCOMPARE(control<QLineEdit>(settings, QStringLiteral("txtCartellaBackup"))->text(),
                     QDir::toNativeSeparators(usb));
            click(settings, QStringLiteral("btnSalva"));
        });
        clickPicture(QStringLiteral("imgImpostazioni"));
        // The field shows native separators, while the ini file is expected to hold the path as
        // the fixture gives it.
        QVERIFY(QString::fromUtf8(m_program->bytes(QStringLiteral("Velmora.ini")))
                    .contains(QStringLiteral("Cartella=") + usb));

        // Two cards here and one movement below are the counts the backup list must show:
        // "munizioni 2026 1, Tiratori 2".
        QVERIFY(m_program->append(QStringLiteral("Archivio_Tiratori.pro"), shooterLayout(),
                                  {{{"Tiratore", "Rossi Mario"}}, {{"Tiratore", "Bianchi Anna"}}}));
        QVERIFY(m_program->append(QStringLiteral("2026.mun"), movementLayout(),
                                  {{{"Tipo", "Carico"}, {"Calibro", "9x21"}, {"Quantita", "500"}}}));
        whenOpen(QStringLiteral("TfrmImpostazioni"), [&](QWidget *settings) {
            // Nested because the backup window opens from within the settings; this handler runs
            // during the btnBackup click below.
            whenOpen(QStringLiteral("TfrmBackup"), [&](QWidget *window) {
                auto *list = control<QTreeWidget>(window, QStringLiteral("lstBackup"));
                QCOMPARE(list->topLevelItemCount(), 0);
                click(window, QStringLiteral("btnEsegui"));
                const QList<ShownMessage> shown = Messages::takeShown();
                QCOMPARE(shown.size(), 1);
                QCOMPARE(shown.first().kind, MessageKind::Information);
                QVERIFY(shown.first().text.startsWith(QStringLiteral("Backup eseguito e verificato: ")));
                QCOMPARE(list->topLevelItemCount(), 1);
                QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("15/03/2026 10:00:00"));
                // A year's ammunition movements are no visits of its register.
                QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("munizioni 2026 1, Tiratori 2"));
                // With VELMORA_SCREENSHOT set, a picture of the window is saved to that path;
                // otherwise nothing is written.
                const QByteArray shot = qgetenv("VELMORA_SCREENSHOT");
                if (!shot.isEmpty()) window->grab().save(QString::fromLocal8Bit(shot));
                click(window, QStringLiteral("btnChiudi"));
            });
            click(settings, QStringLiteral("btnBackup"));
            // Leaving with Annulla is enough, as the folder was already saved on the first visit.
            click(settings, QStringLiteral("btnAnnulla"));
        });
        clickPicture(QStringLiteral("imgImpostazioni"));
        QCOMPARE(backup::listBackups(usb).size(), 1);
        // The folder was changed before any backup ran, so the default one must not have been
        // created.
        QVERIFY(!QDir(backupFolder(*m_program)).exists());
    }

private:
    std::unique_ptr<ProgramFixture> m_program;
};

QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
