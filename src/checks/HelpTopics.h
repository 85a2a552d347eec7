#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// The help topics of the program: one text file per topic (resources/help/<name>.txt, compiled
// in as :/help/<name>.txt), read by the help window and by the tool that writes Guida.pdf, so
// the two can never tell different stories.
//
// A topic file is plain UTF-8: its first line is the title, then blocks separated by an empty
// line. A block is a paragraph (its lines joined by one blank), or one of two directives:
//   @argomento <name>           the paragraphs of another topic, in its place
//   @immagine <file> <caption>  a screenshot (docs/screenshots/<file>) for the printed guide only
namespace velmora::help {

enum class HelpTopic {
    Avvio,
    Tiratori,
    Armi,
    Registro,
    Statistiche,
    Riepilogo,
    ExpTiratori,
    ExpArmi,
    ExpVisite,
    Impostazioni,
    RegistriUfficiali,
    Munizioni,
    Backup,
    Storico,
};

struct HelpBlock
{
    enum class Kind { Paragraph, Topic, Picture };
    Kind kind = Kind::Paragraph;
    QString text;      // the paragraph, or the picture's caption
    QString file;      // the picture's file name
    HelpTopic topic{}; // the topic taken in
};

struct HelpPage
{
    QString title;
    QList<HelpBlock> blocks;
};

// Every topic, in the order of the guide's chapters.
std::span<const HelpTopic> helpTopics();
// "avvio", "tiratori", ...: the topic's file name without ".txt".
QString topicName(HelpTopic topic);

// Reads a topic file's text; a directive naming no topic is left out.
HelpPage parseHelpPage(const QString &text);
// The topic as written in its resource file.
HelpPage helpPage(HelpTopic topic);

QString helpTitle(HelpTopic topic);
// The paragraphs the help window shows: those of the topic with every topic it takes in
// expanded in place, pictures left out.
QStringList helpParagraphs(HelpTopic topic);
// The help body: the paragraphs joined by CR LF CR LF, with no separator at either end.
QString helpBody(HelpTopic topic);

} // namespace velmora::help
