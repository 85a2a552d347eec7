// The check-in strip on the shooter and register screens, and the override a red check-in needs,
// driven through the real windows as the operator uses them.

#include "search_ui/ListWindowTest.h"
#include "support/CardScreens.h"
#include "support/Files.h"
#include "support/MessageTexts.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/StatusStrip.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// The fixture's clock stands at 15/03/2026 10:00.
const QString kRossiCf = QStringLiteral("RSSMRA80A01H501U");
const QString kMissing = QStringLiteral("Attenzione: indicare chi autorizza l'ingresso e il motivo della deroga.");
const QString kLogNotWritten = QStringLiteral(
    "Attenzione: l'ingresso è stato registrato, ma non è stato possibile scrivere il registro delle deroghe.");

// A shooter whose medical certificate expired yesterday.
Fields rossi()
{
    return {{"Tiratore", "Rossi Mario"},
            {"Sesso", "M"},
            {"CodFisc", kRossiCf},
            {"Studio", "14/03/2026"},
            {"Tessera", "T-1"},
            {"Quota", "35,00"},
            {"InizioTes", "01/01/2026"},
            {"FineTes", "31/12/2026"},
            {"Porto", "Uso sportivo n. 1"},
            {"FinePor", "01/01/2030"}};
}

Fields with(Fields fields, const Fields &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

StatusStrip *stripOf(QWidget *screen)
{
    return control<StatusStrip>(screen, QStringLiteral("panStato"));
}

QString wordOf(QWidget *screen)
{
    return textOf(screen, QStringLiteral("lblStatoLivello"));
}

QString reasonsOf(QWidget *screen)
{
    return textOf(screen, QStringLiteral("lblStatoMotivi"));
}

// Chooses the first shooter the archive search finds by name.
void chooseShooter(QWidget *search, const QString &name)
{
    search->findChild<QLineEdit *>(QStringLiteral("txtTiratore"))->setText(name);
    click(search, QStringLiteral("btnCerca"));
    doubleClickLine(search, 0);
}

// What TfrmDeroga is given: the operator's name and the reason, then the button pressed.
struct Override
{
    QString operatorName;
    QString reason;
    QString button = QStringLiteral("btnConferma");
};
} // namespace

class TestDeskStrip : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_program;
    QWidget *m_registro = nullptr;

    QLineEdit *field(const QString &name) const { return control<QLineEdit>(m_registro, name); }
    QString logPath() const { return m_program->path(QStringLiteral("Deroghe.txt")); }

    // The register of 2026 with a new card of the shooter typed by hand, ready to be saved.
    bool newVisitOf(const QString &shooter, const QString &codFisc = QString())
    {
        m_registro = openRegister(QStringLiteral("2026"));
        if (!m_registro) return false;
        field(QStringLiteral("txtTiratore"))->setText(shooter);
        field(QStringLiteral("txtCodFisc"))->setText(codFisc);
        return true;
    }

    // Saves the card on view, answering TfrmDeroga as `answer` says; what the window showed
    // comes back in `seen` (its name, the proposed operator, the reasons).
    void saveWith(const Override &answer, QStringList *seen = nullptr)
    {
        whenModalOpens([answer, seen](QWidget *window) {
            if (!window) return;
            if (seen)
                *seen = {window->objectName(), textOf(window, QStringLiteral("txtOperatore")),
                         textOf(window, QStringLiteral("lblMotivi"))};
            if (window->objectName() != QLatin1String("TfrmDeroga")) return;
            control<QLineEdit>(window, QStringLiteral("txtOperatore"))->setText(answer.operatorName);
            control<QPlainTextEdit>(window, QStringLiteral("txtMotivo"))->setPlainText(answer.reason);
            if (!answer.button.isEmpty()) click(window, answer.button); // none: closed by its title bar
        });
        click(m_registro, QStringLiteral("cmdSalva"));
        QCoreApplication::processEvents(); // a window that did not open runs the answer with none
    }

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
    }

    void cleanup()
    {
        m_registro = nullptr;
        m_program.reset();
    }

    // The shooter screen judges the card it loads, and again as its dates change; a new card
    // shows nothing.
    void shooterScreenShowsTheStatus_data()
    {
        QTest::addColumn<Fields>("card");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("reasons");
        QTest::addColumn<int>("level");
        QTest::newRow("certificate expired yesterday")
            << rossi() << "ROSSO"
            << "Certificato medico scaduto il 14/03/2026" << int(desk::Level::Rosso);
        QTest::newRow("membership card ends within the horizon")
            << with(rossi(), {{"Studio", "31/12/2026"}, {"FineTes", "20/03/2026"}}) << "GIALLO"
            << "Tessera in scadenza il 20/03/2026, tra 5 giorni" << int(desk::Level::Giallo);
        QTest::newRow("worst first") << with(rossi(), {{"FinePor", "16/03/2026"}}) << "ROSSO"
                                     << "Certificato medico scaduto il 14/03/2026; Porto d'armi in scadenza domani"
                                     << int(desk::Level::Rosso);
        QTest::newRow("everything valid") << with(rossi(), {{"Studio", "31/12/2026"}}) << "VERDE"
                                          << "Documenti in regola, nessun accesso da pagare" << int(desk::Level::Verde);
    }
    void shooterScreenShowsTheStatus()
    {
        QFETCH(Fields, card);
        QFETCH(QString, word);
        QFETCH(QString, reasons);
        QFETCH(int, level);
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {card}));
        QVERIFY(ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")));
        QWidget *screen = ProgramFixture::screen(QStringLiteral("TfrmTiratori"));
        QVERIFY(stripOf(screen)->isEmpty());
        QVERIFY(wordOf(screen).isEmpty());

        click(screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(wordOf(screen), word);
        QCOMPARE(reasonsOf(screen), reasons);
        QCOMPARE(int(stripOf(screen)->status().level), level);

        click(screen, QStringLiteral("cmdNuovo"));
        QVERIFY(stripOf(screen)->isEmpty());
        QVERIFY(wordOf(screen).isEmpty());
        QVERIFY(reasonsOf(screen).isEmpty());
    }

    // A date changed on the card on view is judged at once, with the unpaid visits read on load.
    void shooterStripFollowsTheDates()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        QVERIFY(m_program->append(
            QStringLiteral("2026.vis"), accessLayout(),
            {{{"Tiratore", "Rossi Mario"}, {"CodFisc", kRossiCf}, {"Importo", "15,00"}, {"Pagato", "No"}}}));
        QVERIFY(ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")));
        QWidget *screen = ProgramFixture::screen(QStringLiteral("TfrmTiratori"));
        click(screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(reasonsOf(screen), QStringLiteral("Certificato medico scaduto il 14/03/2026; "
                                                   "1 accesso non pagato, € 15,00"));

        control<QLineEdit>(screen, QStringLiteral("txtStudio"))->setText(QStringLiteral("15/03/2027"));
        QCOMPARE(wordOf(screen), QStringLiteral("GIALLO"));
        QCOMPARE(reasonsOf(screen), QStringLiteral("1 accesso non pagato, € 15,00"));
        control<QLineEdit>(screen, QStringLiteral("txtFineTes"))->setText(QStringLiteral("14/03/2026"));
        QCOMPARE(wordOf(screen), QStringLiteral("ROSSO"));
        QCOMPARE(reasonsOf(screen), QStringLiteral("Tessera scaduta il 14/03/2026; 1 accesso non pagato, € 15,00"));
        control<QLineEdit>(screen, QStringLiteral("txtFinePor"))->setText(QStringLiteral("01/01/2020"));
        QCOMPARE(reasonsOf(screen), QStringLiteral("Tessera scaduta il 14/03/2026; Porto d'armi scaduto il "
                                                   "01/01/2020; 1 accesso non pagato, € 15,00"));
        // No licence held: its expiry is no longer watched.
        control<QLineEdit>(screen, QStringLiteral("txtPorto"))->clear();
        QCOMPARE(reasonsOf(screen), QStringLiteral("Tessera scaduta il 14/03/2026; 1 accesso non pagato, € 15,00"));
    }

    // The shooter imported from the archive search brings the whole card: the certificate, which
    // the register card does not hold, makes it red.
    void importedShooterShowsRosso()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        m_registro = openRegister(QStringLiteral("2026"));
        QVERIFY(m_registro);
        QVERIFY(stripOf(m_registro)->isEmpty());
        whenOpen(QStringLiteral("TfrmTrovaTiratori"), [](QWidget *search) { chooseShooter(search, "rossi"); });
        click(m_registro, QStringLiteral("impTiratore"));

        QCOMPARE(field(QStringLiteral("txtTiratore"))->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(wordOf(m_registro), QStringLiteral("ROSSO"));
        QCOMPARE(reasonsOf(m_registro), QStringLiteral("Certificato medico scaduto il 14/03/2026"));
        click(m_registro, QStringLiteral("cmdNuovo"));
        QVERIFY(stripOf(m_registro)->isEmpty());
    }

    // A stored visit shows its shooter as the archive knows him, its own unpaid amount left out.
    void storedVisitShowsItsShooter_data()
    {
        QTest::addColumn<Fields>("visit");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("reasons");
        const Fields unpaid{{"Tiratore", "Rossi Mario"},
                            {"CodFisc", kRossiCf},
                            {"Importo", "15,00"},
                            {"Pagato", "No"},
                            {"FineTes", "31/12/2026"}};
        QTest::newRow("in the archive, by codice fiscale")
            << with(unpaid, {{"Tiratore", "M. Rossi"}}) << "ROSSO"
            << "Certificato medico scaduto il 14/03/2026; 1 accesso non pagato, € 10,00";
        QTest::newRow("in the archive, by name")
            << with(unpaid, {{"CodFisc", ""}, {"Tiratore", " rossi mario "}}) << "ROSSO"
            << "Certificato medico scaduto il 14/03/2026; "
               "1 accesso non pagato, € 10,00";
        QTest::newRow("not in the archive")
            << with(unpaid, {{"Tiratore", "Neri Paolo"}, {"CodFisc", "NRIPLA70A01H501X"}, {"FineTes", "01/03/2026"}})
            << "ROSSO"
            << "Tessera scaduta il 01/03/2026; Tiratore non presente in archivio";
    }
    void storedVisitShowsItsShooter()
    {
        QFETCH(Fields, visit);
        QFETCH(QString, word);
        QFETCH(QString, reasons);
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        // The visit on view, and another unpaid one of Rossi in last year's register.
        QVERIFY(m_program->append(QStringLiteral("2026.vis"), accessLayout(), {visit}));
        QVERIFY(m_program->append(
            QStringLiteral("2025.vis"), accessLayout(),
            {{{"Tiratore", "Rossi Mario"}, {"CodFisc", kRossiCf}, {"Importo", "10,00"}, {"Pagato", "No"}}}));
        m_registro = openRegister(QStringLiteral("2026"));
        QVERIFY(m_registro);
        click(m_registro, QStringLiteral("cmdPrimo"));
        QCOMPARE(textOf(m_registro, QStringLiteral("lblPosizione")), QStringLiteral("1"));
        QCOMPARE(wordOf(m_registro), word);
        QCOMPARE(reasonsOf(m_registro), reasons);
    }

    // Annulla, or a title-bar close, writes nothing anywhere.
    void cancelledOverrideWritesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Annulla") << "btnAnnulla";
        QTest::newRow("closed") << "";
    }
    void cancelledOverrideWritesNothing()
    {
        QFETCH(QString, button);
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        QVERIFY(newVisitOf(QStringLiteral("Rossi Mario"), kRossiCf));
        const QMap<QString, QByteArray> before = folderSnapshot(m_program->folder());
        Messages::takeShown();

        QStringList seen;
        saveWith({QStringLiteral("Bianchi Anna"), QStringLiteral("Visita medica prenotata"), button}, &seen);
        QCOMPARE(seen.value(0), QStringLiteral("TfrmDeroga"));
        QCOMPARE(seen.value(2), QStringLiteral("Certificato medico scaduto il 14/03/2026"));
        QCOMPARE(wordOf(m_registro), QStringLiteral("ROSSO"));
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
        QCOMPARE(folderSnapshot(m_program->folder()), before);
        QVERIFY(textOf(m_registro, QStringLiteral("lblPosizione")).isEmpty());
    }

    // Both the name and the reason are needed; the window stays open until they are given.
    void overrideNeedsNameAndReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no name") << ""
                                 << "Visita medica prenotata";
        QTest::newRow("no reason") << "Bianchi Anna"
                                   << "";
        QTest::newRow("blanks only") << "  "
                                     << " \n ";
    }
    void overrideNeedsNameAndReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        QVERIFY(newVisitOf(QStringLiteral("Rossi Mario"), kRossiCf));
        const QByteArray before = m_program->bytes(QStringLiteral("2026.vis"));
        Messages::takeShown();

        bool stayedOpen = false;
        whenOpen(QStringLiteral("TfrmDeroga"), [&](QWidget *window) {
            control<QLineEdit>(window, QStringLiteral("txtOperatore"))->setText(name);
            control<QPlainTextEdit>(window, QStringLiteral("txtMotivo"))->setPlainText(reason);
            click(window, QStringLiteral("btnConferma"));
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kMissing));
            stayedOpen = window->isVisible();
            click(window, QStringLiteral("btnAnnulla"));
        });
        click(m_registro, QStringLiteral("cmdSalva"));

        QVERIFY(stayedOpen);
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")), before);
        QVERIFY(!QFile::exists(logPath()));
    }

    // Confirmed: the visit is saved as usual and one line holds every part of the override; the
    // operator is proposed at the next red check-in on this computer, other settings kept.
    void confirmedOverrideIsLogged()
    {
        QVERIFY(writeFileBytes(m_program->path(QStringLiteral("Velmora.ini")),
                               "[Poligono]\r\nNome=Tiro a segno\r\nColore=blu\r\n"));
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        QVERIFY(m_program->append(QStringLiteral("2026.vis"), accessLayout(),
                                  {{{"Tiratore", "Verdi Anna"}, {"NumScheda", "1/2026"}, {"Pagato", "Sì"}}}));
        QVERIFY(newVisitOf(QStringLiteral("Rossi Mario"), kRossiCf));
        Messages::takeShown();

        QStringList seen;
        saveWith({QStringLiteral("Bianchi Anna"), QStringLiteral("Certificato rinnovato ieri,\r\nporterà\tla copia")},
                 &seen);
        QCOMPARE(seen.value(0), QStringLiteral("TfrmDeroga"));
        QCOMPARE(seen.value(1), QString()); // nobody has authorised anything on this computer yet
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(textOf(m_registro, QStringLiteral("lblPosizione")), QStringLiteral("2"));
        QCOMPARE(storedTexts(m_program->path(QStringLiteral("2026.vis")), accessLayout(), 2).value(5),
                 QStringLiteral("Rossi Mario"));

        const QByteArray log = fileBytes(logPath());
        QVERIFY(log.endsWith("\r\n"));
        QCOMPARE(log.count('\n'), 1);
        const QStringList parts = QString::fromUtf8(log.chopped(2)).split(QLatin1Char('\t'));
        QCOMPARE(parts, (QStringList{"15/03/2026", "10:00:00", "2026.vis", "2", "2/2026", "Rossi Mario", kRossiCf,
                                     "Certificato medico scaduto il 14/03/2026", "Bianchi Anna",
                                     "Certificato rinnovato ieri, porterà la copia", QSysInfo::machineHostName()}));

        const QString ini = QString::fromUtf8(fileBytes(m_program->path(QStringLiteral("Velmora.ini"))));
        QVERIFY2(ini.contains(QStringLiteral("Colore=blu")), qPrintable(ini));
        QVERIFY2(ini.contains(QStringLiteral("Nome=Tiro a segno")), qPrintable(ini));

        // The next red check-in proposes the same operator, and its line follows the first.
        click(m_registro, QStringLiteral("cmdNuovo"));
        field(QStringLiteral("txtTiratore"))->setText(QStringLiteral("Rossi Mario"));
        saveWith({QStringLiteral("Bianchi Anna"), QStringLiteral("Seconda volta")}, &seen);
        QCOMPARE(seen.value(1), QStringLiteral("Bianchi Anna"));
        const QList<QByteArray> lines = fileBytes(logPath()).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith("15/03/2026\t10:00:00\t2026.vis\t3\t3/2026\tRossi Mario\t\t"));
        QVERIFY(lines.at(2).isEmpty());
    }

    // Only a new check-in of a red shooter asks: an amber one, and a correction of a red
    // shooter's stored visit, are saved at once.
    void noOverrideAsked_data()
    {
        QTest::addColumn<QString>("shooter");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("saved");
        QTest::newRow("amber, new card") << "Neri Paolo" << false << kInserted;
        QTest::newRow("red, stored visit") << "Rossi Mario" << true << kUpdated;
    }
    void noOverrideAsked()
    {
        QFETCH(QString, shooter);
        QFETCH(bool, stored);
        QFETCH(QString, saved);
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        if (stored)
            QVERIFY(m_program->append(
                QStringLiteral("2026.vis"), accessLayout(),
                {{{"Tiratore", shooter}, {"NumScheda", "1/2026"}, {"DataEnt", "15/03/2026"}, {"OraEnt", "09:00"}}}));
        QVERIFY(newVisitOf(shooter));
        if (stored) click(m_registro, QStringLiteral("cmdPrimo"));
        field(QStringLiteral("txtOraUsc"))->setText(QStringLiteral("11:00"));
        field(QStringLiteral("txtDataUsc"))->setText(QStringLiteral("15/03/2026"));
        Messages::takeShown();

        QStringList seen;
        saveWith({}, &seen);
        QCOMPARE(seen, QStringList());
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, saved));
        QCOMPARE(textOf(m_registro, QStringLiteral("lblPosizione")), QStringLiteral("1"));
        QVERIFY(!QFile::exists(logPath()));
    }

    // A log that cannot be written does not stop the check-in: the visit is saved and the
    // operator is told afterwards.
    void unwritableLogWarnsAfterTheSave()
    {
        QVERIFY(m_program->append(kShooterArchive, shooterLayout(), {rossi()}));
        QVERIFY(QDir(m_program->folder()).mkdir(QStringLiteral("Deroghe.txt")));
        QVERIFY(newVisitOf(QStringLiteral("Rossi Mario"), kRossiCf));
        Messages::takeShown();

        saveWith({QStringLiteral("Bianchi Anna"), QStringLiteral("Visita medica prenotata")});
        QCOMPARE(Messages::takeShown(),
                 (QList<ShownMessage>{{MessageKind::Information, kInserted}, {MessageKind::Warning, kLogNotWritten}}));
        QCOMPARE(textOf(m_registro, QStringLiteral("lblPosizione")), QStringLiteral("1"));
        QCOMPARE(storedTexts(m_program->path(QStringLiteral("2026.vis")), accessLayout(), 1).value(5),
                 QStringLiteral("Rossi Mario"));
    }

    // cmdDeroghe lists the overrides of the year open, newest first, and prints them.
    void overrideListShowsTheYearOpen()
    {
        QVERIFY(writeFileBytes(
            logPath(), "10/01/2026\t09:00:00\t2026.vis\t1\t1/2026\tRossi Mario\tRSSMRA80A01H501U\tTessera scaduta il "
                       "01/01/2026\tBianchi Anna\tRinnovo in corso\tUFFICIO\r\n"
                       "20/12/2025\t09:00:00\t2025.vis\t7\t7/2025\tVerdi Anna\t\tCertificato medico scaduto il "
                       "01/12/2025\tBianchi Anna\tAltro anno\tUFFICIO\r\n"
                       "una riga scritta a mano\r\n"
                       "02/02/2026\t16:30:00\t2026.vis\t9\t9/2026\tNeri Paolo\t\tPorto d'armi scaduto il "
                       "01/02/2026\tGialli Ugo\tGara sociale\tCASSA\r\n"));
        m_registro = openRegister(QStringLiteral("2026"));
        QVERIFY(m_registro);

        QStringList lines;
        QString printed;
        whenOpen(QStringLiteral("TfrmDeroghe"), [&](QWidget *window) {
            lines = shownLines(window);
            VELMORA_READ_PDF(printed, printedText(window, m_program->path(QStringLiteral("deroghe.pdf"))));
        });
        click(m_registro, QStringLiteral("cmdDeroghe"));

        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("02/02/2026 16:30 Scheda n. 9/2026     Neri Paolo")),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(0).endsWith(QStringLiteral("Motivi: Porto d'armi scaduto il 01/02/2026  Autorizzato da: "
                                                     "Gialli Ugo  Motivo: Gara sociale  Computer: CASSA")),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("10/01/2026 09:00 Scheda n. 1/2026     Rossi Mario")),
                 qPrintable(lines.at(1)));
        QVERIFY2(printed.contains(QStringLiteral("Deroghe all'ingresso dell'anno 2026")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Neri Paolo")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Rossi Mario")), qPrintable(printed));
        QVERIFY2(!printed.contains(QStringLiteral("Verdi Anna")), qPrintable(printed));
    }
};

QTEST_MAIN(TestDeskStrip)
#include "tst_deskstrip.moc"
