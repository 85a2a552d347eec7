// The reminders reached from the shooter card screen: TfrmInScadenza, the list it opens and the
// letters printed from that list.
#include "ShooterScreen.h"

#include "support/PdfText.h"

#include "kit/Dialogs.h"
#include "shooters/InScadenza.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListView>
#include <QRadioButton>

using namespace velmora;
using namespace velmora::test;

namespace {
// Every expected list is worked out from this day. The certificates of the four cards fall 5 days
// before it, on it, 5 days after it and 41 days after it.
const QDateTime kMoment(QDate(2026, 12, 15), QTime(9, 30));

// The lines of the list as names, in the order shown: the first 30 characters of a line hold the
// name, and the padding after it is trimmed.
QStringList lineNames(QWidget *list)
{
    QStringList names;
    auto *view = list->findChild<QListView *>(QStringLiteral("lstRecords"));
    for (int row = 0; view && row < view->model()->rowCount(); ++row)
        names << view->model()->index(row, 0).data().toString().left(30).trimmed();
    return names;
}

QStringList pagesOf(const QString &text)
{
    QStringList pages = text.split(QLatin1Char('\f'));
    // A form feed closes the last page too, so the split leaves an empty piece at the end:
    // "A\fB\f" gives "A", "B" and "", and dropping the last makes the count that of the pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}
} // namespace

// The windows are driven by callbacks: whenOpen() registers what to do with a window by name, then
// a click opens it. Registration has to come first, at each level, because the handling happens
// while the click is still in progress.
class TestInScadenza : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_session.stop(); }

    void buttonHasItsHint();
    void windowOffersTheSettingAndListsByDate();
    void presetDocumentAndClose();
    void listPrintsWithItsTitle();
    void lettersOnePagePerShooter_data();
    void lettersOnePagePerShooter();
    void noLettersFromAnEmptyList();

private:
    // Opens TfrmInScadenza with the screen's button, chooses there, and drives the list.
    void openList(const QString &option, const QString &days, const std::function<void(QWidget *)> &drive);

    ShooterScreen m_session{kMoment};
};

void TestInScadenza::init()
{
    // The program folder is started without the screen so that the settings and the cards are in
    // place before logInAndOpen() brings the screen up. The 45 days set here are the value the
    // window must offer and preselect.
    QVERIFY(m_session.startProgramOnly());
    QVERIFY(writeFileBytes(m_session.program().path(QStringLiteral("Velmora.ini")),
                           "[Poligono]\nNome=Tiro a Segno Velmora\nIndirizzo=Via del Tiro 5, 20121 Milano (MI)\n"
                           "Telefono=02 555 0101\n[Avvisi]\nGiorniPreavviso=45\n"));
    // The brackets in "Rossi [NOME]" and the braces in "Via {{x}} 3" look like template fields;
    // the letters must print them as they are. No card has a firearms licence date, which gives
    // noLettersFromAnEmptyList() its empty list.
    QVERIFY(m_session.appendCards({
        {{"Tiratore", "Rossi [NOME]"},
         {"Indirizzo", "Via {{x}} 3"},
         {"Cap", "20121"},
         {"Citta", "Milano"},
         {"Studio", "20/12/2026"},
         {"FineTes", "31/12/2027"}},
        {{"Tiratore", "Bianchi Ugo"}, {"Studio", "10/12/2026"}, {"FineTes", "16/12/2026"}},
        {{"Tiratore", "Lontano Pio"}, {"Studio", "25/01/2027"}, {"FineTes", "31/12/2027"}},
        {{"Tiratore", "Verdi Anna"}, {"Studio", "15/12/2026"}, {"FineTes", "31/12/2027"}},
    }));
    QVERIFY(m_session.logInAndOpen());
}

void TestInScadenza::openList(const QString &option, const QString &days, const std::function<void(QWidget *)> &drive)
{
    // A failed check inside a callback returns from the callback alone, and a window that does not
    // open runs no callback at all. The flag lets the last line notice a list that was not
    // reached.
    bool listOpened = false;
    whenOpen(QStringLiteral("TfrmInScadenza"), [&](QWidget *window) {
        auto *choice = control<QRadioButton>(window, option);
        auto *cboGiorni = control<QComboBox>(window, QStringLiteral("cboGiorni"));
        QVERIFY(choice && cboGiorni);
        // The click lands near the left edge, on the button's indicator: a radio button reacts on
        // its indicator and text, and the centre of a wide one can lie beyond them.
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
        QVERIFY(choice->isChecked());
        // findText() gives -1 for a period that is not offered, which clears the selection, so the
        // comparison below fails instead of going on with another period.
        cboGiorni->setCurrentIndex(cboGiorni->findText(days));
        QCOMPARE(cboGiorni->currentText(), days);
        whenOpen(QStringLiteral("TfrmElencoInScadenza"), [&](QWidget *list) {
            listOpened = true;
            drive(list);
        });
        click(window, QStringLiteral("btnVisualizza"));
    });
    m_session.click(QStringLiteral("cmdInScadenza"));
    QVERIFY(listOpened);
}

void TestInScadenza::buttonHasItsHint()
{
    QCOMPARE(hintOver(m_session.screen(), QStringLiteral("cmdInScadenza")),
             QStringLiteral("Visualizza i documenti in scadenza e stampa le lettere di promemoria."));
}

void TestInScadenza::windowOffersTheSettingAndListsByDate()
{
    // What the window shows is copied out and compared after it has closed, where a failed check
    // ends the test itself.
    QStringList offered;
    QString current;
    bool cardChosen = false;
    whenOpen(QStringLiteral("TfrmInScadenza"), [&](QWidget *window) {
        auto *cboGiorni = control<QComboBox>(window, QStringLiteral("cboGiorni"));
        QVERIFY(cboGiorni);
        for (int i = 0; i < cboGiorni->count(); ++i)
            offered << cboGiorni->itemText(i);
        current = cboGiorni->currentText();
        QVERIFY(control<QRadioButton>(window, QStringLiteral("optTessera"))->isChecked());
        auto *optCertificato = control<QRadioButton>(window, QStringLiteral("optCertificato"));
        QTest::mouseClick(optCertificato, Qt::LeftButton, {}, QPoint(8, optCertificato->height() / 2));
        whenOpen(QStringLiteral("TfrmElencoInScadenza"), [&](QWidget *list) {
            // The setting's 45 days: the certificates due from 31/10 to 29/01, earliest first.
            QCOMPARE(lineNames(list), (QStringList{"Bianchi Ugo", "Verdi Anna", "Rossi [NOME]", "Lontano Pio"}));
            auto *view = list->findChild<QListView *>(QStringLiteral("lstRecords"));
            // Row 2 of the list is "Rossi [NOME]", who is card 1 in the archive. Choosing a row
            // that differs from the card's position shows that the screen goes to the card and not
            // to the row number.
            const QRect row = view->visualRect(view->model()->index(2, 0));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
            QCoreApplication::processEvents();
            cardChosen = true;
        });
        click(window, QStringLiteral("btnVisualizza"));
    });
    m_session.click(QStringLiteral("cmdInScadenza"));
    // The usual periods are joined by the 45 days of the settings file, put in order between 30
    // and 60.
    QCOMPARE(offered, (QStringList{"7 giorni", "14 giorni", "30 giorni", "45 giorni", "60 giorni"}));
    QCOMPARE(current, QStringLiteral("45 giorni"));
    QVERIFY(cardChosen);
    QCOMPARE(m_session.position(), QStringLiteral("1"));
    QCOMPARE(m_session.text(QStringLiteral("txtTiratore")), QStringLiteral("Rossi [NOME]"));
}

void TestInScadenza::presetDocumentAndClose()
{
    bool preset = false;
    whenOpen(QStringLiteral("TfrmInScadenza"), [&](QWidget *window) {
        preset = control<QRadioButton>(window, QStringLiteral("optPorto"))->isChecked();
        click(window, QStringLiteral("btnChiudi"));
        // Chiudi shows no list: the next modal window would fail this.
        whenModalOpens([](QWidget *other) { QCOMPARE(other, nullptr); });
    });
    // Opened by a direct call instead of the button, since the button presets no licence: the
    // window it opens has optPorto unchecked and optTessera chosen.
    openInScadenza(m_session.screen(), desk::Document::Porto);
    QVERIFY(preset);
    QCoreApplication::processEvents();
}

void TestInScadenza::listPrintsWithItsTitle()
{
    const QString pdf = m_session.program().path(QStringLiteral("elenco.pdf"));
    // Seven days reach both ways from 15/12, from 08/12 to 22/12, so the certificate already
    // expired on 10/12 is listed and the one of 25/01 is not.
    openList(QStringLiteral("optCertificato"), QStringLiteral("7 giorni"), [&](QWidget *list) {
        QCOMPARE(lineNames(list), (QStringList{"Bianchi Ugo", "Verdi Anna", "Rossi [NOME]"}));
        Dialogs::queuePdfPrinter(pdf);
        click(list, QStringLiteral("btnStampa"));
    });
    QString text;
    VELMORA_READ_PDF(text, readPdfText(pdf));
    // The title's bold face draws "fi" as one ligature: the text is compared in its compatible form.
    text = text.normalized(QString::NormalizationForm_KC);
    QVERIFY2(text.contains(QLatin1String("Certificati medici in scadenza entro 7 giorni")), qPrintable(text));
    QVERIFY(text.indexOf(QLatin1String("Bianchi Ugo")) < text.indexOf(QLatin1String("Verdi Anna")));
    QVERIFY(text.indexOf(QLatin1String("Verdi Anna")) < text.indexOf(QLatin1String("Rossi [NOME]")));
}

void TestInScadenza::lettersOnePagePerShooter_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("print dialog") << "btnLettere";
    QTest::newRow("preview") << "btnAnteprimaLettere";
}

void TestInScadenza::lettersOnePagePerShooter()
{
    QFETCH(QString, button);
    const QString pdf = m_session.program().path(QStringLiteral("lettere.pdf"));
    const bool preview = button == QLatin1String("btnAnteprimaLettere");
    // The counter is emptied first, so the count read after the list closes belongs to this row
    // alone.
    Dialogs::takePreviewCount();
    openList(QStringLiteral("optCertificato"), QStringLiteral("14 giorni"), [&](QWidget *list) {
        if (preview)
            Dialogs::queuePreview(pdf);
        else
            Dialogs::queuePdfPrinter(pdf);
        click(list, button);
        // Printing the letters must leave the list open, whichever of the two buttons was used.
        QVERIFY(list->isVisible());
    });
    QCOMPARE(Dialogs::takePreviewCount(), preview ? 1 : 0);
    QVERIFY(Messages::takeShown().isEmpty());
    QString text;
    VELMORA_READ_PDF(text, readPdfText(pdf));
    const QStringList pages = pagesOf(text);
    QCOMPARE(pages.size(), 3);
    const QStringList names{"Bianchi Ugo", "Verdi Anna", "Rossi [NOME]"};
    // One page for each shooter, in the order of the list. The place before the date, "Milano", is
    // taken from the address in the settings, "Via del Tiro 5, 20121 Milano (MI)", without its
    // postal code and province.
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("Gentile ") + names.at(i) + u','), qPrintable(pages.at(i)));
        QVERIFY2(pages.at(i).contains(QLatin1String("Tiro a Segno Velmora")), qPrintable(pages.at(i)));
        QVERIFY2(pages.at(i).contains(QLatin1String("Milano, 15/12/2026")), qPrintable(pages.at(i)));
    }
    // The wording turns on the day: 10/12 is past on 15/12 and reads "è scaduto", while a
    // certificate ending on 15/12 itself still reads "scade".
    QVERIFY2(pages.at(0).contains(QStringLiteral("il Suo certificato medico è scaduto il 10/12/2026")),
             qPrintable(pages.at(0)));
    QVERIFY2(pages.at(1).contains(QStringLiteral("il Suo certificato medico scade il 15/12/2026")),
             qPrintable(pages.at(1)));
    QVERIFY2(pages.at(2).contains(QLatin1String("Via {{x}} 3")), qPrintable(pages.at(2)));
}

void TestInScadenza::noLettersFromAnEmptyList()
{
    const QString pdf = m_session.program().path(QStringLiteral("nessuna.pdf"));
    openList(QStringLiteral("optPorto"), QStringLiteral("60 giorni"), [&](QWidget *list) {
        QVERIFY(lineNames(list).isEmpty());
        // A printer is queued although none should be used: if the empty list were printed after
        // all, the file would appear and the job would be counted.
        Dialogs::queuePdfPrinter(pdf);
        click(list, QStringLiteral("btnLettere"));
    });
    const QList<ShownMessage> shown = Messages::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Plain);
    QCOMPARE(shown.first().text,
             QStringLiteral("Stampa delle lettere non applicabile: la lista non contiene nessuna voce."));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Dialogs::takePrintJobs(), 0);
}

QTEST_MAIN(TestInScadenza)
#include "tst_inscadenza.moc"
