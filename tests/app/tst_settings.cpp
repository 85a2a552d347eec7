// The office settings as the operator meets them: the window behind the start menu's gear, and the
// day's line under the tiles that counts over the horizon those settings give.
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "app/Impostazioni.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kIni = QStringLiteral("Velmora.ini");
// Compared as a whole with the message shown, so a change of wording in the program has to be
// repeated here.
const QString kHorizonRefused = QStringLiteral("Attenzione: indicare un numero di giorni compreso tra 1 e 365.");

// A shooter card whose certificate and membership card expire on the given dates.
Fields shooter(const char *name, const char *studio, const char *fineTes = "31/12/2027")
{
    // The default card date lies far beyond the horizons used here, so a test that gives only the
    // certificate date counts certificates alone. The conversion is Latin-1, which suits the plain
    // ASCII arguments.
    return Fields{{"Tiratore", QString::fromLatin1(name)},
                  {"Studio", QString::fromLatin1(studio)},
                  {"FineTes", QString::fromLatin1(fineTes)}};
}
} // namespace

// Each test follows the same path: put cards or a settings file in the fixture's folder, log in,
// then read the day's line, the messages or the file's bytes. Files that the login should find
// must be written before logIn. Windows opened from the start menu are driven by a callback that
// is registered before the click.
class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the files
    // of another. The tests that expect no settings file at the end depend on that.
    void init() { m_program = std::make_unique<ProgramFixture>(); }
    // Destroys the fixture even after a failed test. Otherwise the next init would build its new
    // fixture while the old one still existed.
    void cleanup() { m_program.reset(); }

    // The line agrees in number with what it counts, and counts over the horizon of the settings
    // (today is 15/03/2026).
    void dayLineCountsTheFolder_data()
    {
        QTest::addColumn<QList<Fields>>("cards");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty archive") << QList<Fields>() << QByteArray()
                                       << "Oggi: nessuna scadenza nei prossimi 30 giorni.";
        // Thirty days from 15/03 is 14/04: 16 days to the end of March and 14 in April. The last
        // day is included, so A counts, while B on 15/04 is day 31 and does not.
        QTest::newRow("one certificate") << QList<Fields>{shooter("A", "14/04/2026"), shooter("B", "15/04/2026")}
                                         << QByteArray() << "Oggi: 1 certificato medico scade entro 30 giorni.";
        // A certificate that expires today still counts as expiring, not as expired. B adds one
        // certificate and the only card within 30 days, which makes the verb plural.
        QTest::newRow("two certificates and a card")
            << QList<Fields>{shooter("A", "15/03/2026"), shooter("B", "16/03/2026", "20/03/2026")} << QByteArray()
            << "Oggi: 1 tessera e 2 certificati medici scadono entro 30 giorni.";
        // With 7 days the horizon ends on 22/03, so only B counts; under the default of 30 both
        // would.
        QTest::newRow("the horizon of the settings")
            << QList<Fields>{shooter("A", "14/04/2026"), shooter("B", "18/03/2026")}
            << QByteArray("[Avvisi]\r\nGiorniPreavviso=7\r\n") << "Oggi: 1 certificato medico scade entro 7 giorni.";
        // One day before today is already expired, and the sentence then names no horizon.
        QTest::newRow("expired") << QList<Fields>{shooter("A", "14/03/2026")} << QByteArray()
                                 << "Oggi: 1 certificato medico è scaduto.";
    }
    void dayLineCountsTheFolder()
    {
        QFETCH(QList<Fields>, cards);
        QFETCH(QByteArray, ini);
        QFETCH(QString, line);
        // An empty column leaves its file out altogether, so those rows also cover a missing
        // archive or the default horizon of 30 days.
        if (!cards.isEmpty()) QVERIFY(m_program->append(kShooterArchive, shooterLayout(), cards));
        if (!ini.isEmpty()) QVERIFY(writeFileBytes(m_program->path(kIni), ini));
        QVERIFY(ProgramFixture::logIn());
        QCOMPARE(dayLine(), line);
        QVERIFY(control<QLabel>(ProgramFixture::startMenu(), QStringLiteral("lblOggi"))->isVisible());
    }

    // A card saved meanwhile counts when the operator comes back to the start menu.
    void dayLineIsCountedAgainOnReturn()
    {
        QVERIFY(ProgramFixture::logIn());
        QCOMPARE(dayLine(), QStringLiteral("Oggi: nessuna scadenza nei prossimi 30 giorni."));
        QVERIFY(ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")));
        // Appended after the start menu has already counted and while another screen is open, so
        // the new line can only come from a fresh count on return.
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {shooter("A", "20/03/2026")}));
        ProgramFixture::screen(QStringLiteral("TfrmTiratori"))->close();
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QCOMPARE(dayLine(), QStringLiteral("Oggi: 1 certificato medico scade entro 30 giorni."));
    }

    // A click on the line takes the operator to the shooter archive, with the reminders open on the
    // first document the line counts.
    void dayLineOpensTheReminders()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {shooter("A", "20/03/2026")}));
        QVERIFY(ProgramFixture::logIn());
        // Stays false if the window never opens, so the check after the click also proves that the
        // callback ran.
        bool certificateChosen = false;
        // Registered before the click because the callback has to be waiting when the window
        // opens. A failed check inside the lambda leaves only the lambda, not the test.
        whenOpen(QStringLiteral("TfrmInScadenza"), [&](QWidget *w) {
            certificateChosen = control<QRadioButton>(w, QStringLiteral("optCertificato"))->isChecked();
            QVERIFY(ProgramFixture::screen(QStringLiteral("TfrmTiratori"))->isVisible());
        });
        QTest::mouseClick(control<QLabel>(ProgramFixture::startMenu(), QStringLiteral("lblOggi")), Qt::LeftButton);
        QVERIFY(certificateChosen);
        QVERIFY(!ProgramFixture::startMenu()->isVisible());
    }

    // What the operator types is what the file keeps, beside the keys this version does not know;
    // the window shows it again, and the start menu counts over the new horizon at once.
    void settingsRoundTrip()
    {
        // The file mixes a comment, a known key, an unknown key in a known section and an unknown
        // section; all but the known value must survive the save. It gives no horizon, so the
        // window shows 30.
        QVERIFY(
            writeFileBytes(m_program->path(kIni),
                           "; scritto a mano\r\n[Poligono]\r\nNome=Vecchio\r\nSocio=Mario\r\n[Altro]\r\nChiave=1\r\n"));
        // 20/04 is 36 days from today: outside the default 30 but inside the 60 typed below, so
        // the day's line has to change.
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {shooter("A", "20/04/2026")}));
        QVERIFY(ProgramFixture::logIn());
        QCOMPARE(dayLine(), QStringLiteral("Oggi: nessuna scadenza nei prossimi 30 giorni."));

        openSettings([](QWidget *w) {
            QCOMPARE(textOf(w, QStringLiteral("txtNome")), QStringLiteral("Vecchio"));
            QCOMPARE(textOf(w, QStringLiteral("txtGiorni")), QStringLiteral("30"));
            control<QLineEdit>(w, QStringLiteral("txtNome"))->setText(QStringLiteral("Tiro a Segno Città"));
            control<QLineEdit>(w, QStringLiteral("txtIndirizzo"))->setText(QStringLiteral("Via del Poligono 1, Roma"));
            control<QLineEdit>(w, QStringLiteral("txtTelefono"))->setText(QStringLiteral("06 1234567"));
            control<QLineEdit>(w, QStringLiteral("txtEmail"))->setText(QStringLiteral("segreteria@esempio.it"));
            control<QLineEdit>(w, QStringLiteral("txtGiorni"))->setText(QStringLiteral("60"));
            click(w, QStringLiteral("btnSalva"));
            // A successful save closes the window by itself, and the check after the callback
            // shows that it does so without a message.
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
        // Decoded as UTF-8, so the accented name matches only if the file was written in that
        // encoding.
        const QString written = QString::fromUtf8(m_program->bytes(kIni));
        for (const char *kept : {"; scritto a mano", "Socio=Mario", "[Altro]", "Chiave=1"})
            QVERIFY2(written.contains(QString::fromUtf8(kept)), kept);
        QVERIFY(written.contains(QStringLiteral("Nome=Tiro a Segno Città")));
        QVERIFY(written.contains(QStringLiteral("GiorniPreavviso=60")));
        // Read without a new login or a change of screen, so saving alone must have renewed the
        // count.
        QCOMPARE(dayLine(), QStringLiteral("Oggi: 1 certificato medico scade entro 60 giorni."));

        openSettings([](QWidget *w) {
            QCOMPARE(textOf(w, QStringLiteral("txtNome")), QStringLiteral("Tiro a Segno Città"));
            QCOMPARE(textOf(w, QStringLiteral("txtIndirizzo")), QStringLiteral("Via del Poligono 1, Roma"));
            QCOMPARE(textOf(w, QStringLiteral("txtTelefono")), QStringLiteral("06 1234567"));
            QCOMPARE(textOf(w, QStringLiteral("txtEmail")), QStringLiteral("segreteria@esempio.it"));
            QCOMPARE(textOf(w, QStringLiteral("txtGiorni")), QStringLiteral("60"));
        });
    }

    void horizonOutOfRangeIsRefused_data()
    {
        QTest::addColumn<QString>("days");
        // 0 and 366 are the nearest values outside the accepted range of 1 to 365, and the empty
        // text is no number at all.
        QTest::newRow("zero") << "0";
        QTest::newRow("above a year") << "366";
        QTest::newRow("empty") << "";
    }
    void horizonOutOfRangeIsRefused()
    {
        QFETCH(QString, days);
        QVERIFY(ProgramFixture::logIn());
        // The row's text is captured by reference, which is sound as long as the callback runs
        // before this function returns.
        openSettings([&days](QWidget *w) {
            control<QLineEdit>(w, QStringLiteral("txtGiorni"))->setText(days);
            click(w, QStringLiteral("btnSalva"));
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kHorizonRefused));
            // After a refusal the window stays open, so the operator can correct the number.
            QVERIFY(w->isVisible());
        });
        // A refused save must not leave a file behind, not even one with the other fields.
        QVERIFY(!QFile::exists(m_program->path(kIni)));
    }

    // Annulla writes nothing, not even a file of defaults.
    void cancelWritesNothing()
    {
        QVERIFY(ProgramFixture::logIn());
        openSettings([](QWidget *w) {
            // Changes a field first, so that there is something for the cancel to discard.
            control<QLineEdit>(w, QStringLiteral("txtNome"))->setText(QStringLiteral("Altro"));
            click(w, QStringLiteral("btnAnnulla"));
        });
        QVERIFY(!QFile::exists(m_program->path(kIni)));
    }

    // A file that cannot be read is said once after login and again when the settings window
    // opens, and kept as it is until the operator saves over it.
    void unreadableFileIsKeptUntilSaved()
    {
        // The bytes FF and FE never occur in valid UTF-8. The horizon of 7 is readable in itself,
        // yet the line below shows 30: one bad value makes the whole file fall back to the
        // defaults.
        const QByteArray damaged("[Poligono]\r\nNome=\xff\xfe\r\n[Avvisi]\r\nGiorniPreavviso=7\r\n");
        QVERIFY(writeFileBytes(m_program->path(kIni), damaged));
        QVERIFY(ProgramFixture::logIn());
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kSettingsUnreadable));
        QCOMPARE(dayLine(), QStringLiteral("Oggi: nessuna scadenza nei prossimi 30 giorni."));
        QVERIFY(ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")));
        ProgramFixture::screen(QStringLiteral("TfrmTiratori"))->close();
        // The message list was emptied by the earlier takeShown, so an empty list here means that
        // coming back to the start menu did not repeat the warning.
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
        openSettings([](QWidget *w) {
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kSettingsUnreadable));
            QCOMPARE(textOf(w, QStringLiteral("txtGiorni")), QStringLiteral("30"));
            click(w, QStringLiteral("btnAnnulla"));
        });
        // The comparison is byte for byte, so even rewriting the file with the same meaning would
        // fail.
        QCOMPARE(m_program->bytes(kIni), damaged);
        // Cancelling does not settle the matter: the warning comes again at the next opening, and
        // only the save replaces the damaged file.
        openSettings([](QWidget *w) {
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kSettingsUnreadable));
            control<QLineEdit>(w, QStringLiteral("txtGiorni"))->setText(QStringLiteral("14"));
            click(w, QStringLiteral("btnSalva"));
        });
        QVERIFY(QString::fromUtf8(m_program->bytes(kIni)).contains(QStringLiteral("GiorniPreavviso=14")));
    }

    // "Verifica archivi" reads the folder against its journals: an intact folder is reported as
    // information, a card changed outside the program as a warning naming the card.
    void verifyReportsTheFolder()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {shooter("A", "20/04/2026"), shooter("B", "")}));
        {
            // The scope ends before the login, so this archive object is gone when the program
            // opens the same file. Changing the card through WriteRecord is what gives card 1 its
            // journal entry.
            Archive archive(m_program->path(kShooterArchive), shooterLayout());
            Record card(shooterLayout());
            // The read is tried only if the archive opened for writing.
            QVERIFY(archive.OpenArchive(Archive::ForWriting) && archive.ReadRecord(1, card));
            card.setText(u"Tiratore", QStringLiteral("Rossi Mario"));
            QVERIFY(archive.WriteRecord(1, card));
            QVERIFY(archive.CloseArchive());
        }
        QVERIFY(ProgramFixture::logIn());
        // Runs one whole check, from opening the window to closing it, and returns the messages
        // shown meanwhile. Taking them also empties the list, so the second call sees only its own
        // report.
        const auto verify = [] {
            openSettings([](QWidget *w) {
                // VELMORA_SCREENSHOTS=<folder> keeps a picture of the window, as the guide shows it.
                if (const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !shots.isEmpty())
                    w->grab().save(QDir(shots).filePath(QStringLiteral("impostazioni.png")));
                click(w, QStringLiteral("btnVerifica"));
                click(w, QStringLiteral("btnAnnulla"));
            });
            return Messages::takeShown();
        };
        // One entry belongs to card 1, rewritten above. Card 2 was only appended, so it is the one
        // without a history, and that does not make the folder damaged.
        QCOMPARE(verify(), said(MessageKind::Information,
                                QStringLiteral("Archivio_Tiratori.pro: integro (1 voce nello storico; 1 scheda non ha "
                                               "ancora uno storico).")));

        QByteArray bytes = m_program->bytes(kShooterArchive);
        // Flipping a single bit always changes the byte and keeps the file's length, so the damage
        // can be found only by comparing the content with the journal.
        bytes[3] = char(bytes.at(3) ^ 0x20); // inside card 1, which the journal's entry wrote
        QVERIFY(writeFileBytes(m_program->path(kShooterArchive), bytes));
        const QList<ShownMessage> shown = verify();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, MessageKind::Warning);
        // Only the start of the text is fixed, up to the card number; the message may go on with
        // further detail.
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("Archivio_Tiratori.pro: danneggiato alla scheda n. 1")),
                 qPrintable(shown.first().text));
    }

private:
    static QString dayLine() { return textOf(ProgramFixture::startMenu(), QStringLiteral("lblOggi")); }

    // The callback must be registered before the click that opens the window, and this helper
    // keeps that order for all callers. It needs the start menu, so a login comes first.
    static void openSettings(std::function<void(QWidget *)> drive)
    {
        whenOpen(QStringLiteral("TfrmImpostazioni"), std::move(drive));
        QTest::mouseClick(control<PictureButton>(ProgramFixture::startMenu(), QStringLiteral("imgImpostazioni")),
                          Qt::LeftButton);
    }

    // Holds a fixture only between init and cleanup. The static helpers do not use it and reach
    // the screens through the fixture's static functions.
    std::unique_ptr<ProgramFixture> m_program;
};

// Ownership passes to the caller, who needs only the QObject to run the tests.
std::unique_ptr<QObject> makeSettingsTest()
{
    return std::make_unique<SettingsTest>();
}

#include "tst_settings.moc"
