/*
 * Drives the menu that asks for a register year through its own widgets, then checks the messages
 * shown, the focus, which screens are visible and which files exist. Before every test init starts
 * a fresh program on a fixed date, logs in, opens the menu by its tile and empties the message
 * list. The tests then type into the year field, press a button and look at the outcome. Tests
 * that pass a refused year check that a warning appears and the register stays hidden; those that
 * leave the menu check where control goes next.
 */
#include "support/MessageTexts.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Messages.h"
#include "register/Registro.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

class TestMenuRegistro : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_program;
    // Not owned here. QtTest runs all tests on one object while the program is rebuilt for each,
    // so init must look the menu up again every time.
    QWidget *m_menu = nullptr;

    QLineEdit *year() const { return control<QLineEdit>(m_menu, QStringLiteral("txtAnnoFatture")); }
    // Tests call isVisible() on the result while the register is still closed, so the screen has
    // to exist before it is first opened.
    static QWidget *registro() { return ProgramFixture::screen(QStringLiteral("TfrmRegistro")); }

private slots:
    void init()
    {
        // This date is where the expected year 2026 and the card number 1/2026 come from; changing
        // it breaks those checks.
        m_program = std::make_unique<ProgramFixture>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        QVERIFY(ProgramFixture::logIn());
        QVERIFY(ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro")));
        m_menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
        // Drops whatever was shown up to here, so that a later takeShown() returns just what the
        // test itself caused.
        Messages::takeShown();
    }

    void cleanup() { m_program.reset(); }

    void showsTheCurrentYear()
    {
        QCOMPARE(m_menu->windowTitle(), QStringLiteral(" Velmora - Registro Frequenze Tiratori"));
        QCOMPARE(year()->text(), QStringLiteral("2026"));
        QCOMPARE(year()->maxLength(), 4);
        QCOMPARE(focusName(m_menu), QStringLiteral("txtAnnoFatture"));
        QVERIFY(!ProgramFixture::startMenu()->isVisible());
    }

    void textsOfTheMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("information") << "lblInformazioni"
                                     << "In questo ambiente è possibile registrare gli ingressi e le uscite dei "
                                        "tiratori e visualizzare grafici statistici degli accessi mensili.";
        QTest::newRow("register heading") << "intAnnoFatture"
                                          << "Registrazione ingressi e uscite:";
        QTest::newRow("year label") << "titAnnoFatture"
                                    << "Anno:";
        QTest::newRow("statistics heading") << "intAnnoRiepStats"
                                            << "Grafici statistici accessi mensili:";
    }

    void textsOfTheMenu()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The local string named control hides the helper function, hence the test:: in front of
        // it.
        auto *label = test::control<QLabel>(m_menu, control);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        for (const char *button : {"btnApriFatture", "btnApriRiepStats"})
            QCOMPARE(test::control<QPushButton>(m_menu, QString::fromLatin1(button))->text(), QStringLiteral("Apri"));
        // The pictures only have to exist as labels; what they show is not checked. The name is
        // printed on failure, as the loop would otherwise not tell which one is missing.
        for (const char *picture : {"imgLogo01", "imgLogo02", "imgLogo03", "icoVisitatore", "icoStats"})
            QVERIFY2(test::control<QLabel>(m_menu, QString::fromLatin1(picture)), picture);
    }

    void yearNeedsFourDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("one") << QStringLiteral("7");
        QTest::newRow("three") << QStringLiteral("202");
    }

    void yearNeedsFourDigits()
    {
        QFETCH(QString, typed);
        year()->clear();
        // Real key presses go through the field's own guards. The empty row sends none and leaves
        // the cleared field as it is.
        QTest::keyClicks(year(), typed);
        click(m_menu, QStringLiteral("btnApriFatture"));
        // The whole list is compared, so a second message would fail the test as well.
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kFourDigits));
        QCOMPARE(focusName(m_menu), QStringLiteral("txtAnnoFatture"));
        QVERIFY(m_menu->isVisible());
        QVERIFY(!registro()->isVisible());
    }

    void yearTakesDigitsOnly()
    {
        year()->clear();
        // The a, the minus, the blank and the dot are dropped without using up the length of four:
        // eight keys leave 2, 0, 2, 5.
        QTest::keyClicks(year(), QStringLiteral("2a0- 2.5"));
        QCOMPARE(year()->text(), QStringLiteral("2025"));
    }

    // A year that is no year never names a file, however it came into the field.
    void onlyFourDigitsNameARegister_data()
    {
        // Each text is exactly four characters long, so a check of the length alone would let all
        // of them through.
        QTest::addColumn<QString>("text");
        QTest::newRow("a path") << "../x";
        QTest::newRow("letters") << "abcd";
        QTest::newRow("blanks") << "20 6";
    }
    void onlyFourDigitsNameARegister()
    {
        QFETCH(QString, text);
        year()->setText(text); // past the field's guards: Apri's own check must hold

        click(m_menu, QStringLiteral("btnApriFatture"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kFourDigits));
        QVERIFY(!registro()->isVisible());
        QCOMPARE(QDir(m_program->folder()).entryList(QDir::Files).filter(QStringLiteral(".vis")), QStringList());
        // This file would land in the parent folder, which the listing above does not cover.
        QVERIFY(!QFile::exists(m_program->path(QStringLiteral("../x.vis"))));
    }

    void tabMovesToOpen()
    {
        QTest::keyClick(year(), Qt::Key_Tab);
        QCOMPARE(focusName(m_menu), QStringLiteral("btnApriFatture"));
        QCOMPARE(year()->text(), QStringLiteral("2026"));
    }

    void otherKeysStayInTheYear_data()
    {
        QTest::addColumn<int>("key");
        // The cast is needed because QtTest wants the value to have exactly the column's type,
        // here int.
        QTest::newRow("home") << int(Qt::Key_Home);
        QTest::newRow("space") << int(Qt::Key_Space);
    }

    void otherKeysStayInTheYear()
    {
        QFETCH(int, key);
        // The cursor stands between 20 and 26, so a Home that took effect would show as position
        // 0.
        year()->setCursorPosition(2);
        QTest::keyClick(year(), Qt::Key(key));
        QCOMPARE(focusName(m_menu), QStringLiteral("txtAnnoFatture"));
        QCOMPARE(year()->text(), QStringLiteral("2026"));
        QCOMPARE(year()->cursorPosition(), 2);
    }

    // Return behaves like Tab here: it neither opens the register nor checks the year, so no
    // message may appear.
    void enterOnlyMovesToOpen()
    {
        QTest::keyClick(year(), Qt::Key_Return);
        QCOMPARE(focusName(m_menu), QStringLiteral("btnApriFatture"));
        QVERIFY(m_menu->isVisible());
        QVERIFY(!registro()->isVisible());
        QVERIFY(Messages::takeShown().isEmpty());
    }

    void openingANewYearCreatesItsEmptyFile()
    {
        year()->clear();
        QTest::keyClicks(year(), QStringLiteral("2031"));
        // Checked before the click, so that finding the file afterwards proves that opening the
        // register created it.
        QVERIFY(!QFile::exists(m_program->path(QStringLiteral("2031.vis"))));
        click(m_menu, QStringLiteral("btnApriFatture"));

        QVERIFY(registro()->isVisible());
        QVERIFY(!m_menu->isVisible());
        QCOMPARE(registro()->windowTitle(), QStringLiteral(" Velmora - Registro Frequenze Tiratori anno 2031"));
        // The cast gives access to year() and archivePath(), which a plain QWidget does not have.
        auto *opened = qobject_cast<TfrmRegistro *>(registro());
        QVERIFY(opened);
        QCOMPARE(opened->year(), QStringLiteral("2031"));
        QCOMPARE(opened->archivePath(), m_program->path(QStringLiteral("2031.vis")));
        const QFileInfo file(m_program->path(QStringLiteral("2031.vis")));
        QVERIFY(file.exists());
        QCOMPARE(file.size(), 0);
        // The card number takes today's year, not the register's.
        QCOMPARE(control<QLineEdit>(registro(), QStringLiteral("txtNumScheda"))->text(), QStringLiteral("1/2026"));
    }

    void closingTheRegisterLeadsToTheStartMenu()
    {
        click(m_menu, QStringLiteral("btnApriFatture"));
        QVERIFY(activate(registro()));
        click(registro(), QStringLiteral("cmdEsci"));
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!registro()->isVisible());
        QVERIFY(!m_menu->isVisible());
    }

    // Each showing of the menu starts with the start menu as its way out, whatever the visit
    // before chose.
    void aLaterVisitLeadsOutToTheStartMenu_data()
    {
        // The exit control is a column of its own because the two screens name it differently.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("exit");
        QTest::newRow("after the register") << "btnApriFatture"
                                            << "TfrmRegistro"
                                            << "cmdEsci";
        QTest::newRow("after the statistics") << "btnApriRiepStats"
                                              << "TfrmStatistiche"
                                              << "imgEsci";
    }
    void aLaterVisitLeadsOutToTheStartMenu()
    {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(QString, exit);
        QWidget *visited = ProgramFixture::screen(screen);
        click(m_menu, button);
        QVERIFY(activate(visited));
        click(visited, exit);
        QVERIFY(ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro")));
        // The pointer from init is used again, so reopening the tile has to show the same menu
        // widget, not a new one.
        click(m_menu, QStringLiteral("imgEsci"));
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_menu->isVisible());
        QVERIFY(!visited->isVisible());
    }

    void exitLeadsToTheStartMenu()
    {
        click(m_menu, QStringLiteral("imgEsci"));
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_menu->isVisible());
        QVERIFY(!registro()->isVisible());
    }

    void statisticsButtonLeadsToTheStatistics()
    {
        QWidget *statistics = ProgramFixture::screen(QStringLiteral("TfrmStatistiche"));
        QVERIFY(statistics);
        // A click on a disabled button does nothing; checking this first tells that case from a
        // button that leads to the wrong place.
        QVERIFY(control<QPushButton>(m_menu, QStringLiteral("btnApriRiepStats"))->isEnabled());
        click(m_menu, QStringLiteral("btnApriRiepStats"));
        QVERIFY(statistics->isVisible());
        QVERIFY(!m_menu->isVisible());
        QVERIFY(!registro()->isVisible());
    }
};

// Widgets need a full QApplication, which this macro sets up; the guiless variant would not do.
QTEST_MAIN(TestMenuRegistro)
#include "tst_menuregistro.moc"
