// The help texts are data: a slip in a topic file (a lost blank line, a directive typed wrong,
// a topic taken in twice) shows up here rather than in front of the operator.
#include "checks/HelpTopics.h"

#include <QFile>
#include <QtTest>

using namespace velmora::help;

// Tests the built-in help texts against fixed titles, paragraph counts and sentences, and runs the
// topic parser on a small sample file. topics_data feeds topics one row per topic, while several
// other tests walk helpTopics() themselves, so a new topic needs a row here and a new count in
// everyTopicOnce. The tests share no state and may run in any order. The declaration below lets
// HelpTopic serve as the type of a data column.
Q_DECLARE_METATYPE(velmora::help::HelpTopic)

class TestHelpTopics : public QObject
{
    Q_OBJECT

private slots:
    // The counts are taken after other topics have been merged in, so one edit can move several
    // rows. A fifth paragraph in the statistics raises Statistiche from 4 to 5, Registro from 15
    // to 16 and Avvio from 80 to 81, because the register ends with that text and the overview
    // holds it once.
    void topics_data()
    {
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("avvio") << HelpTopic::Avvio << "Uno sguardo a Velmora" << 80;
        QTest::newRow("tiratori") << HelpTopic::Tiratori << "App Archivio Tiratori" << 14;
        QTest::newRow("armi") << HelpTopic::Armi << "App Schedario Armi" << 11;
        QTest::newRow("registro") << HelpTopic::Registro << "App Registro Frequenze Tiratori" << 15;
        QTest::newRow("statistiche") << HelpTopic::Statistiche << "Grafici statistici accessi mensili" << 4;
        QTest::newRow("riepilogo") << HelpTopic::Riepilogo << "App Riepilogo Accessi" << 4;
        QTest::newRow("exptiratori") << HelpTopic::ExpTiratori << "Esportazione archivio tiratori in Microsoft Excel"
                                     << 4;
        QTest::newRow("exparmi") << HelpTopic::ExpArmi << "Esportazione schedario armi in Microsoft Excel" << 4;
        QTest::newRow("expvisite") << HelpTopic::ExpVisite
                                   << "Esportazione registro accessi tiratori in Microsoft Excel" << 4;
        QTest::newRow("impostazioni") << HelpTopic::Impostazioni << "Impostazioni del poligono" << 5;
        QTest::newRow("registriufficiali") << HelpTopic::RegistriUfficiali << "Registri ufficiali" << 8;
        QTest::newRow("munizioni") << HelpTopic::Munizioni << "Registro delle munizioni" << 5;
        QTest::newRow("backup") << HelpTopic::Backup << "Backup dei dati" << 6;
        QTest::newRow("storico") << HelpTopic::Storico << "Storico delle modifiche della scheda" << 5;
    }

    void topics()
    {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, title);
        QFETCH(int, paragraphs);
        QCOMPARE(helpTitle(topic), title);
        const QStringList shown = helpParagraphs(topic);
        QCOMPARE(shown.size(), paragraphs);
        for (const QString &paragraph : shown) {
            QVERIFY2(!paragraph.isEmpty(), qPrintable(title));
            // A leading @ means that a directive line came through as text instead of being acted
            // on.
            QVERIFY2(!paragraph.startsWith(QLatin1Char('@')), qPrintable(paragraph));
            // Line breaks inside a paragraph must already be joined; one left over would also blur
            // the \r\n\r\n that separates paragraphs in the body.
            QVERIFY2(!paragraph.contains(QLatin1Char('\n')) && !paragraph.contains(QLatin1Char('\r')),
                     qPrintable(paragraph));
            // Also catches a paragraph split in mid-sentence, as its first half then lacks the
            // full stop. A paragraph ending in a colon fails too.
            QVERIFY2(paragraph.endsWith(QLatin1Char('.')), qPrintable(paragraph));
        }

        const QString body = helpBody(topic);
        // split keeps empty parts, so a doubled separator, or one at either end, gives an extra
        // empty entry and the lists differ.
        QCOMPARE(body.split(QStringLiteral("\r\n\r\n")), shown);
        QVERIFY(!body.startsWith(QLatin1Char('\r')) && !body.endsWith(QLatin1Char('\n')));
        // Every topic file is the one resource its name says, and it is valid UTF-8 text.
        QFile file(QStringLiteral(":/help/%1.txt").arg(topicName(topic)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // fromUtf8 does not fail on bad bytes but puts U+FFFD in their place, so that character is
        // what to look for.
        QVERIFY(!QString::fromUtf8(file.readAll()).contains(QChar::ReplacementCharacter));
    }

    // The operator never sees the README or the build: help points to the person who installed
    // the program instead.
    void helpNamesNothingTheOperatorCannotSee()
    {
        // contains is case-sensitive, hence the two spellings of cmake.
        for (HelpTopic topic : helpTopics())
            for (const char *word : {"README", "CMake", "cmake"})
                QVERIFY2(!helpBody(topic).contains(QLatin1String(word)), qPrintable(topicName(topic) + " " + word));
        QVERIFY(helpBody(HelpTopic::Avvio)
                    .contains(QStringLiteral("La password iniziale è quella comunicata da chi ha installato il "
                                             "programma, che può anche impostarne una nuova se viene dimenticata.")));
    }

    void topicsTakenInAreWhole()
    {
        // The register help ends with the four paragraphs of the statistics; the overview tells
        // each work area as its own help does.
        QVERIFY(helpBody(HelpTopic::Registro).endsWith(helpBody(HelpTopic::Statistiche)));
        const QString overview = helpBody(HelpTopic::Avvio);
        // The separators on both sides make sure that a part is taken in as whole paragraphs; they
        // also mean that none of these five may open or close the overview.
        for (HelpTopic part :
             {HelpTopic::Tiratori, HelpTopic::Armi, HelpTopic::Registro, HelpTopic::Riepilogo, HelpTopic::Storico})
            QVERIFY2(overview.contains(QStringLiteral("\r\n\r\n") + helpBody(part) + QStringLiteral("\r\n\r\n")),
                     qPrintable(topicName(part)));
        // The register already brings the statistics along, so an overview that also took them in
        // directly would hold them twice.
        QCOMPARE(overview.count(helpBody(HelpTopic::Statistiche)), 1);
    }

    void everyTopicOnce()
    {
        QStringList names;
        for (HelpTopic topic : helpTopics())
            names << topicName(topic);
        QCOMPARE(names.size(), 14);
        // The first count notices a topic added or lost, the second two topics that share a name:
        // 14 names with one repeated shrink to 13.
        names.removeDuplicates();
        QCOMPARE(names.size(), 14);
    }

    void topicFileFormat()
    {
        QFile file(QStringLiteral(VELMORA_TEST_DATA "/help/crlf_topic.txt"));
        // Opened without QIODevice::Text, so carriage returns in the file reach the parser
        // untranslated.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const HelpPage page = parseHelpPage(QString::fromUtf8(file.readAll()));
        QCOMPARE(page.title, QStringLiteral("Titolo di prova"));
        // The unknown topic is dropped; the rest keeps its order.
        QCOMPARE(page.blocks.size(), 4);
        QCOMPARE(page.blocks[0].kind, HelpBlock::Kind::Paragraph);
        QCOMPARE(page.blocks[0].text, QStringLiteral("Primo paragrafo su due righe."));
        QCOMPARE(page.blocks[1].kind, HelpBlock::Kind::Picture);
        QCOMPARE(page.blocks[1].file, QStringLiteral("schermata.png"));
        QCOMPARE(page.blocks[1].text, QStringLiteral("Una schermata del programma."));
        QCOMPARE(page.blocks[2].kind, HelpBlock::Kind::Topic);
        QCOMPARE(page.blocks[2].topic, HelpTopic::Armi);
        // The last block must be closed by the end of the input, with no line break after it to do
        // so.
        QCOMPARE(page.blocks[3].text, QStringLiteral("Ultimo paragrafo, senza a capo finale."));
    }

    void picturesOfTheGuideExist()
    {
        // The printed guide takes its pictures from the README's screenshots.
        for (HelpTopic topic : helpTopics())
            for (const HelpBlock &b : helpPage(topic).blocks)
                if (b.kind == HelpBlock::Kind::Picture) {
                    QVERIFY2(QFile::exists(QStringLiteral(VELMORA_SCREENSHOTS "/") + b.file), qPrintable(b.file));
                    // The text of a picture block is its description, which may not be left out.
                    QVERIFY2(!b.text.isEmpty(), qPrintable(b.file));
                }
    }
};

// No application object is created; reading resources and strings does not need one.
QTEST_APPLESS_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
