// Writes the user guide Guida.pdf from the help topic files: a title page, the contents with page
// numbers, one chapter per topic with the screenshots the topics name.
// Usage: velmora-guide <output.pdf> <screenshots folder>
// It draws on the offscreen platform, so a build machine needs no display.
#include "checks/HelpTopics.h"
#include "platform/Installation.h"
#include "platform/Palette.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

using namespace velmora::help;

namespace {
// Dots per inch. The writer, the paint rectangle and the footer height must all use this value, or
// the layout and the painted page would differ in scale.
constexpr int kResolution = 300;
constexpr qreal kFooterMillimetres = 10;

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Chapter numbers are positions in helpTopics() counted from 1. A topic absent from that list
// would get the list's size plus one, which page() then finds no entry for.
int chapterOf(HelpTopic topic)
{
    const auto topics = helpTopics();
    return int(std::find(topics.begin(), topics.end(), topic) - topics.begin()) + 1;
}

// The guide as one HTML text; `pages` holds each chapter's page (0 while not yet known).
class GuideText
{
public:
    explicit GuideText(const QList<int> &pages) : m_pages(pages) {}

    QString html() const
    {
        QString html = QStringLiteral("<html><body style=\"font-family: Arial; font-size: 11pt;\">");
        html += titlePage() + contents();
        for (HelpTopic topic : helpTopics())
            html += chapter(topic);
        return html + QStringLiteral("</body></html>");
    }

private:
    // With pages {3, 5}, the second topic is chapter 2, index 1, and prints "5". QList::value
    // gives 0 past the end, so the empty list of the first layout yields "00" everywhere, a
    // placeholder with the width of a two-digit number.
    QString page(HelpTopic topic) const
    {
        const int p = m_pages.value(chapterOf(topic) - 1);
        return p > 0 ? QString::number(p) : QStringLiteral("00");
    }

    QString titlePage() const
    {
        return QStringLiteral("<p style=\"font-size: 40pt; font-weight: bold; color: %1;\" align=\"center\">"
                              "<br/><br/><br/>Velmora</p>"
                              "<p style=\"font-size: 20pt; color: %2;\" align=\"center\">"
                              "Guida all'utilizzo del software</p>"
                              "<p style=\"font-size: 12pt;\" align=\"center\"><br/><br/>Archivio tiratori, "
                              "schedario armi, registro frequenze, statistiche e riepiloghi degli accessi<br/>"
                              "per la segreteria del poligono di tiro</p>"
                              "<p style=\"font-size: 11pt;\" align=\"center\"><br/><br/><br/><br/>%3<br/>%4</p>")
            .arg(velmora::palette::kDarkBlue.name(), velmora::palette::kPictureBlue.name(),
                 escaped(velmora::installation::makerWebsite()), escaped(velmora::installation::makerContact()));
    }

    // This heading has the same level and page break as the chapter headings, so layOut() finds it
    // too, and drops it by its place before them.
    QString contents() const
    {
        QString html = QStringLiteral("<h1 style=\"page-break-before: always; color: %1;\">Indice</h1>"
                                      "<table width=\"100%\" cellpadding=\"6\">")
                           .arg(velmora::palette::kDarkBlue.name());
        // The number goes in first, then title and page in one arg call, so a "%3" inside a title
        // is not taken for the page's place.
        for (HelpTopic topic : helpTopics())
            html += QStringLiteral("<tr><td>%1. %2</td><td align=\"right\">%3</td></tr>")
                        .arg(chapterOf(topic))
                        .arg(escaped(helpTitle(topic)), page(topic));
        return html + QStringLiteral("</table>");
    }

    // Each chapter must hold exactly one level 1 heading with a page break: layOut() recognises
    // chapters by it, and a second one would shift the page numbers of all later topics.
    QString chapter(HelpTopic topic) const
    {
        const HelpPage text = helpPage(topic);
        QString html = QStringLiteral("<h1 style=\"page-break-before: always; color: %1;\">%2. %3</h1>")
                           .arg(velmora::palette::kCrimson.name())
                           .arg(chapterOf(topic))
                           .arg(escaped(text.title));
        for (const HelpBlock &block : text.blocks) {
            switch (block.kind) {
            case HelpBlock::Kind::Paragraph:
                html += QStringLiteral("<p align=\"justify\">%1</p>").arg(escaped(block.text));
                break;
            case HelpBlock::Kind::Topic:
                // Told in full in its own chapter; the help window shows it in place.
                html += QStringLiteral("<p style=\"color: %1;\"><i>Vedi il capitolo %2, «%3», "
                                       "a pagina %4.</i></p>")
                            .arg(velmora::palette::kDarkBlue.name())
                            .arg(chapterOf(block.topic))
                            .arg(escaped(helpTitle(block.topic)), page(block.topic));
                break;
            case HelpBlock::Kind::Picture:
                // The src is the name under which loadPictures() registered the image. Only the
                // width is given, so the height follows the picture's proportions.
                html += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\"/><br/><i>%3</i></p>")
                            .arg(escaped(block.file))
                            .arg(kPictureWidth)
                            .arg(escaped(block.text));
                break;
            }
        }
        return html;
    }

public:
    static constexpr int kPictureWidth = 500; // CSS pixels (1/96 inch): about 132 mm

private:
    QList<int> m_pages;
};

// Lays the text out on the writer's pages; returns the page (from 1) of each chapter heading.
QList<int> layOut(QTextDocument &document, const QString &html, const QSizeF &pageSize)
{
    // Replaces the text of any earlier layout, which lets main call this twice on one document.
    document.setHtml(html);
    document.setPageSize(pageSize);
    QList<int> pages;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Headings are met in document order, which is the order of helpTopics(), so the list can
        // be indexed by chapter number minus one.
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore &&
            block.blockFormat().headingLevel() == 1) {
            const QRectF box = document.documentLayout()->blockBoundingRect(block);
            // The document is one tall column cut into equal pages. With a page height of 2950, a
            // heading at 5900 gives 2 + 1, page 3.
            pages.append(int(box.top() / pageSize.height()) + 1);
        }
    }
    // The first heading is the contents; the others are the chapters.
    return pages.mid(1);
}

// Must run before the first layout, since picture heights decide where pages break. Stops at the
// first picture that can't be read, and main then exits with 1 before painting anything.
bool loadPictures(QTextDocument &document, const QString &folder)
{
    for (HelpTopic topic : helpTopics())
        for (const HelpBlock &block : helpPage(topic).blocks) {
            if (block.kind != HelpBlock::Kind::Picture) continue;
            QImage picture(QDir(folder).filePath(block.file));
            if (picture.isNull()) {
                std::fprintf(stderr, "immagine mancante: %s\n", qPrintable(block.file));
                return false;
            }
            // The key is the bare file name, not the path in the folder, because the HTML refers
            // to it that way.
            document.addResource(QTextDocument::ImageResource, QUrl(block.file), picture);
        }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // Must be set before QGuiApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument.
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: velmora-guide <file PDF> <cartella delle schermate>\n");
        return 2;
    }

    QPdfWriter writer(args.at(1));
    writer.setResolution(kResolution);
    writer.setTitle(QStringLiteral("Velmora - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 15),
                                     QPageLayout::Millimeter));
    const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
    // Millimetres to device pixels: 10 / 25.4 * 300 is about 118. This strip is taken off the text
    // height, so text never runs into the footer.
    const qreal footer = kFooterMillimetres / 25.4 * kResolution;
    const QSizeF pageSize(paint.width(), paint.height() - footer);

    QTextDocument document;
    // Makes point sizes and line breaks follow the writer's 300 dpi. Measured at screen
    // resolution, the text would come out far too small on the page.
    document.documentLayout()->setPaintDevice(&writer);
    // The page layout already provides the margins.
    document.setDocumentMargin(0);
    if (!loadPictures(document, args.at(2))) return 1;
    // The page numbers are only known once the text is laid out; the contents keep their height
    // whatever the numbers are, so a second layout puts them in without moving anything.
    QList<int> pages = layOut(document, GuideText({}).html(), pageSize);
    pages = layOut(document, GuideText(pages).html(), pageSize);

    QPainter painter;
    if (!painter.begin(&writer)) {
        std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const int pageCount = document.pageCount();
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSizeF(9);
    for (int page = 0; page < pageCount; ++page) {
        // Beginning the painter has already opened the first page.
        if (page > 0) writer.newPage();
        painter.save();
        // Moves the wanted slice of the column to the top of the page: page index 2 shifts it up
        // by two page heights. The restore below undoes this, so the footer is placed in page
        // coordinates.
        painter.translate(0, -page * pageSize.height());
        document.drawContents(&painter, QRectF(QPointF(0, page * pageSize.height()), pageSize));
        painter.restore();
        // The title page has no footer but is counted, so the contents page reads "pagina 2", in
        // step with the numbers from layOut().
        if (page > 0) {
            painter.setFont(footerFont);
            painter.setPen(velmora::palette::kPictureBlue);
            painter.drawText(QRectF(0, pageSize.height(), pageSize.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("Velmora - Guida all'utilizzo del software - pagina %1").arg(page + 1));
        }
    }
    return painter.end() ? 0 : 1;
}
