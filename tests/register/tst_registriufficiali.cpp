// TfrmRegistriUfficiali as the operator meets it, from the register's year menu: the first page
// proposed after the last one printed, the print logged and the reprint headed as such, the
// preview logged not at all, a page number already printed refused.
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"
#include "register/AmmunitionMovements.h"
#include "register/DailyClose.h"
#include "register/PrintLog.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// A visit with one weapon and no exit time, licence or card. The texts are read as Latin-1.
Fields visit(const char *date, const char *time, const char *shooter)
{
    return {{"DataEnt", QString::fromLatin1(date)},
            {"OraEnt", QString::fromLatin1(time)},
            {"Tiratore", QString::fromLatin1(shooter)},
            {"Arma01", QStringLiteral("Beretta 92")},
            {"Colpi01", QStringLiteral("50")}};
}

// 100 rounds in on the 1st of March, 30 handed to the shooter of visit 1 on the 2nd.
bool appendMovements(const QString &folder)
{
    // The Carico names supplier and document; the Scarico names the visit it was handed out for.
    // Position 1 is Rossi Mario of 2 March, the first visit stored by init, so the two files
    // agree.
    AmmunitionMovement in;
    in.kind = MovementKind::Carico;
    in.date = QDate(2026, 3, 1);
    in.calibre = QStringLiteral("9x21");
    in.quantity = 100;
    in.supplier = QStringLiteral("Armeria Rossi");
    in.document = QStringLiteral("DDT 5");
    AmmunitionMovement out;
    out.kind = MovementKind::Scarico;
    out.date = QDate(2026, 3, 2);
    out.calibre = QStringLiteral("9x21");
    out.quantity = 30;
    out.visitYear = 2026;
    out.visitPosition = 1;
    out.cardNumber = QStringLiteral("1/2026");
    out.shooter = QStringLiteral("Rossi Mario");
    // The Carico is stored first and the Scarico only if it became number 1. Anything but 1 and 2
    // means that the folder already held movements for 2026.
    return appendMovement(folder, 2026, in).number == 1 && appendMovement(folder, 2026, out).number == 2;
}
} // namespace

// Each test opens the window from the year menu, drives it with queued answers, and after it has
// closed reads the PDF and the print log. The page number proposed, the pages on paper and the log
// have to agree, so all three are checked.
class TestRegistriUfficiali : public QObject
{
    Q_OBJECT

private slots:
    // Everything the window will read is in the folder before the log-in. The tile is opened last,
    // since openWindow expects the year menu to be there.
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        // The later visit is stored first, so the file order and the register's order differ. The
        // braces in the second name look like a template field and must reach the paper as typed.
        QVERIFY(m_program->append(
            QStringLiteral("2026.vis"), accessLayout(),
            {visit("02/03/2026", "09:00", "Rossi Mario"), visit("01/03/2026", "10:00", "Bianchi {{NOME}}")}));
        // Nome heads the pages and is also proposed as the owner in the weapons' inventory;
        // Licenza is printed under it.
        QVERIFY(writeFileBytes(m_program->path(QStringLiteral("Velmora.ini")),
                               "[Poligono]\r\nNome=Tiro a Segno Prova\r\nLicenza=Licenza n. 7/2020\r\n"));
        QVERIFY(ProgramFixture::logIn());
        QVERIFY(ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro")));
    }
    void cleanup() { m_program.reset(); }

    void printsLogsAndGoesOn()
    {
        const QString first = m_program->path(QStringLiteral("prima.pdf"));
        const QString preview = m_program->path(QStringLiteral("anteprima.pdf"));
        const QString again = m_program->path(QStringLiteral("ristampa.pdf"));
        openWindow([&](QWidget *w) {
            // The interval proposed runs from the first day of the year to the fixture's day, 15
            // March. With no print logged yet, the first page is 1.
            QCOMPARE(textOf(w, QStringLiteral("txtDal")), QStringLiteral("01/01/2026"));
            QCOMPARE(textOf(w, QStringLiteral("txtAl")), QStringLiteral("15/03/2026"));
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("1"));
            // VELMORA_SCREENSHOTS=<folder> keeps a picture of the window, as the README shows it.
            if (const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !shots.isEmpty())
                QVERIFY(w->grab().save(QDir(shots).filePath(QStringLiteral("registri_ufficiali.png"))));
            // Queued before the click: the print asks for its printer while the click is being
            // handled, and the one given here writes the pages to that file.
            Dialogs::queuePdfPrinter(first);
            click(w, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            // One page was used, so the next free one is 2. The window brings the number up to
            // date without being reopened.
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("2"));

            // The preview shows the pages without counting them.
            Dialogs::queuePreview(preview);
            click(w, QStringLiteral("btnAnteprima"));
            // Shows that a preview did take place; otherwise the unchanged page number would prove
            // nothing.
            QCOMPARE(Dialogs::takePreviewCount(), 1);
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("2"));

            // A page already on paper is refused, and the next free one proposed again.
            control<QLineEdit>(w, QStringLiteral("txtPagina"))->setText(QStringLiteral("1"));
            click(w, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning, QStringLiteral("Attenzione: le pagine fino alla 1 sono già state "
                                                               "stampate: la prima pagina deve essere almeno la 2.")));
            // The page is not typed again: after the refusal the window put 2 back by itself. The
            // same visits are now printed a second time, which makes this one a reprint.
            Dialogs::queuePdfPrinter(again);
            click(w, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("3"));
            click(w, QStringLiteral("btnAnnulla"));
        });

        QString text;
        VELMORA_READ_PDF(text, readPdfText(first));
        for (const QString &expected : {QStringLiteral("Tiro a Segno Prova"), QStringLiteral("Licenza n. 7/2020"),
                                        QStringLiteral("Bianchi {{NOME}}"), QStringLiteral("Rossi Mario"),
                                        QStringLiteral("Pagina 1"), QStringLiteral("Visto: data")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // Bianchi entered on 1 March and Rossi on the 2nd, so the page reverses the order of the
        // file.
        QVERIFY(text.indexOf(QStringLiteral("Bianchi")) < text.indexOf(QStringLiteral("Rossi")));
        QVERIFY(!text.contains(QStringLiteral("Ristampa")));
        VELMORA_READ_PDF(text, readPdfText(again));
        // The reprint names page 1, where the visits were first printed, and takes a new number
        // for itself: paper already numbered is not numbered the same way twice.
        QVERIFY(text.contains(QStringLiteral("Ristampa delle pagine 1")));
        QVERIFY(text.contains(QStringLiteral("Pagina 2")));

        // Two entries for four clicks: the preview and the refused page left no trace in the log.
        const PrintLog log = readPrintLog(m_program->path(kPrintLog));
        QCOMPARE(log.prints.size(), 2);
        // A single page is written as "1", without a range.
        QCOMPARE(log.prints.at(1).reprintOf, QStringLiteral("1"));
        QCOMPARE(log.prints.at(0).records.size(), 2);
    }

    // The inventory: the weapons whose owner holds the range's name, page numbers of their own.
    void inventoryListsTheRangesWeapons()
    {
        // The first and third weapons belong to the range, the third with its name in small
        // letters, so upper and lower case must not matter. The second one belongs to a shooter
        // and has to stay out.
        QVERIFY(m_program->append(
            kWeaponArchive, weaponLayout(),
            {{{"Arma", "Pistola Beretta 92 FS"},
              {"Matricola", "BER-001"},
              {"Calibro", "9x21"},
              {"Proprietario", "Tiro a Segno Prova"},
              {"Luogo", "Armeria, armadio 2"},
              {"Anno", "2015"}},
             {{"Arma", "Carabina privata"}, {"Matricola", "PRIV-9"}, {"Proprietario", "Rossi Mario"}},
             {{"Arma", "Revolver S&W 686"}, {"Matricola", "SW-686"}, {"Proprietario", "tiro a segno prova"}}}));
        const QString pdf = m_program->path(QStringLiteral("inventario.pdf"));
        openWindow([&](QWidget *w) {
            // The choice of register changes the form at once: the owner is filled in from the
            // settings, the dates are disabled because they play no part in an inventory, and the
            // page number becomes that of this register.
            control<QRadioButton>(w, QStringLiteral("optInventario"))->setChecked(true);
            QCOMPARE(textOf(w, QStringLiteral("txtProprietario")), QStringLiteral("Tiro a Segno Prova"));
            QVERIFY(!control<QLineEdit>(w, QStringLiteral("txtDal"))->isEnabled());
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("1"));
            Dialogs::queuePdfPrinter(pdf);
            click(w, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("2"));
            // The attendance register's numbers are its own.
            control<QRadioButton>(w, QStringLiteral("optPresenze"))->setChecked(true);
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("1"));
            click(w, QStringLiteral("btnAnnulla"));
        });
        QString text;
        VELMORA_READ_PDF(text, readPdfText(pdf));
        for (const QString &expected : {QStringLiteral("Inventario delle armi - Anno 2026"), QStringLiteral("BER-001"),
                                        QStringLiteral("Armeria, armadio 2"), QStringLiteral("SW-686"),
                                        QStringLiteral("Pagina 1"), QStringLiteral("Visto: data")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY(!text.contains(QStringLiteral("PRIV-9")));
        const PrintLog log = readPrintLog(m_program->path(kPrintLog));
        QCOMPARE(log.prints.size(), 1);
        QCOMPARE(log.prints.first().registerName, kWeaponInventory);
        // The two weapons of the range. The private one is missing from the log as well as from
        // the pages.
        QCOMPARE(log.prints.first().records.size(), 2);
    }

    // The ammunition register: page numbers of its own, the balance carried and run per calibre.
    void ammunitionRegisterPrints()
    {
        // Stored before the window is opened, and in this test and the one on the daily close
        // only: the others run with no ammunition movements of their own.
        QVERIFY(appendMovements(m_program->folder()));
        const QString pdf = m_program->path(QStringLiteral("munizioni.pdf"));
        openWindow([&](QWidget *w) {
            control<QRadioButton>(w, QStringLiteral("optMunizioni"))->setChecked(true);
            // The opposite of the inventory: movements have dates, so the interval counts, and
            // they have no owner to choose by.
            QVERIFY(control<QLineEdit>(w, QStringLiteral("txtDal"))->isEnabled());
            QVERIFY(!control<QLineEdit>(w, QStringLiteral("txtProprietario"))->isEnabled());
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("1"));
            Dialogs::queuePdfPrinter(pdf);
            click(w, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
            QCOMPARE(textOf(w, QStringLiteral("txtPagina")), QStringLiteral("2"));
            // Nothing moved in February.
            control<QLineEdit>(w, QStringLiteral("txtDal"))->setText(QStringLiteral("01/02/2026"));
            control<QLineEdit>(w, QStringLiteral("txtAl"))->setText(QStringLiteral("28/02/2026"));
            click(w, QStringLiteral("btnStampa"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Information,
                          QStringLiteral("Nell'intervallo indicato non ci sono movimenti di munizioni da stampare.")));
            click(w, QStringLiteral("btnAnnulla"));
        });
        QString text;
        VELMORA_READ_PDF(text, readPdfText(pdf));
        // Riporto is expected although the test stores no movement before the interval: the
        // carried balance has its line even when there is nothing to carry. Armeria Rossi comes
        // from the Carico and Rossi Mario from the Scarico, so both kinds are on the page.
        for (const QString &expected :
             {QStringLiteral("Registro delle munizioni - Anno 2026"), QStringLiteral("Licenza n. 7/2020"),
              QStringLiteral("Riporto"), QStringLiteral("Armeria Rossi"), QStringLiteral("Rossi Mario"),
              QStringLiteral("Pagina 1"), QStringLiteral("Visto: data")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        const PrintLog log = readPrintLog(m_program->path(kPrintLog));
        // One entry: the attempt on the empty interval printed nothing and was not logged.
        QCOMPARE(log.prints.size(), 1);
        QCOMPARE(log.prints.first().registerName, kAmmunitionRegister);
        QCOMPARE(log.prints.first().records.size(), 2);
    }

    // The close of a day prints its pages with the close's value at their foot, logs them and
    // the close; a day is closed once; the check finds nothing until a visit of the day changes.
    void dailyCloseAndItsCheck()
    {
        QVERIFY(appendMovements(m_program->folder()));
        const QString pdf = m_program->path(QStringLiteral("chiusura.pdf"));
        openWindow([&](QWidget *w) {
            QCOMPARE(textOf(w, QStringLiteral("txtChiusura")), QStringLiteral("15/03/2026"));
            // With no day closed yet the check says so, which keeps this case apart from a check
            // that found every closed day unchanged.
            click(w, QStringLiteral("btnVerificaChiusure"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Information, QStringLiteral("Nessuna giornata dell'anno 2026 è stata chiusa.")));
            // One day after the fixture's 15 March. The year is right, so it is the future date
            // that is refused.
            control<QLineEdit>(w, QStringLiteral("txtChiusura"))->setText(QStringLiteral("16/03/2026"));
            click(w, QStringLiteral("btnChiusura"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning, QStringLiteral("Attenzione: indicare una data valida (gg/mm/aaaa) "
                                                               "dell'anno 2026, non successiva a oggi.")));

            // The day of visit 1 and of the Scarico of 30 rounds, so both registers have something
            // to print for it.
            control<QLineEdit>(w, QStringLiteral("txtChiusura"))->setText(QStringLiteral("02/03/2026"));
            Dialogs::queuePdfPrinter(pdf);
            click(w, QStringLiteral("btnChiusura"));
            // Read before the message is compared, because the expected text contains the seal of
            // the close just stored.
            const CloseFile closes = readCloses(m_program->folder(), 2026);
            QCOMPARE(closes.closes.size(), 1);
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Information, QStringLiteral("La giornata del 02/03/2026 è stata chiusa "
                                                                   "(impronta %1).")
                                                        .arg(closes.closes.first().seal())));
            // The day is typed already and no printer is queued: a day closed before is refused
            // ahead of any printing.
            click(w, QStringLiteral("btnChiusura"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning, QStringLiteral("Attenzione: la giornata del 02/03/2026 è già stata "
                                                               "chiusa. Per controllarla usare Verifica chiusure.")));
            // Run once before the file is touched, so that the warning further down can be put
            // down to the changed byte and to nothing else.
            click(w, QStringLiteral("btnVerificaChiusure"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Information, QStringLiteral("La giornata chiusa dell'anno 2026 non è stata "
                                                                   "modificata dopo la chiusura.")));

            // Visit 1 of the 2nd changed by another program.
            QByteArray register_ = m_program->bytes(QStringLiteral("2026.vis"));
            // Within the first record, so visit 1 is the one reported. A byte of visit 2 would not
            // do: that visit is of 1 March, outside the closed day.
            register_[81] = 'X';
            QVERIFY(writeFileBytes(m_program->path(QStringLiteral("2026.vis")), register_));
            click(w, QStringLiteral("btnVerificaChiusure"));
            QCOMPARE(Messages::takeShown(),
                     said(MessageKind::Warning,
                          QStringLiteral("Attenzione: giornate modificate dopo la chiusura.\n\r\n\r02/03/2026: La "
                                         "visita n. 1 è stata modificata dopo la chiusura: da un altro programma: lo "
                                         "storico delle modifiche non ne ha traccia.")));
            click(w, QStringLiteral("btnAnnulla"));
        });
        // The close remembers the pages of each register separately. Both are page 1, since each
        // register counts for itself and neither had been printed before.
        const DailyClose close = readCloses(m_program->folder(), 2026).closes.first();
        QCOMPARE(close.day, QDate(2026, 3, 2));
        QCOMPARE(close.attendancePages, QStringLiteral("1"));
        QCOMPARE(close.ammunitionPages, QStringLiteral("1"));
        QString text;
        VELMORA_READ_PDF(text, readPdfText(pdf));
        // The form feed ends a page, so the empty piece after the last one is dropped. Two pages
        // remain, the attendance register first and the ammunition register after it.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Registro delle presenze - Anno 2026")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Rossi Mario")));
        // Bianchi entered on 1 March: a close prints its own day and not the year up to it.
        QVERIFY(!pages.at(0).contains(QStringLiteral("Bianchi")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Registro delle munizioni - Anno 2026")));
        // The same seal stands on both pages, which ties the two registers to one close. It is
        // compared with the value read back from the file of closes.
        for (const QString &page : pages) {
            QVERIFY(page.contains(QStringLiteral("Pagina 1")));
            QVERIFY2(page.contains(QStringLiteral("Chiusura del 02/03/2026: ") + close.seal()), qPrintable(page));
        }
        // A single close gives two entries in the log, one for each register, in the order they
        // were printed. The refused second close added none.
        const PrintLog log = readPrintLog(m_program->path(kPrintLog));
        QCOMPARE(log.prints.size(), 2);
        QCOMPARE(log.prints.at(0).registerName, kAttendanceRegister);
        QCOMPARE(log.prints.at(1).registerName, kAmmunitionRegister);
    }

    // Each row is stopped by a different check: a day that does not exist, a year other than the
    // window's, two good dates in the wrong order, and a good interval with no visits in it. The
    // first two share one message.
    void badIntervalsAreRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        const QString dates = QStringLiteral("Attenzione: indicare due date valide (gg/mm/aaaa) dell'anno 2026.");
        QTest::newRow("not a date") << "31/02/2026"
                                    << "15/03/2026" << dates;
        QTest::newRow("another year") << "01/01/2025"
                                      << "15/03/2026" << dates;
        QTest::newRow("reversed") << "15/03/2026"
                                  << "01/03/2026"
                                  << "Attenzione: la data iniziale è successiva a quella finale.";
        QTest::newRow("no visits") << "01/02/2026"
                                   << "28/02/2026"
                                   << "Nell'intervallo indicato non ci sono visite da stampare.";
    }
    void badIntervalsAreRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        // The interval is typed over the proposed one and the page number is left alone, so the
        // interval is the one thing that can be refused.
        openWindow([&](QWidget *w) {
            control<QLineEdit>(w, QStringLiteral("txtDal"))->setText(from);
            control<QLineEdit>(w, QStringLiteral("txtAl"))->setText(to);
            click(w, QStringLiteral("btnStampa"));
            const QList<ShownMessage> shown = Messages::takeShown();
            // Exactly one message, so a bad interval is not reported twice. Only the text is
            // compared, because the data rows do not carry the kind of message.
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, message);
            click(w, QStringLiteral("btnAnnulla"));
        });
        // The log is created by the first print, so its absence shows that nothing was logged. The
        // count of print jobs covers the other half, that nothing was sent to a printer either.
        QVERIFY(!QFileInfo::exists(m_program->path(kPrintLog)));
        QCOMPARE(Dialogs::takePrintJobs(), 0);
    }

private:
    // Sets the year in the menu's box, which the window then works on, and registers the driver
    // before the click that opens the window. In the other order the window would open with
    // nothing to drive it.
    static void openWindow(std::function<void(QWidget *)> drive)
    {
        QWidget *menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
        control<QLineEdit>(menu, QStringLiteral("txtAnnoFatture"))->setText(QStringLiteral("2026"));
        whenOpen(QStringLiteral("TfrmRegistriUfficiali"), std::move(drive));
        click(menu, QStringLiteral("btnRegistriUfficiali"));
    }

    std::unique_ptr<ProgramFixture> m_program;
};

QTEST_MAIN(TestRegistriUfficiali)
#include "tst_registriufficiali.moc"
