/*
 * Drives the yearly visit register through its widgets: keys, clicks and field texts go in, and
 * the results are checked in the fields, the focus, the shown messages and the raw bytes of the
 * yearly .vis files. A test may first write records with m_program->append, then calls
 * openRegister, which sets the m_screen that field, position and save work on. Cards are read back
 * as fixed-size records, so the byte offsets depend on the record layout. Shown messages are
 * shared state that takeShown collects, so the order of discarding, acting and comparing matters.
 */
#include "support/CardScreens.h"
#include "support/MessageTexts.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Messages.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "records/RecordLayout.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// Bytes per card in a yearly file. Counting from 0, card n starts at n * 2196, so the name at
// offset 80 of the second card is at 2276. The texts checked here are a length byte followed by
// the characters; the paid mark takes the last three bytes, 2193 to 2195.
constexpr int kRecordSize = 2196;
// The prepared card shows this moment as 05/03/2026 and 10:07, and its year ends the proposed card
// numbers, so changing it means changing those expectations too.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 7));
// Joined to a first line that quotes the wrong date. The whole text is compared, so the \n\r
// pairs, in that order, are part of what is expected.
const QString kDateLine2 =
    QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
// Shared by the two half-filled cases: an exit time without a date and an exit date without a
// time.
const QString kExitLine2 = QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario o compilare o "
                                          "lasciare in bianco entrambi i campi di testo.");
} // namespace

// A slot ending in _data fills a table, and the slot of the same name without the suffix runs once
// per row. Column names and types are matched with QFETCH at run time, so both sides must change
// together. QVERIFY and QCOMPARE leave just the function they stand in, which is why the helpers
// return a value for the slot to check.
class TestRegistro : public QObject
{
    Q_OBJECT

private:
    // Lives for one test function or one data row: init creates it and cleanup destroys it.
    std::unique_ptr<ProgramFixture> m_program;
    // Not owned. It is null before the first openRegister and cleanup does not clear it, so a test
    // must open a register before it uses field, position or save.
    QWidget *m_screen = nullptr;

    // Searches again at each call, so it follows m_screen when another register is opened. Callers
    // use the result without a null check, so the name has to exist on the screen.
    QLineEdit *field(const QString &name) const { return control<QLineEdit>(m_screen, name); }
    // Place of the stored card on screen, counted from 1; an empty text means that the card shown
    // is not tied to a stored record.
    QString position() const { return control<QLabel>(m_screen, QStringLiteral("lblPosizione"))->text(); }
    void save() { click(m_screen, QStringLiteral("cmdSalva")); }

    // From the start menu through the year menu to the register of `year`.
    bool openRegister(const QString &year)
    {
        // The qualifier is needed: the plain name would find this member function and call it
        // again without end.
        m_screen = test::openRegister(year);
        return m_screen != nullptr;
    }

    // Presses a key in `edit` and, in the date picker it opens, chooses `date` and presses
    // `button`; false when no picker opened.
    bool pickAfter(QLineEdit *edit, Qt::Key key, const QString &text, const QDate &date, const QString &button)
    {
        // The callback is set before the key is sent because the picker is modal: the key event
        // does not return while it is open, so nothing after that call could operate it. This
        // frame is still alive then, which keeps the captured references valid.
        bool opened = false;
        whenModalOpens([&](QWidget *window) {
            // With no window, or one without the calendar, the result stays false and the caller's
            // QVERIFY reports it.
            auto *calendar = window ? window->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti")) : nullptr;
            if (!calendar) return;
            // The name decides the result but not the click: a calendar window under another name
            // still gets its button pressed, and the test then fails on the false result.
            opened = window->objectName() == QLatin1String("TfrmCalendario");
            calendar->setSelectedDate(date);
            click(window, button);
        });
        QTest::sendKeyEvent(QTest::Click, edit, key, text, {});
        return opened;
    }

private slots:
    // QTest calls this before each test function and each data row, so they all start logged in on
    // a new fixture.
    void init()
    {
        m_program = std::make_unique<ProgramFixture>(kNow);
        QVERIFY(ProgramFixture::logIn());
    }

    // Also runs after a failed check. Without the reset, the assignment in init would construct
    // the next fixture while the old one still exists.
    void cleanup() { m_program.reset(); }

    // The number is the count of stored cards plus one, followed by the year of the clock and not
    // that of the register: three cards in 2025.vis give 4/2026, and the empty 2027 register gives
    // 1/2026.
    void newCardIsPrepared_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("number");
        QTest::newRow("eleven cards in 2026") << "2026" << 11 << "12/2026";
        QTest::newRow("the 2025 register in 2026") << "2025" << 3 << "4/2026";
        QTest::newRow("a new year") << "2027" << 0 << "1/2026";
    }

    void newCardIsPrepared()
    {
        QFETCH(QString, year);
        QFETCH(int, stored);
        QFETCH(QString, number);
        QList<QMap<QString, QString>> cards;
        // These cards carry no NumScheda, so 12/2026 has to come from counting eleven records and
        // not from reading the last number. They are marked as paid, so an unticked box below
        // shows that the new card does not take over a stored mark.
        for (int i = 0; i < stored; ++i)
            cards.append({{"Tiratore", QStringLiteral("Tiratore %1").arg(i)}, {"Pagato", "Sì"}});
        // With a count of 0 nothing is written, so the register is opened without a file prepared
        // by the test.
        if (stored) QVERIFY(m_program->append(year + ".vis", accessLayout(), cards));
        QVERIFY(openRegister(year));

        QCOMPARE(field("txtNumScheda")->text(), number);
        QCOMPARE(field("txtDataEnt")->text(), QStringLiteral("05/03/2026"));
        QCOMPARE(field("txtOraEnt")->text(), QStringLiteral("10:07"));
        QCOMPARE(field("txtImporto")->text(), QStringLiteral("0,00"));
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(field(QStringLiteral("txtColpi0%1").arg(i))->text(), QStringLiteral("0"));
        // The field name is the failure text, since the whole loop reports the same source line.
        for (const char *empty : {"txtStand", "txtTiratore", "txtArma01", "txtDataUsc", "txtOraUsc", "txtPagamento"})
            QVERIFY2(field(QString::fromLatin1(empty))->text().isEmpty(), empty);
        QVERIFY(!control<QCheckBox>(m_screen, QStringLiteral("chkPagato"))->isChecked());
        QVERIFY(position().isEmpty());
        QCOMPARE(focusName(m_screen), QStringLiteral("txtScansione")); // ready for the card reader
    }

    // A stored visit on screen, then a preparation that cannot open its file: the archive message
    // says so, or the visit left on screen would pass for the new card; the fields keep what they
    // showed, but the card is no longer the stored one, so Save asks for a number instead of
    // overwriting that visit.
    void failedPreparationForgetsTheStoredCard_data()
    {
        QTest::addColumn<bool>("yearSwitch");
        QTest::newRow("new card on a file gone unreadable") << false;
        QTest::newRow("year menu to a year that cannot be opened") << true;
    }
    void failedPreparationForgetsTheStoredCard()
    {
        QFETCH(bool, yearSwitch);
        QVERIFY(m_program->append(
            QStringLiteral("2026.vis"), accessLayout(),
            {{{"Tiratore", "Rossi Mario"}, {"NumScheda", "1/2026"}, {"DataEnt", "02/03/2026"}, {"OraEnt", "09:00"}}}));
        QVERIFY(openRegister(QStringLiteral("2026")));
        click(m_screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(position(), QStringLiteral("1"));
        // Taken before the failure is staged, so that the last check can compare the register byte
        // for byte.
        const QByteArray stored = m_program->bytes(QStringLiteral("2026.vis"));

        // A folder in the place of a yearly file cannot be opened as one.
        const QString blocked = yearSwitch ? QStringLiteral("2025.vis") : QStringLiteral("2026.vis");
        // A folder cannot be created where a file has the same name, so the 2026 register is first
        // moved aside under another name.
        if (!yearSwitch) QVERIFY(QFile::rename(m_program->path(blocked), m_program->path(QStringLiteral("salvato"))));
        QVERIFY(QDir(m_program->folder()).mkdir(blocked));
        // Drops what opening and browsing may have shown, so that the comparison below sees the
        // archive failure alone.
        Messages::takeShown();
        if (yearSwitch) {
            click(m_screen, QStringLiteral("cmdEsci"));
            // Opening still yields a screen although the yearly file cannot be opened; the failure
            // is told by the message.
            QVERIFY(openRegister(QStringLiteral("2025")));
        } else {
            click(m_screen, QStringLiteral("cmdNuovo"));
            // The register is put back before Save. With the file usable again, a Save that still
            // remembered position 1 could overwrite the visit, and this is what the final byte
            // comparison rules out.
            QVERIFY(QDir(m_program->folder()).rmdir(blocked));
            QVERIFY(QFile::rename(m_program->path(QStringLiteral("salvato")), m_program->path(blocked)));
        }
        QCOMPARE(Messages::takeShown(), said(MessageKind::Error, archiveFailureMessage()));
        QVERIFY(position().isEmpty());
        QVERIFY(field("txtNumScheda")->text().isEmpty());
        QCOMPARE(field("txtTiratore")->text(), QStringLiteral("Rossi Mario"));

        save();
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Warning,
                      QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di scheda.")));
        QCOMPARE(focusName(m_screen), QStringLiteral("txtNumScheda"));
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")), stored);
    }

    // The paid mark of a visit written by another tool ("?") shows unticked and is stored back
    // as it was when the operator corrects something else.
    void otherPaidMarkIsKept()
    {
        QVERIFY(m_program->append(QStringLiteral("2026.vis"), accessLayout(),
                                  {{{"Tiratore", "Rossi Mario"},
                                    {"NumScheda", "1/2026"},
                                    {"Pagato", "Sì"},
                                    {"DataEnt", "02/03/2026"},
                                    {"OraEnt", "09:00"}},
                                   {{"Tiratore", "Verdi Anna"},
                                    {"NumScheda", "2/2026"},
                                    {"Pagato", "?"},
                                    {"DataEnt", "02/03/2026"},
                                    {"OraEnt", "09:30"}}}));
        QVERIFY(openRegister(QStringLiteral("2026")));
        auto *chkPagato = control<QCheckBox>(m_screen, QStringLiteral("chkPagato"));
        click(m_screen, QStringLiteral("cmdPrimo"));
        // The first card ticks the box, so the unticked box on the second card is a change brought
        // by the browsing and not the starting state.
        QVERIFY(chkPagato->isChecked());
        click(m_screen, QStringLiteral("cmdAvanti"));
        QVERIFY(!chkPagato->isChecked());
        // The tick itself is left alone. That is what keeps the "?"; taking the tick off a paid
        // card writes "No", as savingOverwritesLoadedCardsAndAppendsNewOnes checks.
        field("txtPagamento")->setText(QStringLiteral("Contanti"));
        Messages::takeShown();
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
        // The mark of the second card is at 2196 + 2193 = 4389: length 1, then the character.
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")).mid(kRecordSize + 2193, 2), QByteArray("\x01?"));
    }

    // The paid mark closes the keyboard order: Enter from the payment reaches it, Space ticks it.
    void spaceTicksThePaidMark()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        field("txtPagamento")->setFocus();
        QTest::keyClick(field("txtPagamento"), Qt::Key_Return);
        auto *chkPagato = control<QCheckBox>(m_screen, QStringLiteral("chkPagato"));
        QCOMPARE(QApplication::focusWidget(), chkPagato);
        QTest::keyClick(chkPagato, Qt::Key_Space);
        QVERIFY(chkPagato->isChecked());
        save();
        // Length 2, then S and ì as the single Latin-1 byte EC. In UTF-8 the ì would take two
        // bytes and the mark would no longer fit in the three bytes left before the record ends.
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")).mid(2193, 3), QByteArray("\x02\x53\xEC"));
    }

    // The changes are applied to a prepared card that has been given a name and could otherwise be
    // saved, so the expected message follows from the row alone. A change is written as
    // name=value.
    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("changes");
        // The message kind travels as an int and is cast back to MessageKind where the messages
        // are compared.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString need = kSaveNeeds;
        const int warning = int(MessageKind::Warning);
        const int plain = int(MessageKind::Plain);
        QTest::newRow("entry date emptied")
            << QStringList{"txtDataEnt=<Backspace>"} << warning << need + "la data d'ingresso."
            << "txtDataEnt";
        QTest::newRow("entry date 31/02/2026")
            << QStringList{"txtDataEnt=31/02/2026"} << plain
            << "Attenzione: la data d'ingresso 31/02/2026 non esiste." + kDateLine2 << "txtDataEnt";
        QTest::newRow("entry time empty") << QStringList{"txtOraEnt="} << warning << need + "l'ora d'ingresso."
                                          << "txtOraEnt";
        QTest::newRow("card number empty") << QStringList{"txtNumScheda="} << warning << need + "il numero di scheda."
                                           << "txtNumScheda";
        // Two spaces: a name made of blanks counts as missing.
        QTest::newRow("name empty") << QStringList{"txtTiratore=  "} << warning << need + "il nome del tiratore."
                                    << "txtTiratore";
        // The exit time is filled in so that the date itself is what fails, and not the pairing of
        // date and time.
        QTest::newRow("exit date 30/02/2025")
            << QStringList{"txtDataUsc=30/02/2025", "txtOraUsc=11:15"} << plain
            << "Attenzione: la data d'uscita 30/02/2025 non esiste." + kDateLine2 << "txtDataUsc";
        QTest::newRow("exit time without date")
            << QStringList{"txtOraUsc=11:15"} << plain
            << "Attenzione: è stata indicata l'ora d'uscita ma non la data." + kExitLine2 << "txtDataUsc";
        // The focus goes to the exit date even though the time is the empty field.
        QTest::newRow("exit date without time")
            << QStringList{"txtDataUsc=05/03/2026"} << plain
            << "Attenzione: è stata indicata la data d'uscita ma non l'ora." + kExitLine2 << "txtDataUsc";
        // Two mistakes at once: the single message shows that the entry date is judged first and
        // that checking stops there.
        QTest::newRow("entry checked before exit")
            << QStringList{"txtDataEnt=<Backspace>", "txtOraUsc=11:15"} << warning << need + "la data d'ingresso."
            << "txtDataEnt";
    }

    void saveChecks()
    {
        QFETCH(QStringList, changes);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(openRegister(QStringLiteral("2026")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        for (const QString &change : changes) {
            // Section 0 is the field name and everything from section 1 on is the value, so
            // "txtOraEnt=" gives an empty string and setText clears the field.
            QLineEdit *edit = field(change.section(QLatin1Char('='), 0, 0));
            const QString value = change.section(QLatin1Char('='), 1);
            // This marker stands for a real key press, which goes through the field's own key
            // handling; setText would go past it.
            if (value == QLatin1String("<Backspace>"))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                edit->setText(value); // the date fields are written by the picker, never typed into
        }
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind(kind), message));
        QCOMPARE(focusName(m_screen), focus);
        // A refused card gets no position and adds no bytes to the register.
        QVERIFY(position().isEmpty());
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")).size(), 0);
    }

    void validCardsAreSaved_data()
    {
        QTest::addColumn<QString>("dataEnt");
        QTest::addColumn<QString>("dataUsc");
        QTest::addColumn<QString>("oraUsc");
        // Both exit fields may be empty together; saveChecks covers the cases where just one is
        // filled.
        QTest::newRow("still inside") << "05/03/2026"
                                      << ""
                                      << "";
        // 29 February exists in 2024, a leap year. The row also shows that the 2026 register
        // accepts a date from another year.
        QTest::newRow("leap day") << "29/02/2024"
                                  << "29/02/2024"
                                  << "18:00";
    }

    void validCardsAreSaved()
    {
        QFETCH(QString, dataEnt);
        QFETCH(QString, dataUsc);
        QFETCH(QString, oraUsc);
        QVERIFY(openRegister(QStringLiteral("2026")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        field("txtDataEnt")->setText(dataEnt);
        field("txtDataUsc")->setText(dataUsc);
        field("txtOraUsc")->setText(oraUsc);
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("1"));
        const QByteArray file = m_program->bytes(QStringLiteral("2026.vis"));
        QCOMPARE(file.size(), kRecordSize);
        // The entry date opens the record: length byte 0A for ten characters, 11 bytes together.
        QCOMPARE(file.mid(0, 11), QByteArray("\x0A") + dataEnt.toLatin1());
    }

    // Takes one file through two appends and an overwrite. A new card gets the next position,
    // while a card loaded with cmdPrimo keeps its own, so three saves leave two records.
    void savingOverwritesLoadedCardsAndAppendsNewOnes()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        control<QCheckBox>(m_screen, QStringLiteral("chkPagato"))->setChecked(true);
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("1"));

        click(m_screen, QStringLiteral("cmdNuovo"));
        // The count behind the proposal already includes the card saved a moment ago.
        QCOMPARE(field("txtNumScheda")->text(), QStringLiteral("2/2026"));
        field("txtTiratore")->setText(QStringLiteral("Verdi Anna"));
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("2"));

        click(m_screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(field("txtTiratore")->text(), QStringLiteral("Bianchi Luca"));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca Maria"));
        control<QCheckBox>(m_screen, QStringLiteral("chkPagato"))->setChecked(false);
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
        QCOMPARE(position(), QStringLiteral("1"));

        const QByteArray file = m_program->bytes(QStringLiteral("2026.vis"));
        QCOMPARE(file.size(), 2 * kRecordSize);
        // Hex 12 is 18, the length of the new name. The length byte has a literal of its own
        // because B is a hexadecimal digit: in "\x12Bianchi" it would be read as part of the
        // escape.
        QCOMPARE(file.mid(80, 19), QByteArray("\x12") + "Bianchi Luca Maria");
        // The mark is now "No", written over the "Sì" of the first save.
        QCOMPARE(file.mid(2193, 3), QByteArray("\x02\x4E\x6F"));
        QCOMPARE(file.mid(kRecordSize + 80, 11), QByteArray("\x0A") + "Verdi Anna");
        // The number of the second card is at 2196 + 17 = 2213: length 6, then "2/2026".
        QCOMPARE(file.mid(kRecordSize + 17, 7), QByteArray("\x06") + "2/2026");
    }

    void anotherCopyAppendsMeanwhile_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the proposed number is left as it is
        QTest::addColumn<QString>("number");
        QTest::newRow("proposal left") << ""
                                       << "3/2026";
        QTest::newRow("number of the operator") << "77/2026"
                                                << "77/2026";
    }

    // Another office PC saves two cards into the same register while this card is being filled:
    // the card goes after them, and the number proposed when it was prepared, still "1/2026", is
    // computed again from the position it really takes; a number typed by the operator is kept.
    void anotherCopyAppendsMeanwhile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QVERIFY(openRegister(QStringLiteral("2026")));
        QCOMPARE(field("txtNumScheda")->text(), QStringLiteral("1/2026"));
        // Written directly to the file while the screen is open, so the screen can learn of the
        // two cards no earlier than its own save.
        QVERIFY(m_program->append(QStringLiteral("2026.vis"), accessLayout(),
                                  {{{"Tiratore", "Altro PC Uno"}, {"NumScheda", "1/2026"}},
                                   {{"Tiratore", "Altro PC Due"}, {"NumScheda", "2/2026"}}}));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        // An empty row value leaves the proposal in place; saved at position 3, it turns from
        // 1/2026 into 3/2026.
        if (!typed.isEmpty()) field("txtNumScheda")->setText(typed);
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("3"));
        QCOMPARE(field("txtNumScheda")->text(), number);

        const QByteArray file = m_program->bytes(QStringLiteral("2026.vis"));
        QCOMPARE(file.size(), 3 * kRecordSize);
        // The two other cards must survive. Writing at the place that was next when the card was
        // prepared, the first, would have replaced "Altro PC Uno".
        QCOMPARE(file.mid(80, 13), QByteArray("\x0C") + "Altro PC Uno");
        QCOMPARE(file.mid(kRecordSize + 80, 13), QByteArray("\x0C") + "Altro PC Due");
        QCOMPARE(file.mid(2 * kRecordSize + 80, 13), QByteArray("\x0C") + "Bianchi Luca");
        // The length byte is computed because the rows differ: 6 for "3/2026" and 7 for "77/2026".
        // The field starts at 2 * 2196 + 17 = 4409.
        QCOMPARE(file.mid(2 * kRecordSize + 17, 1 + number.size()), char(number.size()) + number.toLatin1());
    }

    // Expects the same bytes as spaceTicksThePaidMark but sets the tick directly, so a failure
    // here points to the storing and not to focus or keys.
    void paidMarkBytes()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        control<QCheckBox>(m_screen, QStringLiteral("chkPagato"))->setChecked(true);
        save();
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")).mid(2193, 3), QByteArray("\x02\x53\xEC"));
    }

    // A card saved in 2025 must not count in 2026: the second register still proposes 1/2026 and
    // finds no first card.
    void yearlyFilesAreIndependent()
    {
        QVERIFY(openRegister(QStringLiteral("2025")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        save();
        click(m_screen, QStringLiteral("cmdEsci"));
        QVERIFY(activate(ProgramFixture::startMenu()));
        QVERIFY(openRegister(QStringLiteral("2026")));
        // Discards the message left by the save into 2025.
        Messages::takeShown();
        click(m_screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Information, QStringLiteral("L'archivio non contiene nessuna scheda.")));
        QCOMPARE(field("txtNumScheda")->text(), QStringLiteral("1/2026"));
        QCOMPARE(m_program->bytes(QStringLiteral("2025.vis")).size(), kRecordSize);
        // QFileInfo also gives 0 for a missing file, so this holds whether opening the register
        // creates an empty file or none.
        QCOMPARE(QFileInfo(m_program->path(QStringLiteral("2026.vis"))).size(), 0);
    }

    void closingShowsTheStartMenu_data()
    {
        QTest::addColumn<bool>("exitButton");
        QTest::newRow("exit button") << true;
        QTest::newRow("window close") << false;
    }

    // Both ways of closing must end alike. The screen is asked for its visibility afterwards, so
    // closing has to hide it and not delete it.
    void closingShowsTheStartMenu()
    {
        QFETCH(bool, exitButton);
        QVERIFY(openRegister(QStringLiteral("2026")));
        if (exitButton)
            click(m_screen, QStringLiteral("cmdEsci"));
        else
            m_screen->close();
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_screen->isVisible());
        // The year menu lies between the start menu and the register, and closing must not stop
        // there.
        QVERIFY(!ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"))->isVisible());
    }

    // Letters and the minus sign are refused while typing, but the zero returns when Enter leaves
    // the field, not before, so the field may be empty during editing.
    void roundsLeftEmptyBecomeZero()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        field("txtTiratore")->setText(QStringLiteral("Bianchi Luca"));
        QLineEdit *rounds = field("txtColpi03");
        rounds->setFocus();
        QTest::keyClick(rounds, Qt::Key_Backspace);
        QTest::keyClicks(rounds, QStringLiteral("a-"));
        QVERIFY(rounds->text().isEmpty());
        QTest::keyClick(rounds, Qt::Key_Return);
        QCOMPARE(rounds->text(), QStringLiteral("0"));
        QCOMPARE(focusName(m_screen), QStringLiteral("txtArma04"));
        save();
        // Length 1, then the character "0". The literal is split because "\x010" would be read as
        // one escape.
        QCOMPARE(m_program->bytes(QStringLiteral("2026.vis")).mid(2019, 2), QByteArray("\x01"
                                                                                       "0"));
    }

    void decorationsOfTheBlocks()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        for (const char *name :
             {"icoIngresso", "icoIngressoPis", "icoDecoro01", "icoTiratore", "icoUscita", "icoUscitaPis"}) {
            auto *picture = control<QLabel>(m_screen, QString::fromLatin1(name));
            // A label can exist without an image, so the pixmap is checked as well as the pointer.
            QVERIFY2(picture && !picture->pixmap().isNull(), name);
        }
        // Pictures, like the panels behind them, empty the status line.
        QVERIFY(hintOver(m_screen, QStringLiteral("cmdSalva")).size() > 0);
        QVERIFY(hintOver(m_screen, QStringLiteral("icoDecoro01")).isEmpty());
    }

    void todayAndNowButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entry date") << "impDataEnt"
                                    << "txtDataEnt"
                                    << "09/07/2027";
        QTest::newRow("entry time") << "impOraEnt"
                                    << "txtOraEnt"
                                    << "08:05";
        QTest::newRow("exit date") << "impDataUsc"
                                   << "txtDataUsc"
                                   << "09/07/2027";
        QTest::newRow("exit time") << "impOraUscita"
                                   << "txtOraUsc"
                                   << "08:05";
    }

    void todayAndNowButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QVERIFY(openRegister(QStringLiteral("2026")));
        // The clock moves after the card is prepared, so the expected values differ from the
        // 05/03/2026 and 10:07 already in the entry fields. The seconds are dropped and not
        // rounded: 08:05:59 gives 08:05.
        Clock::setFixed(QDateTime(QDate(2027, 7, 9), QTime(8, 5, 59)));
        click(m_screen, button);
        QCOMPARE(field(target)->text(), expected);
    }

    void dateFieldKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::newRow("entry") << "txtDataEnt"
                               << "txtDataUsc";
        QTest::newRow("exit") << "txtDataUsc"
                              << "txtDataEnt";
    }

    // A key in a date field asks the picker, whose date lands in that field only.
    void dateFieldKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QVERIFY(openRegister(QStringLiteral("2026")));
        QLineEdit *date = field(name);
        date->setText(QStringLiteral("01/01/2026"));
        field(other)->setText(QStringLiteral("02/01/2026"));
        date->setFocus();
        // Cancel comes first: 4 July is selected in the calendar, yet the field keeps its old
        // date, and the typed 5 does not get in either.
        QVERIFY(pickAfter(date, Qt::Key_5, QStringLiteral("5"), QDate(2026, 7, 4), QStringLiteral("btnAnnulla")));
        QCOMPARE(date->text(), QStringLiteral("01/01/2026"));
        // Confirming replaces the whole text with the chosen date, day first: 4 July becomes
        // 04/07/2026.
        QVERIFY(pickAfter(date, Qt::Key_5, QStringLiteral("5"), QDate(2026, 7, 4), QStringLiteral("btnImportaData")));
        QCOMPARE(date->text(), QStringLiteral("04/07/2026"));
        QCOMPARE(field(other)->text(), QStringLiteral("02/01/2026"));
        // Delete empties the field directly, so no picker callback is set for it.
        QTest::keyClick(date, Qt::Key_Delete);
        QVERIFY(date->text().isEmpty());
    }

    void hints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        const QString weapons = QStringLiteral("Importa i dati dallo schedario delle armi.");
        const QList<QPair<QString, QString>> hints = {
            {"cmdPrimo", "Visualizza la prima scheda in archivio."},
            {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
            {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
            {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
            {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
            {"cmdSalva", "Salva la scheda corrente in archivio."},
            {"cmdTrova", "Trova una scheda in archivio."},
            {"cmdStampa", "Stampa la scheda corrente."},
            {"cmdNonUsciti", "Visualizza l'elenco dei tiratori non ancora usciti."},
            {"cmdEntratiOggi", "Visualizza l'elenco dei tiratori entrati oggi."},
            {"cmdNonPagati", "Visualizza il riepilogo degli importi non ancora pagati."},
            {"cmdExcel", "Esporta le schede in archivio in un file di Microsoft Excel."},
            {"cmdGuida", "Visualizza la guida in linea."},
            {"cmdEsci", "Esci da questa schermata di lavoro."},
            {"impDataEnt", "Inserisci data corrente."},
            {"impDataUsc", "Inserisci data corrente."},
            {"impOraEnt", "Inserisci ora corrente."},
            {"impOraUscita", "Inserisci ora corrente."},
            {"impTiratore", "Importa i dati dall'archivio dei tiratori."},
            {"impArma01", weapons},
            {"impArma02", weapons},
            {"impArma03", weapons},
            {"impArma04", weapons},
            {"impArma05", weapons},
            {"impArma06", weapons},
            {"impCodFisc", "Controlla codice fiscale."},
            {"chkPagato", "Spunta questa casella per indicare che l'importo è stato pagato."},
        };
        // The control's name is also the row name, so a failure tells which hint differs. Here and
        // in hints() the local name hides the control helper.
        for (const auto &[control, hint] : hints)
            QTest::newRow(qPrintable(control)) << control << hint;
    }

    void hints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QVERIFY(openRegister(QStringLiteral("2026")));
        QCOMPARE(hintOver(m_screen, control), hint);
        // Moving on to a panel must clear the hint just read.
        QVERIFY(hintOver(m_screen, QStringLiteral("panTiratore")).isEmpty());
    }

    // Checks the enabled state alone; none of these buttons is pressed.
    void everyWindowIsWired()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        for (const char *ready : {"cmdTrova", "cmdNonUsciti", "cmdEntratiOggi", "cmdNonPagati", "impTiratore",
                                  "impArma01", "impArma06", "cmdGuida", "impCodFisc", "cmdExcel", "cmdStampa"})
            QVERIFY2(control(m_screen, QString::fromLatin1(ready))->isEnabled(), ready);
    }

    // Focus is shown in two ways: a separate frame that is visible while its field has the focus,
    // or a fill colour held in the field's highlightFill property.
    void framesAndBackgroundsHighlightTheFocus()
    {
        QVERIFY(openRegister(QStringLiteral("2026")));
        QWidget *effStand = control(m_screen, QStringLiteral("effStand"));
        QVERIFY(effStand);
        QVERIFY(!effStand->isVisible()); // a new card waits in txtScansione
        field("txtStand")->setFocus();
        QVERIFY(effStand->isVisible());
        field("txtTiratore")->setFocus();
        QVERIFY(!effStand->isVisible());
        QVERIFY(control(m_screen, QStringLiteral("effTiratore"))->isVisible());
        // The weapon field has no frame, so this lookup must give null.
        QVERIFY(!control(m_screen, QStringLiteral("effArma01")));
        field("txtArma01")->setFocus();
        QCOMPARE(field("txtArma01")->property("highlightFill").toString(), QStringLiteral("#ffffff00"));
    }
};

// Creates the QApplication and runs the private slots. The include after it brings in the
// meta-object code that moc generates, which is needed here because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_MAIN(TestRegistro)
#include "tst_registro.moc"
