/*
 * Drives the program's first screens with real mouse clicks and window closes. A new
 * ProgramFixture surrounds each test, and most tests log in first, because the start menu is
 * reached only past the login. Controls are then fetched by object name, acted on, and judged by
 * which screen is visible and by what the program asked for. Routing counts the requests to end
 * and Shell lists the pages to open, so neither has to happen for real while the tests run.
 */
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "app/Velmora.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "kit/Shell.h"
#include "platform/Installation.h"
#include "register/MenuRegistro.h"
#include "register/Registro.h"
#include "shooters/Tiratori.h"
#include "statistics/MenuRiepilogo.h"
#include "statistics/Statistiche.h"
#include "weapons/Armi.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <memory>

using velmora::PictureButton;
using velmora::Routing;
using velmora::Shell;
using velmora::test::ProgramFixture;

namespace {
// Screens are looked up by this text, while Routing finds the same screens by C++ class.
const QString kStart = QStringLiteral("TfrmAvvio");

// Looks the control up afresh on each call, so a test that replaces the program never holds a
// pointer into the old one.
PictureButton *picture(const QString &name)
{
    return velmora::test::control<PictureButton>(ProgramFixture::screen(kStart), name);
}
} // namespace

class StartMenuTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and again before each data row, so every tile row
    // starts from a new program and needs its own login.
    void init() { m_program = std::make_unique<ProgramFixture>(); }
    // Destroys the program before the next one is built. A test may already have reset the pointer
    // itself; resetting it again does nothing.
    void cleanup() { m_program.reset(); }

    void startMenuLooksAsDescribed()
    {
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        QWidget *start = ProgramFixture::screen(kStart);
        QCOMPARE(start->windowTitle(), QStringLiteral(" Velmora"));
        // The window state is a set of flags, so only the maximized bit is tested and others may
        // be set beside it.
        QVERIFY(start->windowState() & Qt::WindowMaximized);
        QWidget *panel = start->findChild<QWidget *>(QStringLiteral("panAvvio"));
        QCOMPARE(panel->size(), QSize(995, 738));
        // The number is joined to the prefix, so "01" gives imgApp01 and btnApp01. The size
        // checked is that of the tile around the picture, not of the picture itself.
        for (const char *number : {"01", "02", "03", "04"}) {
            QCOMPARE(picture(QStringLiteral("imgApp") + QLatin1String(number))->parentWidget()->size(),
                     QSize(466, 232));
            QVERIFY(picture(QStringLiteral("btnApp") + QLatin1String(number)));
        }
        QCOMPARE(picture(QStringLiteral("imgInfo"))->size(), QSize(30, 30));
        // With NoFocus a click on an icon never takes the keyboard focus.
        for (const char *name : {"imgInfo", "imgGuida", "imgCopyright", "imgEsci", "icoSito", "imgApp01"}) {
            PictureButton *button = picture(QLatin1String(name));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(picture(QStringLiteral("imgEsci"))->cursor().shape(), Qt::PointingHandCursor);
    }

    void everyWorkAreaIsEnabled()
    {
        // Each of the four work areas has its screen, so no tile is greyed.
        QVERIFY(ProgramFixture::screen(QStringLiteral("TfrmMenuRiepilogo")));
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        for (const char *name :
             {"imgApp01", "btnApp01", "imgApp02", "btnApp02", "imgApp03", "btnApp03", "imgApp04", "btnApp04"})
            QVERIFY2(picture(QLatin1String(name))->isEnabled(), name);
        // The caption is clicked here because the data rows below reach this screen through the
        // picture.
        QTest::mouseClick(picture(QStringLiteral("btnApp04")), Qt::LeftButton);
        QVERIFY(ProgramFixture::screen(QStringLiteral("TfrmMenuRiepilogo"))->isVisible());
        QVERIFY(!ProgramFixture::screen(kStart)->isVisible());
    }

    // Tile 1 is tried by both picture and caption, and the others by one of the two, so each of
    // the four screens is reached at least once.
    void eachTileHandsOverToItsScreen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("target");
        QTest::newRow("picture 1") << "imgApp01"
                                   << "TfrmTiratori";
        QTest::newRow("caption 1") << "btnApp01"
                                   << "TfrmTiratori";
        QTest::newRow("picture 2") << "imgApp02"
                                   << "TfrmArmi";
        QTest::newRow("caption 3") << "btnApp03"
                                   << "TfrmMenuRegistro";
        QTest::newRow("picture 4") << "imgApp04"
                                   << "TfrmMenuRiepilogo";
    }
    void eachTileHandsOverToItsScreen()
    {
        QFETCH(QString, control);
        QFETCH(QString, target);
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        QVERIFY(picture(control)->isEnabled());
        QTest::mouseClick(picture(control), Qt::LeftButton);
        QWidget *screen = ProgramFixture::screen(target);
        // The pointer is tested first, so a screen that is not found fails the check instead of
        // crashing the test.
        QVERIFY(screen && screen->isVisible());
        QVERIFY(!ProgramFixture::screen(kStart)->isVisible());
        // The start menu has just been hidden. That must not count as closing it, which would ask
        // the program to end.
        QCOMPARE(Routing::takeEndRequests(), 0);
    }

    // Screens reach each other by class: every main screen once, the start menu as the way back,
    // and none left behind once the program is stopped.
    void mainScreensAreReachedByTheirClass()
    {
        // The order matters: the list is compared element by element with Routing::screens(), so a
        // missing, extra, null or misplaced screen fails.
        const QList<QWidget *> byClass = {
            Routing::screen<velmora::TfrmPassword>(),       Routing::screen<velmora::TfrmAvvio>(),
            Routing::screen<velmora::TfrmCambiaPassword>(), Routing::screen<velmora::TfrmTiratori>(),
            Routing::screen<velmora::TfrmArmi>(),           Routing::screen<velmora::TfrmMenuRegistro>(),
            Routing::screen<velmora::TfrmRegistro>(),       Routing::screen<velmora::TfrmStatistiche>(),
            Routing::screen<velmora::TfrmMenuRiepilogo>(),
        };
        QCOMPARE(byClass, Routing::screens());
        QCOMPARE(Routing::startMenu(), ProgramFixture::screen(kStart));
        // The comparison above would also hold if both sides were null, so the pointer is checked
        // by itself.
        QVERIFY(Routing::startMenu());

        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        QVERIFY(ProgramFixture::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
        Routing::backToStartMenu(Routing::screen<velmora::TfrmArmi>());
        QVERIFY(ProgramFixture::screen(kStart)->isVisible());
        QVERIFY(!Routing::screen<velmora::TfrmArmi>()->isVisible());

        // Stops the program inside the test, so what Routing still knows afterwards can be
        // examined.
        m_program.reset();
        QVERIFY(Routing::screens().isEmpty());
        QCOMPARE(Routing::screen<velmora::TfrmRegistro>(), nullptr);
        QCOMPARE(Routing::startMenu(), nullptr);
    }

    void exitIconEndsTheProgram()
    {
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        // Zero before the click ties the single request counted after it to the icon and not to
        // the login.
        QCOMPARE(Routing::takeEndRequests(), 0);
        QTest::mouseClick(picture(QStringLiteral("imgEsci")), Qt::LeftButton);
        QCOMPARE(Routing::takeEndRequests(), 1);
    }

    void closingTheStartMenuEndsTheProgram()
    {
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        ProgramFixture::screen(kStart)->close();
        QCOMPARE(Routing::takeEndRequests(), 1);
    }

    void closingTheLoginEndsTheProgram()
    {
        QWidget *login = ProgramFixture::screen(QStringLiteral("TfrmPassword"));
        // The login shows no close button, yet the window can still be closed by other means, so
        // close() is called directly.
        QVERIFY(!(login->windowFlags() & Qt::WindowCloseButtonHint));
        login->close();
        QCOMPARE(Routing::takeEndRequests(), 1);
    }

    void bannerOpensTheMakersPage()
    {
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        // Without this, an empty address would match an empty request in the comparison below.
        QVERIFY(!velmora::installation::makerWebsite().isEmpty());
        QTest::mouseClick(picture(QStringLiteral("icoSito")), Qt::LeftButton);
        // Comparing the whole list also proves that one click asks for one page only.
        QCOMPARE(Shell::takeRequests(), QStringList{velmora::installation::makerWebsite()});
        QVERIFY(ProgramFixture::screen(kStart)->isVisible());
    }

    void cornerIconsAreEnabled()
    {
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        for (const char *name : {"imgInfo", "imgGuida", "imgCopyright", "imgEsci"})
            QVERIFY2(picture(QLatin1String(name))->isEnabled(), name);
    }

    void startupFixesItalianConventionsOnAnyMachine()
    {
        // The order counts: the old program goes, the machine is made to look American, and only
        // then does a new program start and set its own conventions.
        m_program.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("LANG", "en_US.UTF-8");
        m_program = std::make_unique<ProgramFixture>();
        // Cleared before the checks, because a failing QCOMPARE leaves the function at once and
        // the variable would stay set for later tests.
        qunsetenv("LANG");
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        // American conventions would give 1,234.50. Here the comma is the decimal sign and the
        // thousands are not grouped.
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
        QCOMPARE(QLocale().toDouble(QStringLiteral("12,5")), 12.5);
        // The standard buttons of the message boxes read in Italian.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
        // The ampersand marks the shortcut letter and belongs to the text looked up, so it must be
        // in the key as well.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
    }

    void programCanBeStartedAgain()
    {
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
        // Starts the same fixture a second time without destroying it: the login must be back in
        // front and the earlier login no longer count.
        m_program->start();
        QVERIFY(ProgramFixture::screen(QStringLiteral("TfrmPassword"))->isVisible());
        QVERIFY(!ProgramFixture::screen(kStart)->isVisible());
        QVERIFY(ProgramFixture::logIn(QStringLiteral("SEGRETO")));
    }

private:
    // Owns the running program. It is null between tests and after a test has stopped the program
    // itself.
    std::unique_ptr<ProgramFixture> m_program;
};

// The class is visible in this source file only, so the test runner gets it as a plain QObject,
// which the caller then owns.
std::unique_ptr<QObject> makeStartMenuTest()
{
    return std::make_unique<StartMenuTest>();
}

#include "tst_startmenu.moc"
