// Help, information and splash windows as opened from the real screens: the right topic for each
// help button, the same text on every opening, and every link handed to the shell seam in a form
// the shell can open.
#include "CheckScreens.h"
#include "support/ShownMessages.h"

#include "checks/Guida.h"
#include "checks/HelpTopics.h"
#include "checks/LinkLabel.h"
#include "kit/Shell.h"
#include "platform/Installation.h"
#include "records/ProgramFolder.h"
#include "records/RecordLayout.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using velmora::help::HelpTopic;

Q_DECLARE_METATYPE(velmora::help::HelpTopic)

namespace {
struct Opened
{
    QString window;
    QString owner;
    QString title;
    QString shown;
    QString body;
    int scroll = -1;
};

Opened look(QWidget *modal)
{
    Opened opened;
    if (!modal) return opened;
    opened.window = modal->objectName();
    opened.owner = modal->parentWidget() ? modal->parentWidget()->objectName() : QString();
    if (auto *guida = qobject_cast<TfrmGuida *>(modal)) {
        opened.title = screenControl<QLabel>(guida, QStringLiteral("lblTitolo"))->text();
        auto *txtGuida = screenControl<QPlainTextEdit>(guida, QStringLiteral("txtGuida"));
        opened.shown = txtGuida->toPlainText();
        opened.body = guida->body();
        opened.scroll = txtGuida->verticalScrollBar()->value();
        // Read down to the end, as a user would before closing.
        txtGuida->verticalScrollBar()->setValue(txtGuida->verticalScrollBar()->maximum());
    }
    return opened;
}

// What a click on `button` of `screen` opened.
Opened openFrom(QWidget *screen, const QString &button)
{
    Opened opened;
    whenModalOpens([&opened](QWidget *modal) { opened = look(modal); });
    click(screen, button);
    return opened;
}

// The request as the shell receives it: the quotes callers put around a path taken off.
QString unquoted(const QString &request)
{
    return request.size() >= 2 && request.startsWith(QLatin1Char('"')) && request.endsWith(QLatin1Char('"'))
               ? request.mid(1, request.size() - 2)
               : request;
}
} // namespace

class TestHelpWindows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_area = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
        Shell::takeRequests();
        Messages::takeShown();
    }
    void cleanup() { m_area.reset(); }

    // Every help button of every window, reached as the user reaches it: `window` holds `button`,
    // `via` is the way there (a start menu tile, then buttons; a window opened with exec is driven
    // while it is open).
    void helpButtonOpensItsTopic_data()
    {
        QTest::addColumn<QStringList>("via");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("title");
        const QString registerTitle = QStringLiteral("App Registro Frequenze Tiratori");
        const QString statisticsTitle = QStringLiteral("Grafici statistici accessi mensili");
        const QString summaryTitle = QStringLiteral("App Riepilogo Accessi");
        QTest::newRow("start menu") << QStringList{} << "TfrmAvvio"
                                    << "imgGuida" << HelpTopic::Avvio << "Uno sguardo a Velmora";
        QTest::newRow("shooters") << QStringList{"01"} << "TfrmTiratori"
                                  << "cmdGuida" << HelpTopic::Tiratori << "App Archivio Tiratori";
        QTest::newRow("weapons") << QStringList{"02"} << "TfrmArmi"
                                 << "cmdGuida" << HelpTopic::Armi << "App Schedario Armi";
        QTest::newRow("year menu") << QStringList{"03"} << "TfrmMenuRegistro"
                                   << "imgGuida" << HelpTopic::Registro << registerTitle;
        QTest::newRow("register") << QStringList{"03", "btnApriFatture"} << "TfrmRegistro"
                                  << "cmdGuida" << HelpTopic::Registro << registerTitle;
        QTest::newRow("statistics, year") << QStringList{"03", "btnApriRiepStats"} << "TfrmStatistiche"
                                          << "imgGuida" << HelpTopic::Statistiche << statisticsTitle;
        QTest::newRow("statistics, chart")
            << QStringList{"03", "btnApriRiepStats", "txtAnno=2026", "btnApri"} << "TfrmStatistiche"
            << "cmdGuida" << HelpTopic::Statistiche << statisticsTitle;
        QTest::newRow("summary request") << QStringList{"04"} << "TfrmMenuRiepilogo"
                                         << "imgGuida" << HelpTopic::Riepilogo << summaryTitle;
        QTest::newRow("summary result") << QStringList{"04",
                                                       "txtGiornoInizio=01",
                                                       "txtMeseInizio=Gennaio",
                                                       "txtGiornoFine=31",
                                                       "txtMeseFine=Dicembre",
                                                       "btnVisualizza"}
                                        << "TfrmRiepilogo"
                                        << "imgGuida" << HelpTopic::Riepilogo << summaryTitle;
        QTest::newRow("shooter export") << QStringList{"01", "cmdEsporta"} << "TfrmExpTiratori"
                                        << "cmdGuida" << HelpTopic::ExpTiratori
                                        << "Esportazione archivio tiratori in Microsoft Excel";
        QTest::newRow("weapon export") << QStringList{"02", "cmdEsporta"} << "TfrmExpArmi"
                                       << "cmdGuida" << HelpTopic::ExpArmi
                                       << "Esportazione schedario armi in Microsoft Excel";
        QTest::newRow("register export") << QStringList{"03", "btnApriFatture", "cmdExcel"} << "TfrmExpVisite"
                                         << "cmdGuida" << HelpTopic::ExpVisite
                                         << "Esportazione registro accessi tiratori in Microsoft Excel";
    }

    void helpButtonOpensItsTopic()
    {
        QFETCH(QStringList, via);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(HelpTopic, topic);
        QFETCH(QString, title);
        // One visit in the year on view, so that every window of the register and the summary opens.
        QVERIFY(m_area->append(QStringLiteral("2026.vis"), accessLayout(),
                               {{{"DataEnt", "02/03/2026"}, {"Tiratore", "ROSSI MARIO"}}}));
        bool reached = false;
        reach(via, window, [&](QWidget *from) {
            reached = true;
            checkHelpButton(from, window, button, topic, title);
        });
        QVERIFY(reached);
    }

private:
    // Goes the way `via` from the start menu (a tile, then buttons to click or "field=text" to type
    // or choose) and runs `atWindow` on `window` once it is on view.
    static void reach(QStringList via, const QString &window, const std::function<void(QWidget *)> &atWindow)
    {
        static const QHash<QString, QString> tileScreens{
            {"01", "TfrmTiratori"}, {"02", "TfrmArmi"}, {"03", "TfrmMenuRegistro"}, {"04", "TfrmMenuRiepilogo"}};
        QWidget *from = ProgramFixture::startMenu();
        if (!via.isEmpty()) {
            const QString tile = via.takeFirst();
            const QString screen = tileScreens.value(tile);
            QVERIFY(ProgramFixture::openTile(tile, screen));
            from = ProgramFixture::screen(screen);
        }
        while (!via.isEmpty()) {
            const QString step = via.takeFirst();
            if (step.contains(QLatin1Char('='))) {
                choose(from, step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
                continue;
            }
            if (via.isEmpty() && !ProgramFixture::screen(window)) {
                // The last step opens a window with exec: it is driven while it is open.
                whenOpen(window, atWindow);
                click(from, step);
                return;
            }
            click(from, step);
            from = visibleScreen();
            QVERIFY(from);
        }
        QVERIFY(activate(from));
        QCOMPARE(from->objectName(), window);
        atWindow(from);
    }

    static void choose(QWidget *window, const QString &name, const QString &text)
    {
        if (auto *combo = qobject_cast<QComboBox *>(control(window, name))) {
            QVERIFY(combo->findText(text) >= 0);
            combo->setCurrentIndex(combo->findText(text));
        } else {
            auto *field = control<QLineEdit>(window, name);
            QVERIFY(field);
            field->setText(text);
        }
    }

    // The one main screen on view.
    static QWidget *visibleScreen()
    {
        QWidget *shown = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && ProgramFixture::screen(top->objectName()) == top) {
                if (shown) return nullptr;
                shown = top;
            }
        return shown;
    }

    static void checkHelpButton(QWidget *from, const QString &screen, const QString &button, HelpTopic topic,
                                const QString &title)
    {
        const Opened first = openFrom(from, button);
        QCOMPARE(first.window, QStringLiteral("TfrmGuida"));
        QCOMPARE(first.owner, screen);
        QCOMPARE(first.title, title);
        QCOMPARE(first.body, help::helpBody(topic));
        QCOMPARE(first.scroll, 0);
        // The paragraphs are shown with one empty line between them, none before or after.
        const QStringList lines = first.shown.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2 * help::helpParagraphs(topic).size() - 1);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i].isEmpty(), i % 2 == 1);
        QCOMPARE(first.shown, QString(first.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

        // A second opening starts again from the top with the same text.
        const Opened second = openFrom(from, button);
        QCOMPARE(second.title, first.title);
        QCOMPARE(second.shown, first.shown);
        QCOMPARE(second.scroll, 0);
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    }

private slots:
    void helpWindowLooks()
    {
        TfrmGuida window;
        QCOMPARE(window.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(window.size(), QSize(670, 572));
        auto *lblTitolo = screenControl<QLabel>(&window, QStringLiteral("lblTitolo"));
        QCOMPARE(lblTitolo->text(), QStringLiteral("Argomento della guida."));
        QCOMPARE(lblTitolo->palette().color(QPalette::WindowText), QColor(0xDC, 0x14, 0x3C));
        QVERIFY(screenControl<QPlainTextEdit>(&window, QStringLiteral("txtGuida"))->isReadOnly());
        auto *lnkWeb = screenControl<LinkLabel>(&window, QStringLiteral("lnkWeb"));
        QCOMPARE(lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
        QVERIFY(lnkWeb->font().underline());
        QVERIFY(!screenControl<QLabel>(&window, QStringLiteral("imgLogo"))->pixmap().isNull());
    }

    void pdfLinkQuotesAFolderWithBlanks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("link") << "lnkWeb";
        QTest::newRow("picture") << "imgPDF";
    }

    void pdfLinkQuotesAFolderWithBlanks()
    {
        QFETCH(QString, control);
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("Programmi del poligono/Velmora 2026"));
        QVERIFY(QDir().mkpath(folder));
        setProgramFolder(folder);
        TfrmGuida window;
        window.show();
        auto *lnkWeb = screenControl<LinkLabel>(&window, QStringLiteral("lnkWeb"));
        QCOMPARE(lnkWeb->colour(), QColor(0x00, 0x00, 0x8B));
        QWidget *target = screenControl(&window, control);
        QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
        if (target == lnkWeb) QCOMPARE(lnkWeb->colour(), QColor(0xFF, 0xA5, 0x00));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center());
        QCOMPARE(lnkWeb->colour(), QColor(0x00, 0x00, 0x8B));

        const QString path = QDir::toNativeSeparators(folder + QStringLiteral("/Guida.pdf"));
        QCOMPARE(Shell::takeRequests(), QStringList{QLatin1Char('"') + path + QLatin1Char('"')});
    }

    void linkReleasedElsewhereOpensNothing()
    {
        TfrmGuida window;
        window.show();
        auto *lnkWeb = screenControl<LinkLabel>(&window, QStringLiteral("lnkWeb"));
        QTest::mousePress(lnkWeb, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(lnkWeb, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(lnkWeb->colour(), QColor(0x00, 0x00, 0x8B));
        QCOMPARE(Shell::takeRequests(), QStringList());
    }

    void informationWindowWritesToTheMaker_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("link") << "lnkWeb";
        QTest::newRow("envelope") << "imgEmail";
    }

    void informationWindowWritesToTheMaker()
    {
        QFETCH(QString, control);
        QStringList requests;
        QString caption, linkText;
        whenModalOpens([&](QWidget *modal) {
            QVERIFY(modal);
            caption = modal->windowTitle();
            QCOMPARE(modal->objectName(), QStringLiteral("TfrmInfo"));
            QCOMPARE(modal->size(), QSize(473, 579));
            linkText = screenControl<QLabel>(modal, QStringLiteral("lnkWeb"))->text();
            QTest::mouseClick(screenControl(modal, control), Qt::LeftButton);
        });
        click(ProgramFixture::startMenu(), QStringLiteral("imgInfo"));
        QCOMPARE(caption, QStringLiteral(" Informazioni su Velmora"));
        QCOMPARE(linkText, installation::makerContact());

        requests = Shell::takeRequests();
        QCOMPARE(requests.size(), 1);
        const QString request = requests.first();
        QVERIFY(request.startsWith(QStringLiteral("\"mailto:")) && request.endsWith(QLatin1Char('"')));
        // Nothing of subject or body travels unencoded: the request is one valid URL.
        const QString url = unquoted(request);
        QVERIFY2(!url.contains(QLatin1Char(' ')) && !url.contains(QLatin1Char(',')), qPrintable(url));
        const QUrl parsed(url, QUrl::StrictMode);
        QVERIFY(parsed.isValid());
        QCOMPARE(parsed.scheme(), QStringLiteral("mailto"));
        QCOMPARE(parsed.path(), installation::makerContact());
        const QUrlQuery query(parsed);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Software Velmora"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
    }

    void splashWindowOpensTheMakersPage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("link") << "lnkWeb";
        QTest::newRow("globe") << "imgWeb";
    }

    void splashWindowOpensTheMakersPage()
    {
        QFETCH(QString, control);
        QString caption, linkText;
        bool picture = false;
        whenModalOpens([&](QWidget *modal) {
            QVERIFY(modal);
            QCOMPARE(modal->objectName(), QStringLiteral("TfrmSplash"));
            QCOMPARE(modal->size(), QSize(661, 467));
            caption = modal->windowTitle();
            linkText = screenControl<QLabel>(modal, QStringLiteral("lnkWeb"))->text();
            picture = !screenControl<QLabel>(modal, QStringLiteral("imgLogo"))->pixmap().isNull();
            QTest::mouseClick(screenControl(modal, control), Qt::LeftButton);
        });
        click(ProgramFixture::startMenu(), QStringLiteral("imgCopyright"));
        QCOMPARE(caption, installation::splashCaption());
        QVERIFY(!caption.trimmed().isEmpty());
        QVERIFY(picture);
        QCOMPARE(linkText, installation::makerWebsite());
        QCOMPARE(Shell::takeRequests(), QStringList{installation::makerWebsite()});
    }

private:
    std::unique_ptr<ProgramFixture> m_area;
};

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
