// The field conventions, once on bare fields and once over the three card screens that use them:
// key filters, upper case while typing, amount normalisation and the Enter order.
#include "support/CardScreens.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include "kit/FieldConventions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace velmora;
using namespace velmora::test;
using velmora::fields::KeyFilter;

// Lets a KeyFilter be stored in the test table and read back by QFETCH. The macro has to stand at
// global scope, outside any namespace.
Q_DECLARE_METATYPE(velmora::fields::KeyFilter)

namespace {
// A window of three plain fields chained by Enter; the first gets the convention under test.
struct BareFields
{
    // The window is declared before the three edits because members are initialised in order and
    // each edit takes it as parent. It owns the edits, so the raw pointers need no delete and end
    // with the struct.
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QLineEdit *third = new QLineEdit(&window);

    BareFields()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit *edit : {first, second, third})
            layout->addWidget(edit);
        // The tests compare these names, so a failed focus check prints which field had the focus
        // instead of a pointer.
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        third->setObjectName(QStringLiteral("third"));
        // The chain is in place before a test puts its convention on the first field, so those
        // tests also check that the two work together on one field.
        fields::enterChain({first, second, third});
        window.show();
    }
    // Key events and focus checks mean nothing in an inactive window, so callers wrap this in
    // QVERIFY. It is false when the window could not be activated or the focus did not arrive.
    bool focusFirst()
    {
        if (!activate(&window)) return false;
        first->setFocus();
        return first->hasFocus();
    }
};

// The context menu's paste, found by its name or by the shortcut its text shows.
QAction *pasteAction(QMenu *menu)
{
    // QLineEdit writes the shortcut behind a tab at the end of the menu text, for example
    // "Paste\tCtrl+V". Matching that end works whatever language the word itself is in.
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions())
        if (action->objectName() == QStringLiteral("edit-paste") || action->text().endsWith(shortcut)) return action;
    return nullptr;
}

// Brings `text` into the focused field the way the operator would: "typing", "keyboard paste",
// "context menu" (its Paste) or "drop". Returns false when the way could not be taken.
bool enterText(QLineEdit *field, const QString &way, const QString &text)
{
    // The clipboard is filled for each way, and before the menu is built: QLineEdit enables Paste
    // only when the clipboard holds text at that moment.
    QApplication::clipboard()->setText(text);
    if (way == QLatin1String("context menu")) {
        // The caller owns the menu that createStandardContextMenu() returns. It is never shown;
        // triggering its action is enough to paste.
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        QAction *paste = pasteAction(menu.get());
        if (!paste || !paste->isEnabled()) return false;
        paste->trigger();
    } else if (way == QLatin1String("keyboard paste")) {
        // Both paste shortcuts are pressed, so a field that lets either one through shows text. A
        // field that accepts both would receive the text twice.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("drop")) {
        // The events go straight to the field and are handled before sendEvent() returns, so the
        // mime data may live on the stack. The enter event comes first, as in a real drag.
        QMimeData data;
        data.setText(text);
        const QPoint at = field->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
    } else {
        // Any other value of `way` ends here too, so a misspelt way in a table would silently test
        // typing.
        QTest::keyClicks(field, text);
    }
    // True means the way was taken, not that the text arrived; what the field accepted is for the
    // caller to compare.
    return true;
}
} // namespace

// Each `_data` slot fills a table and the slot of the same name runs once for each of its rows.
// The bare tests build a BareFields on the stack and need no program; the screen tests start one
// in m_program and work on its real windows, which checks that the conventions are actually
// attached there.
class TestFieldConventions : public QObject
{
    Q_OBJECT

private:
    // A member, not a local, because the widgets a test works on belong to the running program and
    // must outlive openScreen().
    std::unique_ptr<ProgramFixture> m_program;

    // The program started, logged in and on the screen; nullptr when it could not be reached.
    QWidget *openScreen(const CardScreenCase &card)
    {
        // The new fixture is built before the assignment would destroy an old one. cleanup() has
        // emptied the pointer by then, so two programs are not alive at once.
        m_program = std::make_unique<ProgramFixture>();
        return ProgramFixture::logIn() ? openCardScreen(card) : nullptr;
    }

private slots:
    // Qt Test calls this after every row, also after a failed one, so each row starts its own
    // program. For the bare tests the pointer is already empty and nothing happens.
    void cleanup() { m_program.reset(); }

    // Only the filter's characters and the editing keys act; anything else is discarded, leaving
    // text, cursor and focus as they were. Tab moves on (see tabMovesOnWhateverTheRule).
    void keyFilter_data()
    {
        QTest::addColumn<KeyFilter>("filter");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // Each row starts from the text "12" with the cursor at 1, between the digits; `after` and
        // `cursor` are what the single key leaves.
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        // The literals are decoded as UTF-8 because one row sends an accented letter.
        const auto row = [](const char *name, KeyFilter filter, int key, const char *text, const char *after,
                            int cursor) {
            QTest::newRow(name) << filter << key << QString::fromUtf8(text) << QString::fromUtf8(after) << cursor;
        };
        // An accepted 5 goes in between the digits: "1" + "5" + "2" gives "152", and the cursor
        // moves from 1 to 2.
        row("amount digit", KeyFilter::Amount, Qt::Key_5, "5", "152", 2);
        row("amount comma", KeyFilter::Amount, Qt::Key_Comma, ",", "1,2", 2);
        row("amount full stop", KeyFilter::Amount, Qt::Key_Period, ".", "12", 1);
        row("amount letter", KeyFilter::Amount, Qt::Key_A, "a", "12", 1);
        row("amount minus", KeyFilter::Amount, Qt::Key_Minus, "-", "12", 1);
        row("amount blank", KeyFilter::Amount, Qt::Key_Space, " ", "12", 1);
        // Home and End are refused although they only move the cursor. Unfiltered, they would take
        // it to 0 and to 2, so the expected 1 is what shows the refusal.
        row("amount home", KeyFilter::Amount, Qt::Key_Home, "", "12", 1);
        row("amount end", KeyFilter::Amount, Qt::Key_End, "", "12", 1);
        row("digits digit", KeyFilter::Digits, Qt::Key_0, "0", "102", 2);
        row("digits comma", KeyFilter::Digits, Qt::Key_Comma, ",", "12", 1);
        row("digits letter", KeyFilter::Digits, Qt::Key_B, "b", "12", 1);
        row("letters-digits lower", KeyFilter::LettersDigits, Qt::Key_X, "x", "1x2", 2);
        row("letters-digits upper", KeyFilter::LettersDigits, Qt::Key_Z, "Z", "1Z2", 2);
        row("letters-digits digit", KeyFilter::LettersDigits, Qt::Key_9, "9", "192", 2);
        // An accented letter is refused, so a filter that asked Unicode whether the character is a
        // letter would fail this row.
        row("letters-digits accented", KeyFilter::LettersDigits, Qt::Key_Agrave, "à", "12", 1);
        row("letters-digits minus", KeyFilter::LettersDigits, Qt::Key_Minus, "-", "12", 1);
        row("letters-digits blank", KeyFilter::LettersDigits, Qt::Key_Space, " ", "12", 1);
        // Backspace takes the 1 before the cursor and leaves "2" with the cursor at 0; Delete
        // takes the 2 behind it and leaves "1" with the cursor still at 1.
        row("backspace passes", KeyFilter::Digits, Qt::Key_Backspace, "", "2", 0);
        row("delete passes", KeyFilter::Digits, Qt::Key_Delete, "", "1", 1);
        row("left passes", KeyFilter::Amount, Qt::Key_Left, "", "12", 0);
        row("right passes", KeyFilter::LettersDigits, Qt::Key_Right, "", "12", 2);
    }
    void keyFilter()
    {
        QFETCH(KeyFilter, filter);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        BareFields bare;
        fields::keyFilter(bare.first, filter);
        QVERIFY(bare.focusFirst());
        // setText() puts the cursor at the end, so the position has to be set afterwards.
        bare.first->setText(QStringLiteral("12"));
        bare.first->setCursorPosition(1);
        // sendKeyEvent() takes key and text separately, so a row can send a key without text, such
        // as Home, or one with text outside ASCII.
        QTest::sendKeyEvent(QTest::Click, bare.first, Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(bare.first->text(), after);
        QCOMPARE(bare.first->cursorPosition(), cursor);
        QCOMPARE(QApplication::focusWidget(), bare.first);
        QTest::keyClick(bare.first, Qt::Key_Return); // Enter always passes: on to the next field
        QCOMPARE(QApplication::focusWidget(), bare.second);
    }

    // Tab and Shift+Tab follow the field order whatever key rule the field has, and a modifier
    // pressed alone does nothing: no text, no date picker, the focus stays.
    void tabMovesOnWhateverTheRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusAfter");
        // The table columns are int, so the modifier flags are kept as int here and turned back
        // into Qt types in the test.
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        // Five rules with five keys each make 25 rows. The rule's name selects the convention in
        // the test, where an unknown name would fall through to the date rule.
        for (const char *rule : {"amount", "digits", "letters-digits", "year", "date"}) {
            QTest::addRow("%s, tab", rule) << rule << int(Qt::Key_Tab) << none << "second";
            // Qt reports Shift+Tab as Key_Backtab with Shift held. Going back from the first field
            // wraps round to the third.
            QTest::addRow("%s, shift tab", rule) << rule << int(Qt::Key_Backtab) << shift << "third";
            QTest::addRow("%s, shift alone", rule) << rule << int(Qt::Key_Shift) << shift << "first";
            QTest::addRow("%s, ctrl alone", rule)
                << rule << int(Qt::Key_Control) << int(Qt::ControlModifier) << "first";
            QTest::addRow("%s, alt alone", rule) << rule << int(Qt::Key_Alt) << int(Qt::AltModifier) << "first";
        }
    }
    void tabMovesOnWhateverTheRule()
    {
        QFETCH(QString, rule);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focusAfter);
        BareFields bare;
        // Only the date rule gets the callback that raises this counter; for the other rules it
        // stays at zero whatever the key does.
        int pickerOpenings = 0;
        if (rule == QLatin1String("amount"))
            fields::amountField(bare.first);
        else if (rule == QLatin1String("digits"))
            fields::keyFilter(bare.first, KeyFilter::Digits);
        else if (rule == QLatin1String("letters-digits"))
            fields::keyFilter(bare.first, KeyFilter::LettersDigits);
        else if (rule == QLatin1String("year"))
            fields::yearField(bare.first);
        else
            fields::datePickerKeys(bare.first, [&pickerOpenings] { ++pickerOpenings; });
        QVERIFY(bare.focusFirst());
        // Text set by code does not count as an edit. That is why the amount rule leaves "12"
        // alone when Tab moves on, where a typed 12 would become "12,00".
        bare.first->setText(QStringLiteral("12"));
        QTest::keyClick(bare.first, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        QCOMPARE(bare.first->text(), QStringLiteral("12"));
        QCOMPARE(pickerOpenings, 0);
    }

    // A year takes four digits and nothing else however it comes in. A paste or a drop of more
    // is cut to four; a keyboard paste is a key the digit filter discards. A drop inserts where
    // it falls, here into an empty field.
    void yearFieldTakesDigitsOnly_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const char *way : {"typing", "keyboard paste", "context menu", "drop"}) {
            // The QByteArray makes this a comparison of contents; two plain `const char *` would
            // be compared by address.
            const bool keyboardPaste = QByteArray(way) == "keyboard paste";
            QTest::addRow("%s: a path", way) << way << "../x"
                                             << "";
            QTest::addRow("%s: letters", way) << way << "abcd"
                                              << "";
            QTest::addRow("%s: a year", way) << way << "1999" << (keyboardPaste ? "" : "1999");
            // Typing stops after four digits and the paste or drop is cut, so 199912 shows 1999
            // each time. The keyboard paste brings nothing at all.
            QTest::addRow("%s: too long", way) << way << "199912" << (keyboardPaste ? "" : "1999");
        }
        // The letters are refused key by key while the digits around them stay: 2, 0, 2 and 7
        // remain. Only typing is tried with such a mix.
        QTest::newRow("typing: letters among digits") << "typing"
                                                      << "20a2b7"
                                                      << "2027";
    }
    void yearFieldTakesDigitsOnly()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        BareFields bare;
        fields::yearField(bare.first);
        QVERIFY(bare.focusFirst());
        // Many rows expect an empty field, which would also be the result if the menu had offered
        // no Paste. Checking the return value keeps such a row from passing for the wrong reason.
        QVERIFY(enterText(bare.first, way, text));
        QCOMPARE(bare.first->text(), shown);
        QCOMPARE(bare.first->maxLength(), 4);
    }

    // The year fields of the screens are year fields: a path pasted from the context menu over
    // the shown year leaves the year as it was.
    void yearFieldsOfTheScreens_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("menu");   // the window the tile opens
        QTest::addColumn<QString>("button"); // on that window, opening the one with the year; empty: none
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        // The year is on the window the tile opens, so `menu` and `window` are the same and no
        // button is needed.
        QTest::newRow("register year") << "03"
                                       << "TfrmMenuRegistro"
                                       << ""
                                       << "TfrmMenuRegistro"
                                       << "txtAnnoFatture";
        QTest::newRow("statistics year") << "03"
                                         << "TfrmMenuRegistro"
                                         << "btnApriRiepStats"
                                         << "TfrmStatistiche"
                                         << "txtAnno";
        QTest::newRow("summary year") << "04"
                                      << "TfrmMenuRiepilogo"
                                      << ""
                                      << "TfrmMenuRiepilogo"
                                      << "txtAnno";
    }
    void yearFieldsOfTheScreens()
    {
        QFETCH(QString, tile);
        QFETCH(QString, menu);
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, field);
        // The fixture gets a moment in March 2026, and the 2026 expected below belongs to it, not
        // to the day the test runs.
        m_program = std::make_unique<ProgramFixture>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        QVERIFY(ProgramFixture::logIn());
        QVERIFY(ProgramFixture::openTile(tile, menu));
        if (!button.isEmpty()) {
            click(ProgramFixture::screen(menu), button);
            // The click may return before the new window is up, so the check is repeated while
            // events are processed, until it holds or times out.
            QTRY_VERIFY(ProgramFixture::screen(window)->isVisible());
        }
        auto *year = control<QLineEdit>(ProgramFixture::screen(window), field);
        QVERIFY(year);
        year->setFocus();
        // Checked before the paste, so that the same text afterwards proves it was kept.
        QCOMPARE(year->text(), QStringLiteral("2026"));
        // The year already fills its four places, so without a selection the paste would fail for
        // lack of room alone. Selected, the year would be replaced by whatever got in, or wiped if
        // the filter emptied the paste but still let it replace the selection.
        year->selectAll();
        QVERIFY(enterText(year, QStringLiteral("context menu"), QStringLiteral("../x")));
        QCOMPARE(year->text(), QStringLiteral("2026"));
    }

    // Letters become capitals with each key, not only when the field is left, so the table gives
    // the text after the first key as well as at the end.
    void upperCaseWhileTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterFirstKey");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tax code") << "rssmra80a01h501u"
                                  << "R"
                                  << "RSSMRA80A01H501U";
        QTest::newRow("one letter") << "f"
                                    << "F"
                                    << "F";
        // The blank is dropped as soon as it is typed, so after the first key the field is still
        // empty.
        QTest::newRow("blanks at the ends") << " ab "
                                            << ""
                                            << "AB";
        QTest::newRow("capitals and digits stay") << "A1b2"
                                                  << "A"
                                                  << "A1B2";
    }
    void upperCaseWhileTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, afterFirstKey);
        QFETCH(QString, shown);
        BareFields bare;
        fields::upperCaseWhileTyping(bare.first);
        QVERIFY(bare.focusFirst());
        // The first key goes in alone so that its effect can be seen before the rest. In the
        // one-letter row mid(1) is empty, and the second comparison repeats the first.
        QTest::keyClicks(bare.first, typed.left(1));
        QCOMPARE(bare.first->text(), afterFirstKey);
        QTest::keyClicks(bare.first, typed.mid(1));
        QCOMPARE(bare.first->text(), shown);
    }

    // The amount is written with two decimals when the field is left; what is not an amount
    // (only a paste can bring it) reads as zero.
    void amountNormalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        // keyClicks() turns \b into Backspace, so the field is edited and then empty, which is not
        // the same as a field never touched.
        QTest::newRow("emptied") << "5\b" << false << "0,00";
        QTest::newRow("whole") << "12" << false << "12,00";
        QTest::newRow("one decimal") << "12,5" << false << "12,50";
        // A third decimal can be typed; the rounding comes only on leaving. So 12,345 becomes
        // 12,35 and 0,004 becomes 0,00.
        QTest::newRow("rounded up") << "12,345" << false << "12,35";
        QTest::newRow("rounded to zero") << "0,004" << false << "0,00";
        QTest::newRow("leading zeros") << "007" << false << "7,00";
        // The full stop is not read as a comma. It is refused and the digits close up, so 1.5 ends
        // as 15,00.
        QTest::newRow("full stop refused while typing") << "1.5" << false << "15,00";
        QTest::newRow("two commas pasted") << "1,2,3" << true << "0,00";
        // The filter does not see a paste, so the point arrives in the text. With it the text is
        // no amount and becomes 0,00, not 1250,00.
        QTest::newRow("thousands point pasted") << "1.250,00" << true << "0,00";
    }
    void amountNormalisation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        BareFields bare;
        fields::amountField(bare.first);
        QVERIFY(bare.focusFirst());
        // alignment() also carries the vertical bits, which have to be masked off before
        // comparing.
        QCOMPARE(bare.first->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // insert() sends no key events and so goes past the key filter, yet it counts as an edit,
        // unlike setText().
        if (pasted)
            bare.first->insert(typed); // what a paste from the context menu does
        else
            QTest::keyClicks(bare.first, typed);
        // Leaving the field is what writes the amount out, so the text is compared only after the
        // focus has moved on.
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), bare.second);
        QCOMPARE(bare.first->text(), shown);
    }

    // The keys stop the integer part where the comma and both decimals still fit the field, and
    // at 15 digits, the most a double holds exactly; a pasted amount too long for the field reads
    // as zero instead of losing digits unseen.
    void amountFitsItsField_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        // Comma and two decimals take 3 of the 15 places, which leaves 12 for the integer part.
        // The thirteenth digit is refused, the comma and 45 still go in, and the result fills the
        // field exactly.
        QTest::newRow("price field, 13 digits typed") << 15 << "1234567890123,45" << false << "123456789012,45";
        QTest::newRow("price field, 12 digits") << 15 << "123456789012" << false << "123456789012,00";
        // With 6 places the integer part gets 6 - 3 = 3 digits, so 4 and 5 are refused and 123,6
        // is written out as 123,60.
        QTest::newRow("short field") << 6 << "12345,6" << false << "123,60";
        // By room alone 30 - 3 = 27 digits would fit; the limit of 15 applies first, so the last
        // two digits typed are refused.
        QTest::newRow("wide field stops at 15") << 30 << "12345678901234567" << false << "123456789012345,00";
        // "123,5" leaves one place free, so a 9 in front would still fit as typed. But 9123,50
        // needs seven places, so the digit has to be refused already here.
        QTest::newRow("digit refused before a full integer part") << 6 << "123,5\x01" << false << "123,50";
        // The pasted text is exactly 15 characters and goes in whole. Written with two decimals it
        // would need 16, so it becomes 0,00.
        QTest::newRow("too long pasted") << 15 << "1234567890123,4" << true << "0,00";
    }
    void amountFitsItsField()
    {
        QFETCH(int, capacity);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        BareFields bare;
        // The length is set before the convention is attached, because the limit on the integer
        // part depends on it.
        bare.first->setMaxLength(capacity);
        fields::amountField(bare.first);
        QVERIFY(bare.focusFirst());
        if (pasted) {
            bare.first->insert(typed);
        } else {
            // \x01 stands for "the cursor back to the start of the field, then a digit"
            const qsizetype home = typed.indexOf(QChar(1));
            // Without the marker `home` is -1, and left() with a negative length returns the whole
            // text, so ordinary rows are typed in full.
            QTest::keyClicks(bare.first, typed.left(home));
            if (home >= 0) {
                bare.first->setCursorPosition(0);
                // No 9 stands in the text of the marked row, so an accepted digit would be plain
                // to see.
                QTest::keyClick(bare.first, Qt::Key_9);
            }
        }
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(bare.first->text(), shown);
    }

    // A stored amount the operator passes over is kept as it was stored, not rewritten.
    void storedAmountStaysAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("shown");
        // Rewriting this amount would need 16 places in a field of 15 and so turn it into zero.
        // Merely passing through the field must not destroy a stored value.
        QTest::newRow("too long for the keys, passed over") << "1234567890123,0" << false << "1234567890123,0";
        QTest::newRow("one decimal, passed over") << "12,5" << false << "12,5";
        // The edit removes the 5 and types it again. The text ends as it began, yet it is
        // rewritten: the edit counts, not a difference in the text.
        QTest::newRow("one decimal, edited") << "12,5" << true << "12,50";
    }
    void storedAmountStaysAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(bool, edited);
        QFETCH(QString, shown);
        BareFields bare;
        // The longest stored amount has exactly 15 characters; with a shorter limit setText()
        // would cut it before the test began.
        bare.first->setMaxLength(15);
        fields::amountField(bare.first);
        bare.first->setText(stored);
        QVERIFY(bare.focusFirst());
        if (edited) {
            // end(false) goes to the end without selecting anything, so Backspace removes just the
            // last digit.
            bare.first->end(false);
            QTest::keyClick(bare.first, Qt::Key_Backspace);
            QTest::keyClick(bare.first, Qt::Key_5);
        }
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(bare.first->text(), shown);
    }

    // A field left empty gets a "0". One that holds text is not touched and not read as a number,
    // as the second half shows.
    void zeroWhenEmpty()
    {
        BareFields bare;
        fields::zeroWhenEmpty(bare.first);
        QVERIFY(bare.focusFirst());
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(bare.first->text(), QStringLiteral("0"));
        // Coming back does not select the zero, so 40 is typed behind it and gives "040". The
        // leading zero stays because the field was not empty on leaving.
        bare.first->setFocus();
        QTest::keyClicks(bare.first, QStringLiteral("40"));
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(bare.first->text(), QStringLiteral("040"));
    }

    // Enter and Tab go round the chain; the last field leads back to the first.
    void enterChain_data()
    {
        QTest::addColumn<int>("key");
        // The main Enter key and the one on the keypad have different key codes in Qt, so each
        // needs its own row.
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }
    void enterChain()
    {
        QFETCH(int, key);
        BareFields bare;
        QVERIFY(bare.focusFirst());
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            // The key goes to whatever has the focus now, so each press starts where the last one
            // led. The third press shows the step from the last field back to the first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            visited << QApplication::focusWidget()->objectName();
        }
        // The parentheses keep the commas inside the braces from being taken as separators of
        // macro arguments.
        QCOMPARE(visited, (QStringList{"second", "third", "first"}));
    }

    // Enter, Tab and Shift+Tab go round the same order through date, amount and typed fields
    // alike, never onto the hidden btnFocus and without opening a date picker.
    void keysVisitTheFieldsOfTheScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char *screen : {"shooters", "weapons", "register"}) {
            QTest::addRow("%s, enter", screen) << screen << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s, tab", screen) << screen << int(Qt::Key_Tab) << int(Qt::NoModifier);
            QTest::addRow("%s, shift tab", screen) << screen << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
        }
    }
    void keysVisitTheFieldsOfTheScreens()
    {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const CardScreenCase &card = cardScreen(screen);
        QWidget *window = openScreen(card);
        QVERIFY(window);
        // A copy, because the order may be reversed below and the card's own list must stay as it
        // is.
        QStringList order = card.enterOrder;
        // Backwards the same ring is expected in reverse: for A, B, C the walk starts at C and
        // visits B, A and C.
        if (modifiers & Qt::ShiftModifier) std::reverse(order.begin(), order.end());
        control(window, order.first())->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(window->focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            visited << focusName(window);
        }
        // One press for each field has to end where it began: from A in A, B, C the visits are B,
        // C, A. mid(1) makes a new list, so appending to it does not change `order`.
        QCOMPARE(visited, order.mid(1) << order.first());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The filtered fields of the screens: a refused key leaves text, cursor and focus alone.
    void filteredFieldsOfTheScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        // Pairs each field name with each key, so a new name or key adds a whole set of rows. The
        // three calls give 4, 6 and 6.
        const auto rows = [](const char *screen, std::initializer_list<const char *> names,
                             std::initializer_list<std::tuple<const char *, int, const char *, int>> keys) {
            for (const char *name : names)
                for (const auto &[label, key, text, modifiers] : keys)
                    QTest::addRow("%s %s %s", screen, name, label)
                        << QString::fromLatin1(screen) << QString::fromLatin1(name) << key << QString::fromLatin1(text)
                        << modifiers;
        };
        const int none = Qt::NoModifier;
        rows("shooters", {"txtQuota"},
             {{"letter", Qt::Key_A, "a", none},
              {"full stop", Qt::Key_Period, ".", none},
              {"minus", Qt::Key_Minus, "-", none},
              {"blank", Qt::Key_Space, " ", none}});
        rows("weapons", {"txtPrezzo", "txtCodFisc"},
             {{"home", Qt::Key_Home, "", none},
              {"end", Qt::Key_End, "", none},
              {"full stop", Qt::Key_Period, ".", none}});
        rows("register", {"txtColpi01", "txtColpi06", "txtImporto"},
             {{"home", Qt::Key_Home, "", none}, {"minus", Qt::Key_Minus, "-", none}});
    }
    void filteredFieldsOfTheScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        // The program is started and logged in anew for each row, so a row cannot inherit text or
        // focus from the one before.
        QWidget *window = openScreen(cardScreen(screen));
        QVERIFY(window);
        auto *edit = control<QLineEdit>(window, name);
        edit->setFocus();
        // Replaces whatever the screen shows with the same start as on the bare field: "12" with
        // the cursor between the digits.
        edit->setText(QStringLiteral("12"));
        edit->setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focusName(window), name);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->cursorPosition(), 1);
        // Right and 3 prove that the field still takes input: the cursor goes from 1 to 2 and the
        // 3 lands at the end. A read-only field would pass the checks above and fail here.
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClick(edit, Qt::Key_3);
        QCOMPARE(edit->text(), QStringLiteral("123"));
    }

    // The fields of the screens typed in capitals, and their amounts written out on leaving.
    void typingOnTheScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next"); // after Enter; empty: the text is checked while typing
        QTest::newRow("shooter tax code") << "shooters"
                                          << "txtCodFisc"
                                          << "rssmra80a01h501u"
                                          << "RSSMRA80A01H501U"
                                          << "";
        QTest::newRow("shooter sex") << "shooters"
                                     << "txtSesso"
                                     << "f"
                                     << "F"
                                     << "";
        // The hyphen and the blank are inside the code here, and both are dropped as they are
        // typed.
        QTest::newRow("weapon tax code") << "weapons"
                                         << "txtCodFisc"
                                         << "rss-mra 80a01"
                                         << "RSSMRA80A01"
                                         << "";
        QTest::newRow("register tax code") << "register"
                                           << "txtCodFisc"
                                           << "bnclcu75c12"
                                           << "BNCLCU75C12"
                                           << "";
        QTest::newRow("shooter fee") << "shooters"
                                     << "txtQuota"
                                     << "12,5"
                                     << "12,50"
                                     << "txtInizioTes";
        QTest::newRow("weapon value") << "weapons"
                                      << "txtPrezzo"
                                      << "1.5"
                                      << "15,00"
                                      << "txtMunizioni";
        QTest::newRow("register amount") << "register"
                                         << "txtImporto"
                                         << "1.5"
                                         << "15,00"
                                         << "txtPagamento";
        // Both keys are refused, so the field is still empty when Enter leaves it, and the zero
        // comes from the rule for empty fields.
        QTest::newRow("register rounds") << "register"
                                         << "txtColpi03"
                                         << "a-"
                                         << "0"
                                         << "txtArma04";
    }
    void typingOnTheScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, next);
        QWidget *window = openScreen(cardScreen(screen));
        QVERIFY(window);
        auto *edit = control<QLineEdit>(window, name);
        edit->setFocus();
        // The screen may already show a value; it is removed so that only the typed text is
        // compared.
        edit->clear();
        if (next.isEmpty()) { // capitals from the first key on
            QTest::keyClicks(edit, typed.left(1));
            // This works because these rows begin with a letter the field accepts. A row starting
            // with a refused character would not match the first character of `shown`.
            QCOMPARE(edit->text(), shown.left(1));
            typed.remove(0, 1);
        }
        QTest::keyClicks(edit, typed);
        if (!next.isEmpty()) {
            // Amounts are written out on leaving, so Enter comes before the text is compared. In
            // the rows without `next` the field keeps the focus and the capitals can only come
            // from typing.
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(focusName(window), next);
        }
        QCOMPARE(edit->text(), shown);
    }
};

// Supplies main() with the application object and runs the class. The .moc include after it is
// needed because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestFieldConventions)
#include "tst_fieldconventions.moc"
