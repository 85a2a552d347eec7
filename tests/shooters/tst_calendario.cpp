/*
 * Drives the date picker both from the date fields of the shooter card and on its own, checking
 * which keys open it, which field its date lands in and what cancelling leaves behind. Each test
 * row gets its own program run, stopped at the login window, and the tests that need the card log
 * in themselves. The picker is modal, so a test queues its answer with whenModalOpens before the
 * key press or call that opens it, and checks the outcome once that returns. Values seen inside
 * the answer reach the checks through locals captured by reference.
 */
#include "ShooterScreen.h"

#include "kit/Calendario.h"

using namespace velmora;
using namespace velmora::test;

namespace {
// The program's clock is set to this day at 09:00. It differs from kPicked and kEarlier, so a
// wrong result shows which of the three dates was used.
const QDate kToday(2026, 3, 17);
const QDate kPicked(2026, 3, 5); // written with leading zeros: 05/03/2026
const QString kEarlier = QStringLiteral("01/01/2020");

// The date fields of the shooter card; pickerHandsTheDateBack adds two more to reach the full set
// of seven.
const QStringList kDateFields = {"txtStudio", "txtInizioTes", "txtFineTes", "txtInizioPor", "txtFinePor"};

// What a picker looked like when it opened.
struct Opened
{
    bool opened = false;
    QString objectName;
    QString caption;
    QSize size;
    // Invalid when the picker has no calendar, so the comparison with kToday fails instead of
    // reading through a null pointer.
    QDate selected;
    QPoint centre;
};

// Copies the picker's state by value while it is still open, because no picker is left under the
// screen by the time the checks run. A null picker gives the default Opened, with opened false.
Opened describe(QWidget *picker)
{
    Opened o;
    if (!picker) return o;
    o.opened = true;
    o.objectName = picker->objectName();
    o.caption = picker->windowTitle();
    o.size = picker->size();
    auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti"));
    o.selected = calendar ? calendar->selectedDate() : QDate();
    o.centre = picker->frameGeometry().center();
    return o;
}
} // namespace

class TestCalendario : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importWritesThePickedDate_data();
    void importWritesThePickedDate();
    void annullaLeavesTheField_data();
    void annullaLeavesTheField();
    void emptyingKeysOpenNoPicker_data();
    void emptyingKeysOpenNoPicker();
    void pickerHandsTheDateBack_data();
    void pickerHandsTheDateBack();
    void datesAndAmountsKeepTheirFormUnderAnotherLocale();

private:
    // One object serves every row; startProgramOnly drops the previous program before building the
    // next, so no card or archive carries over.
    ShooterScreen m_session{QDateTime(kToday, QTime(9, 0))};
};

// Stops short of logging in so that the locale test can start the program again under another
// locale first.
void TestCalendario::init()
{
    QVERIFY(m_session.startProgramOnly());
}

void TestCalendario::cleanup()
{
    m_session.stop();
    // The default locale belongs to the whole process, so the change made by the locale test would
    // otherwise reach the tests run after it.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestCalendario::importWritesThePickedDate_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("medical certificate") << "txtStudio";
    QTest::newRow("card issued") << "txtInizioTes";
    QTest::newRow("card expiry") << "txtFineTes";
    QTest::newRow("licence issued") << "txtInizioPor";
    QTest::newRow("licence expiry") << "txtFinePor";
}

void TestCalendario::importWritesThePickedDate()
{
    QFETCH(QString, field);
    QVERIFY(m_session.logInAndOpen());
    // All five fields start with the same known date, so a pick written into the wrong field shows
    // up as well as one that is not written at all.
    for (const QString &name : kDateFields)
        m_session.edit(name)->setText(kEarlier);
    QLineEdit *edit = m_session.edit(field);
    edit->setFocus();

    Opened opened;
    whenModalOpens([&](QWidget *picker) {
        opened = describe(picker);
        pickDate(picker, kPicked, QStringLiteral("btnImportaData"));
    });
    QTest::keyClick(edit, Qt::Key_5); // any key asks for a date instead of typing
    QVERIFY(opened.opened);
    QCOMPARE(opened.objectName, QStringLiteral("TfrmCalendario"));
    QCOMPARE(opened.caption, QStringLiteral(" Importazione data"));
    QCOMPARE(opened.size, QSize(253, 294));
    QCOMPARE(opened.selected, kToday); // today, whatever the field held
    // Adds the horizontal and vertical offsets and leaves room for integer rounding, as an odd
    // width such as 253 cannot be halved exactly: an offset of (1, 1) passes, (2, 1) gives 3 and
    // fails.
    QVERIFY((opened.centre - m_session.screen()->frameGeometry().center()).manhattanLength() <= 2);

    for (const QString &name : kDateFields)
        QCOMPARE(m_session.text(name), name == field ? QStringLiteral("05/03/2026") : kEarlier);
    QVERIFY(m_session.screen()->findChildren<TfrmCalendario *>().isEmpty()); // one window per opening
    QVERIFY(Messages::takeShown().isEmpty());
}

void TestCalendario::annullaLeavesTheField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    // A key that would type, or an arrow, asks for a date.
    QTest::newRow("empty, a letter") << "" << int(Qt::Key_A);
    QTest::newRow("holding a date, a digit") << "01/01/2020" << int(Qt::Key_5);
    QTest::newRow("an arrow") << "01/01/2020" << int(Qt::Key_Up);
}

void TestCalendario::annullaLeavesTheField()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QVERIFY(m_session.logInAndOpen());
    QLineEdit *txtFineTes = m_session.edit("txtFineTes");
    txtFineTes->setText(before);
    txtFineTes->setFocus();
    bool opened = false;
    whenModalOpens([&](QWidget *picker) {
        // Without this flag the test would also pass if no picker came up, since the text would be
        // unchanged then too.
        opened = picker != nullptr;
        // Another date is selected before cancelling, so a picker that wrote its selection anyway
        // would leave 05/03/2026 in the field.
        pickDate(picker, kPicked, QStringLiteral("btnAnnulla"));
    });
    QTest::keyClick(txtFineTes, Qt::Key(key));
    QVERIFY(opened);
    QCOMPARE(txtFineTes->text(), before);
    QVERIFY(m_session.screen()->findChildren<TfrmCalendario *>().isEmpty());
}

void TestCalendario::emptyingKeysOpenNoPicker_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("modifiers");
    const int none = Qt::NoModifier;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << ""
                               << "txtStudio" << none;
    QTest::newRow("delete") << int(Qt::Key_Delete) << ""
                            << "txtStudio" << none;
    // Unlike the two emptying keys, the keys from here on must keep the date; what varies is where
    // the focus ends.
    QTest::newRow("enter moves on") << int(Qt::Key_Return) << "01/01/2020"
                                    << "txtEnte" << none;
    // Tab and Shift+Tab follow the field order; a modifier pressed alone (the first half of
    // Shift+Tab or Alt+Tab) does nothing.
    QTest::newRow("tab moves on") << int(Qt::Key_Tab) << "01/01/2020"
                                  << "txtEnte" << none;
    QTest::newRow("shift tab moves back") << int(Qt::Key_Backtab) << "01/01/2020"
                                          << "txtProfessione" << int(Qt::ShiftModifier);
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << "01/01/2020"
                                 << "txtStudio" << int(Qt::ShiftModifier);
    QTest::newRow("ctrl alone") << int(Qt::Key_Control) << "01/01/2020"
                                << "txtStudio" << int(Qt::ControlModifier);
    QTest::newRow("alt alone") << int(Qt::Key_Alt) << "01/01/2020"
                               << "txtStudio" << int(Qt::AltModifier);
}

void TestCalendario::emptyingKeysOpenNoPicker()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, focusAfter);
    QFETCH(int, modifiers);
    QVERIFY(m_session.logInAndOpen());
    QLineEdit *txtStudio = m_session.edit("txtStudio");
    txtStudio->setText(kEarlier);
    txtStudio->setFocus();
    bool opened = false;
    whenModalOpens([&](QWidget *picker) { opened = picker != nullptr; });
    // Key and modifiers travel through the data table as plain int and are turned back into Qt
    // types here.
    QTest::keyClick(txtStudio, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(0); // lets the check above run: it finds no picker
    QVERIFY(!opened);
    QCOMPARE(txtStudio->text(), text);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
}

void TestCalendario::pickerHandsTheDateBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("handed"); // invalid: no date
    QTest::newRow("Importa") << "btnImportaData" << QDate(2027, 12, 9);
    QTest::newRow("Annulla") << "btnAnnulla" << QDate();
}

// The picker on its own, over an owner that has all seven date fields of the screens: it hands
// the date back to the one who asked and writes into none of the owner's fields itself.
void TestCalendario::pickerHandsTheDateBack()
{
    QFETCH(QString, button);
    QFETCH(QDate, handed);
    QWidget owner;
    const QStringList names = kDateFields + QStringList{"txtDataEnt", "txtDataUsc"};
    for (const QString &name : names) {
        auto *edit = new QLineEdit(kEarlier, &owner);
        edit->setObjectName(name);
    }
    owner.show();

    bool opened = false;
    whenModalOpens([&](QWidget *picker) {
        opened = picker != nullptr;
        pickDate(picker, QDate(2027, 12, 9), button);
    });
    const std::optional<QDate> date = openCalendario(&owner);
    QVERIFY(opened);
    // Checked apart from the value, because value_or below turns an empty result into an invalid
    // date: an optional holding an invalid date would otherwise pass for a cancelled pick.
    QCOMPARE(date.has_value(), handed.isValid());
    QCOMPARE(date.value_or(QDate()), handed);
    for (const QString &name : names)
        QCOMPARE(owner.findChild<QLineEdit *>(name)->text(), kEarlier);
    QVERIFY(owner.findChildren<TfrmCalendario *>().isEmpty());
}

// A machine set to another language still reads and writes dd/mm/yyyy dates and comma amounts.
void TestCalendario::datesAndAmountsKeepTheirFormUnderAnotherLocale()
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Set before the restart so that start-up itself runs under the English locale, and once more
    // afterwards so that the screen does too.
    QLocale::setDefault(english);
    m_session.program().start();
    QLocale::setDefault(english); // whatever start-up chose
    QVERIFY(m_session.logInAndOpen());

    // Saving needs all seven fields. This also puts 01/01/2026 in txtInizioTes and 35,00 in
    // txtQuota, both replaced below.
    m_session.fillRequired();
    QLineEdit *txtInizioTes = m_session.edit("txtInizioTes");
    txtInizioTes->setFocus();
    whenModalOpens([](QWidget *picker) { pickDate(picker, kPicked, QStringLiteral("btnImportaData")); });
    QTest::keyClick(txtInizioTes, Qt::Key_1);
    QCOMPARE(txtInizioTes->text(), QStringLiteral("05/03/2026"));
    // Back from the picker (the offscreen platform does not hand the activation back by itself).
    m_session.screen()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_session.screen()));

    QLineEdit *txtQuota = m_session.edit("txtQuota");
    txtQuota->setFocus();
    // Typing then replaces the 35,00 already there instead of being added to it.
    txtQuota->selectAll();
    QTest::keyClicks(txtQuota, QStringLiteral("1234,5"));
    m_session.click("cmdSalva");
    // Saving fills the amount up to two decimals and keeps the comma without grouping: 1234,5
    // becomes 1234,50, where US English formatting would give 1,234.50.
    QCOMPARE(txtQuota->text(), QStringLiteral("1234,50"));
    // The folder is new for each test, so the card just saved is record 1. Looking fields up with
    // value() yields an empty text for a missing index, which fails the comparison rather than
    // reading out of range.
    const QStringList stored = m_session.storedTexts(1);
    QCOMPARE(stored.value(shooterLayout().indexOf(u"Quota")), QStringLiteral("1234,50"));
    QCOMPARE(stored.value(shooterLayout().indexOf(u"InizioTes")), QStringLiteral("05/03/2026"));
}

QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
