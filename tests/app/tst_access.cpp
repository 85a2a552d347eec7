/*
 * Drives the login and password change windows with simulated keys and clicks, then checks what
 * the operator sees (texts, focus, enabled buttons, messages) and the bytes left in the password
 * store. Every test, and every data row, runs on a new program and folder made by init() and
 * dropped by cleanup(), so nothing carries over. A test of the change window opens it, fills it
 * and confirms, in that order. Messages are collected for the test, and taking them empties the
 * collection, so one message has to be taken before the next is expected.
 */
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include "app/Crypt.h"
#include "app/PasswordStore.h"
#include "kit/Messages.h"
#include "kit/Routing.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using velmora::MessageKind;
using velmora::Messages;
using velmora::PasswordStore;
using velmora::ShownMessage;
using velmora::test::DiskFullAfter;
using velmora::test::ProgramFixture;

namespace {
const QString kLogin = QStringLiteral("TfrmPassword");
const QString kChange = QStringLiteral("TfrmCambiaPassword");
const QString kStart = QStringLiteral("TfrmAvvio");
// The messages are written out here in full and compared whole, accents included, so a change of
// wording in the program fails these tests until the text here follows it.
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
// For a store whose value is there but cannot be decoded. A missing store, or one without a value,
// gives kNoPasswordStore instead.
const QString kReadFailure = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                            "della password. Si consiglia di reinstallare il software.");
const QString kWrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNoPasswordStore =
    QStringLiteral("Attenzione: il file della password manca o non è leggibile. Rivolgersi "
                   "a chi ha installato il programma.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
// Expected in two cases: the new password cannot be written, or the stored one cannot be decoded
// to check the old password against it.
const QString kChangeFailure = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                              "modifica della password. Si consiglia di reinstallare il software.");

// Looked up anew at each call, so a test that starts the program a second time does not go on with
// a field found before.
QLineEdit *field(const QString &screen, const QString &name)
{
    return velmora::test::control<QLineEdit>(ProgramFixture::screen(screen), name);
}

QPushButton *button(const QString &screen, const QString &name)
{
    return velmora::test::control<QPushButton>(ProgramFixture::screen(screen), name);
}

// The only message shown since the last call, as a plain box.
QString onlyPlainMessage()
{
    const QList<ShownMessage> shown = Messages::takeShown();
    // No message, several, or one of another kind give a text such as "<2 messages>", which equals
    // none of the expected ones: the caller's comparison fails and its output shows the count. A
    // single message that is not plain reads "<1 messages>".
    if (shown.size() != 1 || shown.first().kind != MessageKind::Plain)
        return QStringLiteral("<%1 messages>").arg(shown.size());
    return shown.first().text;
}

} // namespace

class AccessTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        // When this check fails, Qt Test skips the test function and goes on with the next one.
        QVERIFY(m_program->screen(kLogin));
    }
    // The reset has to happen here and not through the assignment in init(): that would build the
    // new fixture first and destroy the old one afterwards, whose destructor would stop the
    // program just started and switch the test modes off.
    void cleanup() { m_program.reset(); }

    void loginIsTheOnlyWindowAtStart()
    {
        QWidget *login = ProgramFixture::screen(kLogin);
        QVERIFY(login->isVisible());
        // The other two screens exist from the start and are merely hidden, so the test asks for
        // their visibility, not for their absence.
        QVERIFY(!ProgramFixture::screen(kStart)->isVisible());
        QVERIFY(!ProgramFixture::screen(kChange)->isVisible());
        QCOMPARE(login->windowTitle(), QStringLiteral(" Velmora - Accesso"));
        QCOMPARE(login->size(), QSize(388, 405));
        // Equal smallest and largest sizes mean the window cannot be resized.
        QCOMPARE(login->minimumSize(), login->maximumSize());
        QVERIFY(!(login->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!button(kLogin, QStringLiteral("cmdOK"))->isEnabled());
        // The window's own focusWidget() is asked, which answers even when the window is not the
        // active one on the desktop.
        QCOMPARE(login->focusWidget(), field(kLogin, QStringLiteral("txtPassword")));
        QLineEdit *password = field(kLogin, QStringLiteral("txtPassword"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->maxLength(), 255);
        QVERIFY(login->findChild<QWidget *>(QStringLiteral("effPassword")));
    }

    // Blanks alone do not count as a password, but blanks around a letter do no harm.
    void okFollowsTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("one letter") << QStringLiteral("a") << true;
        QTest::newRow("letter among blanks") << QStringLiteral("  a ") << true;
    }
    void okFollowsTheTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QLineEdit *password = field(kLogin, QStringLiteral("txtPassword"));
        // Typing a letter and deleting it makes the text change even in the row that types
        // nothing. That row then checks that OK is switched off again, not just that it starts
        // that way.
        QTest::keyClicks(password, QStringLiteral("x"));
        QTest::keyClick(password, Qt::Key_Backspace);
        QTest::keyClicks(password, typed);
        QCOMPARE(button(kLogin, QStringLiteral("cmdOK"))->isEnabled(), enabled);
    }

    void wrongPasswordIsRefused()
    {
        // One letter away from the stored "SEGRETO".
        QVERIFY(!ProgramFixture::logIn(QStringLiteral("SEGRETA")));
        QCOMPARE(onlyPlainMessage(), kWrongPassword);
        QLineEdit *password = field(kLogin, QStringLiteral("txtPassword"));
        // The refused text is cleared, which disables OK again, and the focus is back in the
        // field, so the operator can retype at once.
        QVERIFY(password->text().isEmpty());
        QVERIFY(!button(kLogin, QStringLiteral("cmdOK"))->isEnabled());
        QCOMPARE(ProgramFixture::screen(kLogin)->focusWidget(), password);
        QVERIFY(ProgramFixture::screen(kLogin)->isVisible());
    }

    // Case and surrounding blanks do not matter at login: "  SeGrEtO   " counts as "SEGRETO".
    void rightPasswordOpensTheStartMenu_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as stored") << QStringLiteral("SEGRETO");
        QTest::newRow("lower case") << QStringLiteral("segreto");
        QTest::newRow("mixed case among blanks") << QStringLiteral("  SeGrEtO   ");
    }
    void rightPasswordOpensTheStartMenu()
    {
        QFETCH(QString, typed);
        QVERIFY(ProgramFixture::logIn(typed));
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(!ProgramFixture::screen(kLogin)->isVisible());
        // The field is emptied after a successful login too, so the password does not stay behind
        // in the hidden window.
        QVERIFY(field(kLogin, QStringLiteral("txtPassword"))->text().isEmpty());
    }

    void enterInThePasswordActsLikeOk()
    {
        QLineEdit *password = field(kLogin, QStringLiteral("txtPassword"));
        // With blanks alone OK is disabled, and Enter must respect that: no message and no login
        // attempt.
        QTest::keyClicks(password, QStringLiteral("   "));
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(ProgramFixture::screen(kLogin)->isVisible());

        // The test does not clear the blanks typed before; in front of the word they would not
        // count.
        QTest::keyClicks(password, QStringLiteral("segreto"));
        // This is the keypad's Enter, while the first attempt used Return: both keys have to work.
        QTest::keyClick(password, Qt::Key_Enter);
        QVERIFY(ProgramFixture::screen(kStart)->isVisible());
        QVERIFY(!ProgramFixture::screen(kLogin)->isVisible());
    }

    // An empty store in a row stands for no file at all. The blank file therefore holds one line
    // end, as otherwise it could not be told from a missing one.
    void storeWithoutPasswordAcceptsNothing_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("typed");
        QTest::newRow("no file, a password") << QByteArray() << QStringLiteral("SEGRETO");
        QTest::newRow("no file, one letter") << QByteArray() << QStringLiteral("a");
        QTest::newRow("no key") << QByteArray("[Accesso]\r\nAltro=1\r\n") << QStringLiteral("SEGRETO");
        QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore=\r\n") << QStringLiteral("x");
        QTest::newRow("blank file") << QByteArray("\r\n") << QStringLiteral("SEGRETO");
    }
    void storeWithoutPasswordAcceptsNothing()
    {
        QFETCH(QByteArray, store);
        QFETCH(QString, typed);
        // The store goes while the program is already running, so the expected message also shows
        // that the login reads the file at that moment and does not rely on what was there at the
        // start.
        QFile::remove(m_program->storePath());
        if (!store.isEmpty()) m_program->writeStore(store);
        QVERIFY(!ProgramFixture::logIn(typed));
        QCOMPARE(onlyPlainMessage(), kNoPasswordStore);
        QVERIFY(field(kLogin, QStringLiteral("txtPassword"))->text().isEmpty());
    }

    // A store that cannot be read at all is a missing store for the operator, not a wrong password.
    void storeThatIsNoFileAcceptsNothing()
    {
        QVERIFY(QFile::remove(m_program->storePath()));
        // A folder under the store's name: the path exists, but it cannot be opened as a file.
        QVERIFY(QDir().mkpath(m_program->storePath()));
        QVERIFY(!ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        QCOMPARE(onlyPlainMessage(), kNoPasswordStore);
        QVERIFY(ProgramFixture::screen(kLogin)->isVisible());
        // rmdir succeeds on an empty folder only, so this also checks that the login left nothing
        // inside.
        QVERIFY(QDir().rmdir(m_program->storePath()));
    }

    void changeWithoutStoreSaysSo()
    {
        QVERIFY(QFile::remove(m_program->storePath()));
        openChangeWindow();
        typeChange(QStringLiteral("segreto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kNoPasswordStore);
        // The change replaces a password in an existing store; it must not create a store where
        // there is none.
        QVERIFY(!QFile::exists(m_program->storePath()));
        QVERIFY(ProgramFixture::screen(kChange)->isVisible());
    }

    // U+0100 to U+0120 are kept in the store's 8-bit form as bytes of 32 or less. None of them
    // opens the program: alone, after the right password, with a store or without one.
    void charactersKeptAsLowBytesOpenNothing_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<QString>("typed");
        // 33 characters with three rows each. The low byte runs from 0 for U+0100 to 32, a blank,
        // for U+0120.
        for (char16_t c = 0x100; c <= 0x120; ++c) {
            const QString character(QChar{c});
            QTest::addRow("U+%04X alone", unsigned(c)) << true << character;
            // If blanks were trimmed after the text was cut to 8 bits, the 32 left of U+0120 would
            // vanish and the right password would remain. This row catches that.
            QTest::addRow("U+%04X after the password", unsigned(c)) << true << QStringLiteral("SEGRETO") + character;
            QTest::addRow("U+%04X without a store", unsigned(c)) << false << character;
        }
    }
    void charactersKeptAsLowBytesOpenNothing()
    {
        QFETCH(bool, store);
        QFETCH(QString, typed);
        if (!store) QVERIFY(QFile::remove(m_program->storePath()));
        QLineEdit *txtPassword = field(kLogin, QStringLiteral("txtPassword"));
        typeAnyText(txtPassword, typed);
        // Makes sure the character really reached the field; otherwise the refusal would prove
        // nothing about it.
        QCOMPARE(txtPassword->text(), typed);
        QPushButton *ok = button(kLogin, QStringLiteral("cmdOK"));
        // As typed, these characters are not blanks, so OK is enabled and the refusal has to come
        // from the password check itself.
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(onlyPlainMessage(), store ? kWrongPassword : kNoPasswordStore);
        QVERIFY(ProgramFixture::screen(kLogin)->isVisible());
        QVERIFY(!ProgramFixture::screen(kStart)->isVisible());
    }

    void oddLastDigitIsIgnored()
    {
        // A single digit added to a value the program itself would produce must not alter the
        // password read from it.
        m_program->writeStore("[Accesso]\r\nValore=" + velmora::ScramblePassword(QStringLiteral("SEGRETO")).toLatin1() +
                              "7\r\n");
        QVERIFY(ProgramFixture::logIn(QStringLiteral("segreto")));
    }

    void unreadableValueGivesTheReadingError()
    {
        // The store has its section and its key, so it counts as neither missing nor empty, and
        // the typed password is not called wrong: the fault lies in the value.
        m_program->writeStore("[Accesso]\r\nValore=0FZZ\r\n");
        QVERIFY(!ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        QCOMPARE(onlyPlainMessage(), kReadFailure);
        QVERIFY(ProgramFixture::screen(kLogin)->isVisible());
    }

    void esciEndsTheProgram()
    {
        QTest::mouseClick(button(kLogin, QStringLiteral("cmdEsci")), Qt::LeftButton);
        // In test mode a request to end the program is counted and not carried out, so the test
        // process lives on. Exactly one is expected for one click.
        QCOMPARE(velmora::Routing::takeEndRequests(), 1);
    }

    void changeWindowOpensEmpty()
    {
        openChangeWindow();
        // Taken once and used again after the window has been closed and reopened: the test relies
        // on the screen being hidden and shown, not built anew.
        QWidget *change = ProgramFixture::screen(kChange);
        QCOMPARE(change->windowTitle(), QStringLiteral(" Cambia password"));
        QCOMPARE(change->size(), QSize(411, 418));
        QVERIFY(!(change->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!ProgramFixture::screen(kLogin)->isVisible());
        QVERIFY(!button(kChange, QStringLiteral("cmdOK"))->isEnabled());
        for (const char *name : {"PasswordOld", "PasswordNew", "Conferma"})
            QVERIFY(change->findChild<QWidget *>(QStringLiteral("eff") + QLatin1String(name)));

        // Typed text does not survive closing and opening again.
        QTest::keyClicks(field(kChange, QStringLiteral("txtPasswordNew")), QStringLiteral("abc"));
        // Leaves by the window's exit button with text still in a field, so that the reopening
        // below has something to clear.
        QTest::mouseClick(button(kChange, QStringLiteral("cmdEsci")), Qt::LeftButton);
        openChangeWindow();
        for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
            QVERIFY(field(kChange, QLatin1String(name))->text().isEmpty());
        QCOMPARE(change->focusWidget(), field(kChange, QStringLiteral("txtPasswordOld")));
    }

    void changeOkNeedsAllThreeFields_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("enabled");
        // The new password and its confirmation differ here and OK is enabled all the same: the
        // button asks only that the three fields are not blank, and the comparison waits for the
        // click.
        QTest::newRow("all three") << "a"
                                   << "b"
                                   << "c" << true;
        QTest::newRow("no old") << ""
                                << "b"
                                << "c" << false;
        QTest::newRow("blank new") << "a"
                                   << "  "
                                   << "c" << false;
        QTest::newRow("no confirmation") << "a"
                                         << "b"
                                         << "" << false;
    }
    void changeOkNeedsAllThreeFields()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(bool, enabled);
        openChangeWindow();
        typeChange(old, fresh, confirmation);
        QCOMPARE(button(kChange, QStringLiteral("cmdOK"))->isEnabled(), enabled);
    }

    void enterGoesRoundTheFieldsWithoutConfirming()
    {
        openChangeWindow();
        // Values that would pass as a valid change. If Enter confirmed, a message would appear and
        // the store would differ, and the checks after the loop would show it.
        typeChange(QStringLiteral("segreto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        QWidget *change = ProgramFixture::screen(kChange);
        const QByteArray before = m_program->storeContents();
        const QStringList order{QStringLiteral("txtPasswordOld"), QStringLiteral("txtPasswordNew"),
                                QStringLiteral("txtConferma")};
        for (int i = 0; i < 3; ++i) {
            QLineEdit *from = field(kChange, order.at(i));
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            // The index wraps round at the end: from txtConferma, i = 2, it gives (2 + 1) % 3 = 0,
            // the old password again.
            QCOMPARE(change->focusWidget(), field(kChange, order.at((i + 1) % 3)));
        }
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(m_program->storeContents(), before);
        QVERIFY(change->isVisible());
    }

    void wrongOldPasswordIsRefused()
    {
        openChangeWindow();
        typeChange(QStringLiteral("SEGRETA"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        const QByteArray before = m_program->storeContents();
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kWrongOld);
        QVERIFY(field(kChange, QStringLiteral("txtPasswordOld"))->text().isEmpty());
        // Only the wrong entry is cleared. The new password stays, so the operator has to retype
        // just the old one.
        QCOMPARE(field(kChange, QStringLiteral("txtPasswordNew"))->text(), QStringLiteral("nuova"));
        QCOMPARE(ProgramFixture::screen(kChange)->focusWidget(), field(kChange, QStringLiteral("txtPasswordOld")));
        QCOMPARE(m_program->storeContents(), before);
    }

    void mistypedConfirmationIsRefused_data()
    {
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("different") << "nuova"
                                   << "nueva";
        // The confirmation has to match letter for letter, although case does not matter when
        // logging in.
        QTest::newRow("case differs") << "nuova"
                                      << "NUOVA";
    }
    void mistypedConfirmationIsRefused()
    {
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        openChangeWindow();
        typeChange(QStringLiteral("segreto"), fresh, confirmation);
        const QByteArray before = m_program->storeContents();
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kNotConfirmed);
        // The reverse of a wrong old password: both new entries go, since either may be the
        // mistyped one, and the accepted old password stays.
        QVERIFY(field(kChange, QStringLiteral("txtPasswordNew"))->text().isEmpty());
        QVERIFY(field(kChange, QStringLiteral("txtConferma"))->text().isEmpty());
        QCOMPARE(field(kChange, QStringLiteral("txtPasswordOld"))->text(), QStringLiteral("segreto"));
        QCOMPARE(ProgramFixture::screen(kChange)->focusWidget(), field(kChange, QStringLiteral("txtPasswordNew")));
        QCOMPARE(m_program->storeContents(), before);
    }

    void successfulChangeReplacesThePassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nextLogin");
        // The blanks around the new word are not part of the password and its case is free, so
        // "NUOVA1" opens the program. The second row shows that a single character is enough.
        QTest::newRow("word among blanks") << QStringLiteral("  Nuova1  ") << QStringLiteral("NUOVA1");
        QTest::newRow("one character") << QStringLiteral("k") << QStringLiteral("k");
    }
    void successfulChangeReplacesThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, nextLogin);
        // A comment line before the section and another section after it surround the value, to
        // show that the change touches nothing else in the file.
        m_program->writeStore("; installazione\r\n[Accesso]\r\nValore=" +
                              velmora::ScramblePassword(QStringLiteral("SEGRETO")).toLatin1() +
                              "\r\n\r\n[Altro]\r\nChiave=1\r\n");
        // Text left in the login window, which has to be gone when the change returns there.
        QTest::keyClicks(field(kLogin, QStringLiteral("txtPassword")), QStringLiteral("resto"));
        openChangeWindow();
        // The old password follows the login's rule as well: lower case and surrounding blanks are
        // accepted.
        typeChange(QStringLiteral(" segreto "), typed, typed);
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kChanged);

        QVERIFY(!ProgramFixture::screen(kChange)->isVisible());
        QWidget *login = ProgramFixture::screen(kLogin);
        QVERIFY(login->isVisible());
        QVERIFY(field(kLogin, QStringLiteral("txtPassword"))->text().isEmpty());
        QCOMPARE(login->focusWidget(), field(kLogin, QStringLiteral("txtPassword")));
        const QByteArray store = m_program->storeContents();
        // The bytes before the key's line and those after the value must be unchanged; what lies
        // between is left open, as the stored form of the new password is not the concern here.
        QVERIFY(store.startsWith("; installazione\r\n[Accesso]\r\n"));
        QVERIFY(store.endsWith("\r\n\r\n[Altro]\r\nChiave=1\r\n"));

        // The refused login comes first, because a successful one closes the login window.
        QVERIFY(!ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        QCOMPARE(onlyPlainMessage(), kWrongPassword);
        QVERIFY(ProgramFixture::logIn(nextLogin));
    }

    // The store keeps 8 bits of each character; a password with a euro sign, accepted by the
    // change, must open the program afterwards.
    void passwordWithAEuroSignCanBeUsed()
    {
        // The euro sign is U+20AC; its low byte, AC or 172, lies above the range refused for new
        // passwords.
        const QString fresh = QStringLiteral("prezzo€");
        openChangeWindow();
        QTest::keyClicks(field(kChange, QStringLiteral("txtPasswordOld")), QStringLiteral("segreto"));
        typeAnyText(field(kChange, QStringLiteral("txtPasswordNew")), fresh);
        typeAnyText(field(kChange, QStringLiteral("txtConferma")), fresh);
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kChanged);

        QLineEdit *txtPassword = field(kLogin, QStringLiteral("txtPassword"));
        // The letters are typed in upper case, so ignoring case has to work beside a character
        // from outside ASCII as well.
        typeAnyText(txtPassword, QStringLiteral("PREZZO€"));
        QTest::mouseClick(button(kLogin, QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(ProgramFixture::screen(QStringLiteral("TfrmAvvio"))->isVisible());
    }

    // A character stored as a byte below 32 could never be typed back: such a new password is
    // refused before anything is written.
    void untypeableNewPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("fresh");
        // The low bytes are 0 for U+0100, 13 for U+010D (c with caron) and 31 for U+011F. The rows
        // place them alone, inside a word and at its end, since a check of one end alone, or a
        // trim, would miss some.
        QTest::newRow("U+0100") << QStringLiteral("Ā");
        QTest::newRow("c with caron inside") << QStringLiteral("nučova");
        QTest::newRow("U+011F at the end") << QStringLiteral("nuovağ");
    }
    void untypeableNewPasswordIsRefused()
    {
        QFETCH(QString, fresh);
        openChangeWindow();
        QTest::keyClicks(field(kChange, QStringLiteral("txtPasswordOld")), QStringLiteral("segreto"));
        typeAnyText(field(kChange, QStringLiteral("txtPasswordNew")), fresh);
        typeAnyText(field(kChange, QStringLiteral("txtConferma")), fresh);
        const QByteArray before = m_program->storeContents();
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi."));
        // The old password was right and the confirmation matched, so the characters are the one
        // reason for the refusal, and the store must still be byte for byte the same.
        QCOMPARE(m_program->storeContents(), before);
        QVERIFY(ProgramFixture::screen(kChange)->isVisible());
        QVERIFY(field(kChange, QStringLiteral("txtPasswordNew"))->text().isEmpty());
        QCOMPARE(ProgramFixture::screen(kChange)->focusWidget(), field(kChange, QStringLiteral("txtPasswordNew")));
    }

    // Stores written with mixed or other line ends: the change must take effect, once, and keep
    // the rest of the file.
    void changeOnStoresWithOtherLineEnds_data()
    {
        // Built by the program's own function, so the rows differ in nothing but their line ends
        // and the order of the sections.
        const QByteArray value = velmora::ScramblePassword(QStringLiteral("SEGRETO")).toLatin1();
        QTest::addColumn<QByteArray>("store");
        QTest::newRow("LF then CR LF") << "; nota\n[Accesso]\r\nValore=" + value + "\r\n[Altro]\nChiave=1\n";
        QTest::newRow("CR LF then LF") << "[Altro]\r\nChiave=1\r\n[Accesso]\nValore=" + value + "\n";
        QTest::newRow("lone CR") << "[Accesso]\rValore=" + value + "\r[Altro]\rChiave=1\r";
        QTest::newRow("LF only") << "[Accesso]\nValore=" + value + "\n[Altro]\nChiave=1\n";
    }
    void changeOnStoresWithOtherLineEnds()
    {
        QFETCH(QByteArray, store);
        m_program->writeStore(store);
        // Logs in first, to prove that the store can be read as it is before the change is tried
        // on it.
        QVERIFY(ProgramFixture::logIn(QStringLiteral("segreto")));
        // The login has left the start menu on view. Starting again on the same folder brings back
        // the login window, from which the change is opened.
        m_program->start();
        openChangeWindow();
        typeChange(QStringLiteral("segreto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kChanged);
        const QByteArray written = m_program->storeContents();
        // One section and one key: a change that failed to recognise the line ends might add a
        // second pair and leave the old value in force.
        QCOMPARE(written.count("[Accesso]"), 1);
        QCOMPARE(written.count("Valore="), 1);
        // The other section must survive, but its line ends are not compared, so the test does not
        // say whether they are kept.
        QVERIFY(written.contains("[Altro]"));
        QVERIFY(written.contains("Chiave=1"));
        QVERIFY(!ProgramFixture::logIn(QStringLiteral("segreto")));
        QCOMPARE(onlyPlainMessage(), kWrongPassword);
        QVERIFY(ProgramFixture::logIn(QStringLiteral("nuova")));
    }

    void chiudiChangesNothing()
    {
        QTest::keyClicks(field(kLogin, QStringLiteral("txtPassword")), QStringLiteral("resto"));
        openChangeWindow();
        typeChange(QStringLiteral("segreto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        const QByteArray before = m_program->storeContents();
        // Everything is filled in and OK would succeed, so leaving by this button is what keeps
        // the password from changing.
        QTest::mouseClick(button(kChange, QStringLiteral("cmdEsci")), Qt::LeftButton);
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(m_program->storeContents(), before);
        QVERIFY(!ProgramFixture::screen(kChange)->isVisible());
        QVERIFY(ProgramFixture::screen(kLogin)->isVisible());
        // Coming back without a change clears the login field just as a successful change does.
        QVERIFY(field(kLogin, QStringLiteral("txtPassword"))->text().isEmpty());
        QVERIFY(ProgramFixture::logIn(QStringLiteral("segreto")));
    }

    void unwritableStoreKeepsTheOldPassword()
    {
        openChangeWindow();
        typeChange(QStringLiteral("segreto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        const QByteArray before = m_program->storeContents();
        // The store and the shooter archive the running program holds its presence in: no
        // temporary file of the failed change may stay beside them.
        const QStringList filesBefore = QDir(m_program->folder()).entryList(QDir::Files);
        // Pins the list before the failure as well, so a stray file already there cannot hide in
        // both lists. QDir sorts by name, which fixes the order.
        QCOMPARE(filesBefore, (QStringList{QStringLiteral("Archivio_Tiratori.pro"), QStringLiteral("unins000.dll")}));
        {
            // Lives in a block of its own so that the simulated full disk ends before the checks
            // and the later login. The 0 lets nothing at all be written.
            DiskFullAfter noWrites(0);
            clickChangeOk();
        }
        QCOMPARE(onlyPlainMessage(), kChangeFailure);
        QVERIFY(ProgramFixture::screen(kChange)->isVisible());
        QCOMPARE(m_program->storeContents(), before);
        QCOMPARE(QDir(m_program->folder()).entryList(QDir::Files), filesBefore);

        // The failed change leaves its window open, so it has to be closed to get back to the
        // login, where the old password must still work.
        QTest::mouseClick(button(kChange, QStringLiteral("cmdEsci")), Qt::LeftButton);
        QVERIFY(ProgramFixture::logIn(QStringLiteral("segreto")));
    }

    void unreadableStoreFailsTheChange()
    {
        // With an unreadable value the old password can be called neither right nor wrong, so the
        // change fails as a whole and does not report a wrong old password. The store is not
        // repaired or overwritten either.
        m_program->writeStore("[Accesso]\r\nValore=XY\r\n");
        openChangeWindow();
        typeChange(QStringLiteral("segreto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        clickChangeOk();
        QCOMPARE(onlyPlainMessage(), kChangeFailure);
        QCOMPARE(m_program->storeContents(), QByteArray("[Accesso]\r\nValore=XY\r\n"));
        QVERIFY(ProgramFixture::screen(kChange)->isVisible());
    }

private:
    // Needs the login window on view. A failed QVERIFY in a helper leaves the helper alone: the
    // test is marked as failed but runs on with its next line.
    static void openChangeWindow()
    {
        QTest::mouseClick(button(kLogin, QStringLiteral("btnCambiaPassword")), Qt::LeftButton);
        QVERIFY(ProgramFixture::screen(kChange)->isVisible());
    }

    // Adds to what the fields hold, so it expects them empty, as they are after
    // openChangeWindow(). For ASCII texts only; others go through typeAnyText().
    static void typeChange(const QString &old, const QString &fresh, const QString &confirmation)
    {
        QTest::keyClicks(field(kChange, QStringLiteral("txtPasswordOld")), old);
        QTest::keyClicks(field(kChange, QStringLiteral("txtPasswordNew")), fresh);
        QTest::keyClicks(field(kChange, QStringLiteral("txtConferma")), confirmation);
    }

    // keyClicks cannot type characters beyond ASCII.
    static void typeAnyText(QLineEdit *edit, const QString &text)
    {
        // One key event for each UTF-16 unit, carrying the character as its text while the key
        // itself stays unknown. A character beyond U+FFFF would arrive as two events.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
    }

    static void clickChangeOk()
    {
        // A click on a disabled button does nothing, and the test would then fail further on over
        // a missing message. Checking here names the real cause.
        QPushButton *ok = button(kChange, QStringLiteral("cmdOK"));
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // Owns the running program with its folder; empty between cleanup() and the next init().
    std::unique_ptr<ProgramFixture> m_program;
};

// The test class is declared in this source alone, so the program that runs the tests gets it as a
// plain QObject, which it owns and hands to Qt Test.
std::unique_ptr<QObject> makeAccessTest()
{
    return std::make_unique<AccessTest>();
}

#include "tst_access.moc"
