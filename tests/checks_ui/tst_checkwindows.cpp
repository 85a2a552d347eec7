// The codice fiscale and partita IVA windows as the operator meets them: opened from a card
// screen's check button, typed into, checked; every verdict read from the message seam.
#include "CheckScreens.h"
#include "support/ShownMessages.h"

#include "checks/CodFisc.h"
#include "checks/PartitaIva.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// Drives the two check windows through real widgets: text is handed over or typed, Enter and the
// check button are used, and the outcome is read from the recorded messages, the focus and whether
// the window is still open. A further test starts from the card screens and looks at which window
// their button opens and with what text. Each test row gets its own program fixture, logged in by
// init and dropped by cleanup, and the message record is emptied before the row starts. The
// constants hold the expected messages word for word, line breaks included.
const QString kLengthCf =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kLengthIva = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kValidCf = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kWrongCf = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kWrongIva = QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è "
                                         "quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
                                         "rilasciato.");

// An empty office is allowed and leaves the sentence ending in "Comune di ."; the row for an
// office not in the table relies on this.
QString validIva(const QString &office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio "
                          "IVA del Comune di ") +
           office + QLatin1Char('.');
}

// Types as a user does: characters one by one, so the typing rules of the field apply.
void type(QLineEdit *field, const QString &text)
{
    // Setting the text in one go would pass by the field's handling of single keys. The line edit
    // takes the character from the event's text, so Key_unknown is enough for letters, blanks and
    // signs, while digits also get their real key code. An empty text sends nothing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown,
                            QString(c), {});
}
} // namespace

// Lets MessageKind be used as a column type in checkWindow_data.
Q_DECLARE_METATYPE(velmora::MessageKind)

class TestCheckWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row, not just once per test. The record is emptied after the login,
    // so that a message shown on the way in cannot be counted among those of the row.
    void init()
    {
        m_area = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
        Messages::takeShown();
    }
    // Also runs after a failed row, so the next one never meets the fixture of the last.
    void cleanup() { m_area.reset(); }

    // A row gives the text handed over before the window is shown, the text then typed, what the
    // field must hold before the check, the one message expected and whether the window stays
    // open. A verdict, good or bad, closes the window; only a wrong length keeps it open for
    // correction.
    void checkWindow_data()
    {
        QTest::addColumn<bool>("partitaIva");
        QTest::addColumn<QString>("handed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysOpen");

        // The blanks must be dropped as they are typed: if the two in front took up room, the
        // limit of 16 would cut off the last two characters of the code.
        QTest::newRow("cf valid in small letters, blanks around")
            << false << ""
            << "  mrtmtt25d09f205z "
            << "MRTMTT25D09F205Z" << MessageKind::Information << kValidCf << false;
        QTest::newRow("cf namesake") << false << "RSSMRA85T10A56NH"
                                     << ""
                                     << "RSSMRA85T10A56NH" << MessageKind::Information << kValidCf << false;
        QTest::newRow("cf last letter changed") << false << "MRTMTT25D09F205Y"
                                                << ""
                                                << "MRTMTT25D09F205Y" << MessageKind::Warning << kWrongCf << false;
        // The hyphen has to stay in the field. Were it dropped, 15 characters would remain and the
        // message would be about the length instead of a wrong code.
        QTest::newRow("cf with a hyphen") << false << ""
                                          << "RSSMRA85T10A5-2M"
                                          << "RSSMRA85T10A5-2M" << MessageKind::Warning << kWrongCf << false;
        QTest::newRow("cf with an accented letter")
            << false << QStringLiteral("RSSMRA85T10A5È2M") << "" << QStringLiteral("RSSMRA85T10A5È2M")
            << MessageKind::Warning << kWrongCf << false;
        QTest::newRow("cf 15 characters") << false << ""
                                          << "MRTMTT25D09F205"
                                          << "MRTMTT25D09F205" << MessageKind::Warning << kLengthCf << true;
        QTest::newRow("cf empty") << false << ""
                                  << ""
                                  << "" << MessageKind::Warning << kLengthCf << true;
        // The 17th character is refused by the field, so what gets checked is the valid code in
        // front of it.
        QTest::newRow("cf typing stops at 16") << false << ""
                                               << "MRTMTT25D09F205ZX"
                                               << "MRTMTT25D09F205Z" << MessageKind::Information << kValidCf << false;
        // A longer text handed over is not cut to a valid code: it is reported too long.
        QTest::newRow("cf handed 17 characters") << false << "MRTMTT25D09F205ZQ"
                                                 << ""
                                                 << "MRTMTT25D09F205ZQ" << MessageKind::Warning << kLengthCf << true;

        // Letters are dropped here, unlike in the other window: 13 keys leave the 11 digits of a
        // valid number.
        QTest::newRow("iva valid, letters not typed")
            << true << ""
            << "0764a3520b567"
            << "07643520567" << MessageKind::Information << validIva("Viterbo") << false;
        QTest::newRow("iva office 120") << true << "12345671205"
                                        << ""
                                        << "12345671205" << MessageKind::Information << validIva("Bologna 2") << false;
        QTest::newRow("iva check digit 0")
            << true << ""
            << "12340060370"
            << "12340060370" << MessageKind::Information << validIva("Bologna 1") << false;
        // The digits 110 name no office, yet the check digit is right (the sum is 3, so 7 is due).
        // The verdict rests on the check digit alone, and the office name stays empty.
        QTest::newRow("iva office not in the table")
            << true << "00000001107"
            << ""
            << "00000001107" << MessageKind::Information << validIva("") << false;
        QTest::newRow("iva last digit changed") << true << "07643520568"
                                                << ""
                                                << "07643520568" << MessageKind::Warning << kWrongIva << false;
        QTest::newRow("iva 10 digits") << true << ""
                                       << "0764352056"
                                       << "0764352056" << MessageKind::Warning << kLengthIva << true;
        QTest::newRow("iva empty") << true << ""
                                   << ""
                                   << "" << MessageKind::Warning << kLengthIva << true;
        // The first 11 digits form a valid number, so cutting the text to the field's limit would
        // wrongly report it as valid.
        QTest::newRow("iva handed 12 digits") << true << "076435205671"
                                              << ""
                                              << "076435205671" << MessageKind::Warning << kLengthIva << true;
    }

    void checkWindow()
    {
        QFETCH(bool, partitaIva);
        QFETCH(QString, handed);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(MessageKind, kind);
        QFETCH(QString, message);
        QFETCH(bool, staysOpen);

        // The window has the start menu as its parent but is owned here. It is destroyed on
        // leaving the method, before cleanup drops the fixture, so the parent no longer has it as
        // a child to delete.
        std::unique_ptr<CheckWindow> window;
        if (partitaIva)
            window = std::make_unique<TfrmPartitaIva>(ProgramFixture::startMenu());
        else
            window = std::make_unique<TfrmCodFisc>(ProgramFixture::startMenu());
        // Goes through the window, not the line edit: QLineEdit::setText would cut the text to
        // maxLength, and the rows with 17 characters and 12 digits need it whole.
        window->setFieldText(handed);
        window->show();
        window->activateWindow();
        // Activation is left to the window system and may come late; a row whose window never
        // becomes active stops here.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QLineEdit *field = window->field();
        QCOMPARE(field->objectName(), partitaIva ? QStringLiteral("txtPartitaIva") : QStringLiteral("txtCodFisc"));
        QCOMPARE(window->focusWidget(), field);
        type(field, typed);
        // Compared before the check, so a fault in typing or trimming is told apart from a wrong
        // verdict.
        QCOMPARE(field->text(), shown);

        // Enter leads to the check button, which then checks.
        QTest::keyClick(field, Qt::Key_Return);
        // Enter only moves the focus and must not check by itself; the click on the next line is
        // what brings up the message.
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("btnControlla"));
        QTest::mouseClick(screenControl<QPushButton>(window.get(), QStringLiteral("btnControlla")), Qt::LeftButton);
        QCOMPARE(Messages::takeShown(), said(kind, message));
        QCOMPARE(window->isVisible(), staysOpen);
        // Enter had moved the focus to the button, so the window itself must have put it back in
        // the field for the operator to correct the text.
        if (staysOpen) QCOMPARE(window->focusWidget(), field);
    }

    // Both captions begin with a blank, which is part of the expected text.
    void windowLooks_data()
    {
        QTest::addColumn<bool>("partitaIva");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("codice fiscale") << false << " Controllo codice fiscale"
                                        << "Immettere il codice fiscale e premere il pulsante di controllo." << 16;
        QTest::newRow("partita IVA") << true << " Controllo partita IVA"
                                     << "Immettere il numero di partita IVA e premere il pulsante di controllo." << 11;
    }

    void windowLooks()
    {
        QFETCH(bool, partitaIva);
        QFETCH(QString, caption);
        QFETCH(QString, instruction);
        QFETCH(int, maxLength);
        // Built without a parent, so the looks do not depend on a screen behind the window.
        std::unique_ptr<CheckWindow> window;
        if (partitaIva)
            window = std::make_unique<TfrmPartitaIva>();
        else
            window = std::make_unique<TfrmCodFisc>();
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(screenControl<QLabel>(window.get(), QStringLiteral("lblTitolo"))->text(), instruction);
        // Read before any text is handed over; this is the limit that applies to typing.
        QCOMPARE(window->field()->maxLength(), maxLength);
        // family() gives the name that was asked for, so this holds even where the font is not
        // installed.
        QCOMPARE(window->field()->font().family(), QStringLiteral("Courier New"));
        QVERIFY(window->field()->font().bold());
        QVERIFY(!screenControl<QLabel>(window.get(), QStringLiteral("imgLogo"))->pixmap().isNull());
        QCOMPARE(screenControl<QPushButton>(window.get(), QStringLiteral("btnChiudi"))->text(),
                 QStringLiteral("Chiudi"));
        QCOMPARE(screenControl<QPushButton>(window.get(), QStringLiteral("btnControlla"))->text(),
                 QStringLiteral("Controlla"));
        window->show();
        QTest::mouseClick(screenControl<QPushButton>(window.get(), QStringLiteral("btnChiudi")), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Closing with an empty field must not set off the length message.
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    }

    // Runs the same five texts on three screens, 15 rows in all. The register names its button
    // differently from the other two, so the button is part of the table.
    void cardScreenChoosesTheWindow_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("windowText");
        const struct
        {
            const char *tile, *screen, *button;
        } screens[] = {{"01", "TfrmTiratori", "btnCodFisc"},
                       {"02", "TfrmArmi", "btnCodFisc"},
                       {"03", "TfrmRegistro", "impCodFisc"}};
        for (const auto &s : screens) {
            auto row = [&](const char *what, const QString &text, const char *window, const QString &windowText) {
                QTest::addRow("%s, %s", s.screen, what)
                    << s.tile << s.screen << s.button << text << window << windowText;
            };
            row("digits", QStringLiteral("07643520567"), "TfrmPartitaIva", QStringLiteral("07643520567"));
            // Ten digits are too few for a partita IVA but still choose its window, where the
            // length is then reported. The blanks around them count neither in the choice nor in
            // the text handed over.
            row("digits with blanks around", QStringLiteral(" 0764352056 "), "TfrmPartitaIva",
                QStringLiteral("0764352056"));
            row("tax code", QStringLiteral("MRTMTT25D09F205Z"), "TfrmCodFisc", QStringLiteral("MRTMTT25D09F205Z"));
            row("empty", QString(), "TfrmCodFisc", QString());
            // Eleven characters, the length of a partita IVA, but a single letter is enough to
            // choose the other window.
            row("digits and a letter", QStringLiteral("0764352056X"), "TfrmCodFisc", QStringLiteral("0764352056X"));
        }
    }

    void cardScreenChoosesTheWindow()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, fieldText);
        QFETCH(QString, window);
        QFETCH(QString, windowText);

        QWidget *card = openScreen(tile, screen);
        QVERIFY(card);
        auto *txtCodFisc = control<QLineEdit>(card, QStringLiteral("txtCodFisc"));
        txtCodFisc->setText(fieldText);

        QString opened, openedText, openedOwner;
        // Has to be set up before the click, since the window is looked at while it is open. If no
        // window comes, the strings stay empty and the comparisons below fail. The lambda writes
        // to locals by reference, so it must not run after this method has returned.
        whenModalOpens([&](QWidget *modal) {
            if (!modal) return;
            opened = modal->objectName();
            openedOwner = modal->parentWidget() ? modal->parentWidget()->objectName() : QString();
            if (auto *check = qobject_cast<CheckWindow *>(modal)) openedText = check->field()->text();
        });
        click(card, button);
        QCOMPARE(opened, window);
        // The window must belong to the card screen it was opened from, not to the start menu.
        QCOMPARE(openedOwner, screen);
        QCOMPARE(openedText, windowText);
        // Trimming applies only to the copy handed to the window; the text on the card keeps its
        // blanks.
        QCOMPARE(txtCodFisc->text(), fieldText);
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    }

private:
    // Made anew by init for each row; the screens the tests open depend on it.
    std::unique_ptr<ProgramFixture> m_area;
};

// Widgets need a full application object, which this macro creates before the tests run.
QTEST_MAIN(TestCheckWindows)
#include "tst_checkwindows.moc"
