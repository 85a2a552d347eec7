/*
 * Turns the help resources into titles, blocks and flat paragraph lists. helpPage finds a topic's
 * file through the name table and parseHelpPage splits its text into blocks, leaving directives
 * unexpanded. helpParagraphs then walks those blocks recursively, replacing each topic directive
 * with that topic's paragraphs, and helpBody joins the result. Nothing is cached: each call reads
 * the resource again.
 */
#include "checks/HelpTopics.h"

#include "records/Text.h"

#include <QFile>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace velmora::help {
namespace {
struct TopicFile
{
    HelpTopic topic;
    const char *name;
};

// Serves both directions, name to topic and topic to name, and its order is the order helpTopics()
// returns. A new topic needs an entry here, a larger array size and a resource file of the same
// name.
constexpr std::array<TopicFile, 14> kTopics = {{
    {HelpTopic::Avvio, "avvio"},
    {HelpTopic::Tiratori, "tiratori"},
    {HelpTopic::Armi, "armi"},
    {HelpTopic::Registro, "registro"},
    {HelpTopic::Statistiche, "statistiche"},
    {HelpTopic::Riepilogo, "riepilogo"},
    {HelpTopic::ExpTiratori, "exptiratori"},
    {HelpTopic::ExpArmi, "exparmi"},
    {HelpTopic::ExpVisite, "expvisite"},
    {HelpTopic::Impostazioni, "impostazioni"},
    {HelpTopic::RegistriUfficiali, "registriufficiali"},
    {HelpTopic::Munizioni, "munizioni"},
    {HelpTopic::Backup, "backup"},
    {HelpTopic::Storico, "storico"},
}};

// Derived from kTopics at compile time, so the two orders cannot drift apart. Its static storage
// keeps the span returned by helpTopics() valid.
constexpr std::array<HelpTopic, kTopics.size()> kOrder = [] {
    std::array<HelpTopic, kTopics.size()> order{};
    for (std::size_t i = 0; i < kTopics.size(); ++i)
        order[i] = kTopics[i].topic;
    return order;
}();

// The closing blank is part of the directive: a block holding just "@argomento" does not match and
// is shown as a paragraph.
const QString kTopicDirective = QStringLiteral("@argomento ");
const QString kPictureDirective = QStringLiteral("@immagine ");

std::optional<HelpTopic> topicNamed(const QString &name)
{
    for (const TopicFile &file : kTopics)
        if (name == QLatin1String(file.name)) return file.topic;
    return std::nullopt;
}

std::optional<HelpBlock> block(const QStringList &lines)
{
    // The lines are joined before the directives are looked for, so a directive may run over
    // several lines, but one written straight under a paragraph's text, with no empty line
    // between, stays part of that paragraph.
    const QString text = lines.join(QLatin1Char(' '));
    if (text.startsWith(kTopicDirective)) {
        const std::optional<HelpTopic> topic = topicNamed(text.mid(kTopicDirective.size()).trimmed());
        if (!topic) return std::nullopt;
        return HelpBlock{HelpBlock::Kind::Topic, {}, {}, *topic};
    }
    if (text.startsWith(kPictureDirective)) {
        const QString rest = text.mid(kPictureDirective.size()).trimmed();
        // "@immagine armi.png Elenco armi" splits at the first blank into the file "armi.png" and
        // the caption "Elenco armi", so a file name cannot hold blanks. With no blank, indexOf
        // gives -1, left(-1) returns the whole string as the file and the caption stays empty.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        return HelpBlock{
            HelpBlock::Kind::Picture, blank < 0 ? QString() : rest.mid(blank + 1).trimmed(), rest.left(blank), {}};
    }
    return HelpBlock{HelpBlock::Kind::Paragraph, text, {}, {}};
}

void appendParagraphs(HelpTopic topic, QStringList &paragraphs, QList<HelpTopic> &open)
{
    // A topic that takes itself in, directly or not, would never end.
    if (open.contains(topic)) return;
    open.append(topic);
    for (const HelpBlock &b : helpPage(topic).blocks) {
        if (b.kind == HelpBlock::Kind::Paragraph) paragraphs.append(b.text);
        if (b.kind == HelpBlock::Kind::Topic) appendParagraphs(b.topic, paragraphs, open);
    }
    // `open` holds just the chain of topics being expanded, not those already finished. A topic
    // taken in twice side by side therefore appears twice, while one that leads back to itself
    // stops at the check above.
    open.removeLast();
}
} // namespace

std::span<const HelpTopic> helpTopics()
{
    return kOrder;
}

QString topicName(HelpTopic topic)
{
    for (const TopicFile &file : kTopics)
        if (file.topic == topic) return QString::fromLatin1(file.name);
    return {};
}

HelpPage parseHelpPage(const QString &text)
{
    HelpPage page;
    QStringList lines;
    bool titleRead = false;
    auto endBlock = [&] {
        // Several empty lines in a row end one block and add no empty ones.
        if (lines.isEmpty()) return;
        if (std::optional<HelpBlock> b = block(lines)) page.blocks.append(*b);
        lines.clear();
    };
    for (const QString &raw : text.split(lineBreak())) {
        const QString line = raw.trimmed();
        if (!titleRead) {
            if (line.isEmpty()) continue;
            page.title = line;
            titleRead = true;
        } else if (line.isEmpty()) {
            endBlock();
        } else {
            lines.append(line);
        }
    }
    // The last block usually has no empty line after it, so it is closed here; without this call
    // it would be lost.
    endBlock();
    return page;
}

HelpPage helpPage(HelpTopic topic)
{
    QFile file(QStringLiteral(":/help/%1.txt").arg(topicName(topic)));
    // A resource that cannot be opened gives an empty page, hence an empty title and no
    // paragraphs, with no error reported.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parseHelpPage(QString::fromUtf8(file.readAll()));
}

QString helpTitle(HelpTopic topic)
{
    return helpPage(topic).title;
}

QStringList helpParagraphs(HelpTopic topic)
{
    QStringList paragraphs;
    QList<HelpTopic> open;
    appendParagraphs(topic, paragraphs, open);
    return paragraphs;
}

QString helpBody(HelpTopic topic)
{
    return helpParagraphs(topic).join(QStringLiteral("\r\n\r\n"));
}

} // namespace velmora::help
