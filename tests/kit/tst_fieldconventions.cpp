// The field conventions, once on bare fields and once over the three card screens that use them:
// key filters, upper case while typing, amount normalisation and the Enter order.
#include "support/CardScreens.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include "records/FieldConventions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace velmora;
using namespace velmora::test;
using velmora::fields::KeyFilter;

Q_DECLARE_METATYPE(velmora::fields::KeyFilter)

namespace {
// A window of three plain fields chained by Enter; the first gets the convention under test.
struct BareFields
{
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QLineEdit *third = new QLineEdit(&window);

    BareFields()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit *edit : {first, second, third})
            layout->addWidget(edit);
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        third->setObjectName(QStringLiteral("third"));
        fields::enterChain({first, second, third});
        window.show();
    }
    bool focusFirst()
    {
        if (!activate(&window)) return false;
        first->setFocus();
        return first->hasFocus();
    }
};
} // namespace

class TestFieldConventions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_program;

    // The program started, logged in and on the screen; nullptr when it could not be reached.
    QWidget *openScreen(const CardScreenCase &card)
    {
        m_program = std::make_unique<ProgramFixture>();
        return ProgramFixture::logIn() ? openCardScreen(card) : nullptr;
    }

private slots:
    void cleanup() { m_program.reset(); }

    // Only the filter's characters and the editing keys act; anything else (Tab included) is
    // discarded, leaving text, cursor and focus as they were.
    void keyFilter_data()
    {
        QTest::addColumn<KeyFilter>("filter");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        const auto row = [](const char *name, KeyFilter filter, int key, const char *text, const char *after,
                            int cursor) {
            QTest::newRow(name) << filter << key << QString::fromUtf8(text) << QString::fromUtf8(after) << cursor;
        };
        row("amount digit", KeyFilter::Amount, Qt::Key_5, "5", "152", 2);
        row("amount comma", KeyFilter::Amount, Qt::Key_Comma, ",", "1,2", 2);
        row("amount full stop", KeyFilter::Amount, Qt::Key_Period, ".", "12", 1);
        row("amount letter", KeyFilter::Amount, Qt::Key_A, "a", "12", 1);
        row("amount minus", KeyFilter::Amount, Qt::Key_Minus, "-", "12", 1);
        row("amount blank", KeyFilter::Amount, Qt::Key_Space, " ", "12", 1);
        row("amount tab", KeyFilter::Amount, Qt::Key_Tab, "\t", "12", 1);
        row("amount home", KeyFilter::Amount, Qt::Key_Home, "", "12", 1);
        row("amount end", KeyFilter::Amount, Qt::Key_End, "", "12", 1);
        row("digits digit", KeyFilter::Digits, Qt::Key_0, "0", "102", 2);
        row("digits comma", KeyFilter::Digits, Qt::Key_Comma, ",", "12", 1);
        row("digits letter", KeyFilter::Digits, Qt::Key_B, "b", "12", 1);
        row("letters-digits lower", KeyFilter::LettersDigits, Qt::Key_X, "x", "1x2", 2);
        row("letters-digits upper", KeyFilter::LettersDigits, Qt::Key_Z, "Z", "1Z2", 2);
        row("letters-digits digit", KeyFilter::LettersDigits, Qt::Key_9, "9", "192", 2);
        row("letters-digits accented", KeyFilter::LettersDigits, Qt::Key_Agrave, "\u00E0", "12", 1);
        row("letters-digits minus", KeyFilter::LettersDigits, Qt::Key_Minus, "-", "12", 1);
        row("letters-digits blank", KeyFilter::LettersDigits, Qt::Key_Space, " ", "12", 1);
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
        bare.first->setText(QStringLiteral("12"));
        bare.first->setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, bare.first, Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(bare.first->text(), after);
        QCOMPARE(bare.first->cursorPosition(), cursor);
        QCOMPARE(QApplication::focusWidget(), bare.first);
        QTest::keyClick(bare.first, Qt::Key_Return); // Enter always passes: on to the next field
        QCOMPARE(QApplication::focusWidget(), bare.second);
    }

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
        QTest::newRow("nothing") << "" << false << "0,00";
        QTest::newRow("whole") << "12" << false << "12,00";
        QTest::newRow("one decimal") << "12,5" << false << "12,50";
        QTest::newRow("rounded up") << "12,345" << false << "12,35";
        QTest::newRow("rounded to zero") << "0,004" << false << "0,00";
        QTest::newRow("leading zeros") << "007" << false << "7,00";
        QTest::newRow("full stop refused while typing") << "1.5" << false << "15,00";
        QTest::newRow("two commas pasted") << "1,2,3" << true << "0,00";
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
        QCOMPARE(bare.first->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        if (pasted)
            bare.first->insert(typed); // what a paste from the context menu does
        else
            QTest::keyClicks(bare.first, typed);
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), bare.second);
        QCOMPARE(bare.first->text(), shown);
    }

    void zeroWhenEmpty()
    {
        BareFields bare;
        fields::zeroWhenEmpty(bare.first);
        QVERIFY(bare.focusFirst());
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(bare.first->text(), QStringLiteral("0"));
        bare.first->setFocus();
        QTest::keyClicks(bare.first, QStringLiteral("40"));
        QTest::keyClick(bare.first, Qt::Key_Return);
        QCOMPARE(bare.first->text(), QStringLiteral("040"));
    }

    // Enter and Tab go round the chain; the last field leads back to the first.
    void enterChain_data()
    {
        QTest::addColumn<int>("key");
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
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"second", "third", "first"}));
    }

    void enterOrderOfTheScreens_data() { addCardScreenRows(); }
    void enterOrderOfTheScreens()
    {
        QFETCH(QString, screen);
        const CardScreenCase &card = cardScreen(screen);
        QWidget *window = openScreen(card);
        QVERIFY(window);
        control(window, card.enterOrder.first())->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < card.enterOrder.size(); ++i) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
            visited << focusName(window);
        }
        QCOMPARE(visited, card.enterOrder.mid(1) << card.enterOrder.first());
    }

    // The filtered fields of the screens: a refused key leaves text, cursor and focus alone.
    void filteredFieldsOfTheScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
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
              {"blank", Qt::Key_Space, " ", none},
              {"tab", Qt::Key_Tab, "\t", none}});
        rows("weapons", {"txtPrezzo", "txtCodFisc"},
             {{"tab", Qt::Key_Tab, "", none},
              {"back tab", Qt::Key_Backtab, "", int(Qt::ShiftModifier)},
              {"home", Qt::Key_Home, "", none},
              {"end", Qt::Key_End, "", none},
              {"full stop", Qt::Key_Period, ".", none}});
        rows("register", {"txtColpi01", "txtColpi06", "txtImporto"},
             {{"tab", Qt::Key_Tab, "", none}, {"home", Qt::Key_Home, "", none}, {"minus", Qt::Key_Minus, "-", none}});
    }
    void filteredFieldsOfTheScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QWidget *window = openScreen(cardScreen(screen));
        QVERIFY(window);
        auto *edit = control<QLineEdit>(window, name);
        edit->setFocus();
        edit->setText(QStringLiteral("12"));
        edit->setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focusName(window), name);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->cursorPosition(), 1);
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
        edit->clear();
        if (next.isEmpty()) { // capitals from the first key on
            QTest::keyClicks(edit, typed.left(1));
            QCOMPARE(edit->text(), shown.left(1));
            typed.remove(0, 1);
        }
        QTest::keyClicks(edit, typed);
        if (!next.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(focusName(window), next);
        }
        QCOMPARE(edit->text(), shown);
    }
};

QTEST_MAIN(TestFieldConventions)
#include "tst_fieldconventions.moc"
