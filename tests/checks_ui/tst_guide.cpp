// The user guide as an installation ships it: Guida.pdf in a program folder laid out by the
// install step, readable, with contents whose page numbers point at the chapters, and opened from
// the help window even where the folder's path holds blanks.
#include "checks/Guida.h"
#include "checks/HelpTopics.h"
#include "checks/LinkLabel.h"
#include "kit/Controls.h"
#include "kit/Shell.h"
#include "records/ProgramFolder.h"
#include "support/PdfText.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::help::HelpTopic;

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("Poligono di tiro/Velmora programma"));
        QProcess install;
        install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(VELMORA_BUILD_DIR),
                                                QStringLiteral("--prefix"), m_folder});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        m_pdf = QDir(m_folder).filePath(QStringLiteral("Guida.pdf"));
        QVERIFY(QFileInfo(m_pdf).size() > 0);
        QString text;
        VELMORA_READ_PDF(text, test::readPdfText(m_pdf));
        m_pages = text.split(QLatin1Char('\f'));
        QVERIFY2(m_pages.size() > 10, "pdftotext could not read the guide");
    }

    void titlePageAndContents()
    {
        QVERIFY(m_pages[0].contains(QStringLiteral("Guida all'utilizzo del software")));
        QVERIFY(m_pages[1].contains(QStringLiteral("Indice")));
        const QString whole = m_pages.join(QLatin1Char(' ')).simplified();
        for (HelpTopic topic : help::helpTopics())
            QVERIFY2(whole.contains(help::helpTitle(topic)), qPrintable(help::helpTitle(topic)));
    }

    void contentsPointAtTheChapters()
    {
        // Each line of the contents: "<n>. <title>   <page>"; that page opens with the chapter.
        static const QRegularExpression entry(QStringLiteral("^\\s*(\\d+)\\. (.+?)\\s{2,}(\\d+)\\s*$"),
                                              QRegularExpression::MultilineOption);
        int chapters = 0;
        int previousPage = 2;
        for (auto match = entry.globalMatch(m_pages[1]); match.hasNext();) {
            const QRegularExpressionMatch line = match.next();
            const int chapter = line.captured(1).toInt();
            const HelpTopic topic = help::helpTopics()[chapter - 1];
            QCOMPARE(line.captured(2), help::helpTitle(topic));
            const int page = line.captured(3).toInt();
            QVERIFY2(page > previousPage && page <= m_pages.size(), qPrintable(line.captured(0)));
            previousPage = page;
            const QString heading = QStringLiteral("%1. %2").arg(chapter).arg(help::helpTitle(topic));
            QVERIFY2(m_pages[page - 1].simplified().startsWith(heading), qPrintable(heading));
            ++chapters;
        }
        QCOMPARE(chapters, int(help::helpTopics().size()));
    }

    void chaptersHoldTheHelpTexts()
    {
        // The same words as the help windows: the first paragraph of the shooter topic, whole.
        const QString whole = m_pages.join(QLatin1Char(' ')).simplified();
        const QString first = help::helpParagraphs(HelpTopic::Tiratori).first();
        QVERIFY(whole.contains(first.left(80)));
        QVERIFY(whole.contains(help::helpParagraphs(HelpTopic::ExpVisite).last().right(60)));
    }

    void screenshotsAreIn()
    {
        int named = 0;
        for (HelpTopic topic : help::helpTopics())
            for (const help::HelpBlock &block : help::helpPage(topic).blocks)
                named += block.kind == help::HelpBlock::Kind::Picture;
        QVERIFY(named > 0);
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_pdf});
        QVERIFY(list.waitForFinished(60000));
        // One image object per screenshot (a picture drawn at a page's foot is referenced again,
        // clipped, by the next page).
        QSet<QString> objects;
        static const QRegularExpression imageLine(
            QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image(?:\\s+\\S+){7}\\s+(\\d+)"));
        for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (const QRegularExpressionMatch match = imageLine.match(line); match.hasMatch())
                objects.insert(match.captured(1));
        const int images = int(objects.size());
        QCOMPARE(images, named);
    }

    void helpLinkOpensTheInstalledGuide()
    {
        setProgramFolder(m_folder);
        Shell::setTestMode(true);
        TfrmGuida window;
        window.show();
        QTest::mouseClick(screenControl<LinkLabel>(&window, QStringLiteral("lnkWeb")), Qt::LeftButton);
        const QStringList requests = Shell::takeRequests();
        Shell::setTestMode(false);
        QCOMPARE(requests.size(), 1);
        const QString request = requests.first();
        // Quoted whole, so the shell takes the blanks as part of the path.
        QVERIFY(request.startsWith(QLatin1Char('"')) && request.endsWith(QLatin1Char('"')));
        const QFileInfo opened(request.mid(1, request.size() - 2));
        QVERIFY(opened.isFile());
        QCOMPARE(opened.canonicalFilePath(), QFileInfo(m_pdf).canonicalFilePath());
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_pdf;
    QStringList m_pages;
};

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
