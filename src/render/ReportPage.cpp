/*
 * Stacks a page's bands from top to bottom in millimetres and paints their objects on a paged
 * device or into images. Both ways run the same render loop, which tracks the height used on the
 * current page and asks its caller for a new page when a band does not fit. Names link a template
 * to its data: the setters look an object up and change it in place, so they have to run before
 * print or pageImages.
 */
#include "render/ReportPage.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace velmora {
namespace {

// Converts millimetres to device dots: at 300 dpi, 10 mm becomes 118.11. Scaling the painter
// instead would also enlarge the fonts, which are sized in points.
class MillimetreMap
{
public:
    explicit MillimetreMap(qreal dpi) : m_scale(dpi / 25.4) {}
    qreal operator()(qreal mm) const { return mm * m_scale; }
    QRectF operator()(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale);
    }

private:
    qreal m_scale;
};

// An empty text gives no lines, where split() would give one empty line, so a flowing object
// without text takes up no line height.
QStringList textLines(const ReportObject &object)
{
    return object.text.isEmpty() ? QStringList() : object.text.split(QLatin1Char('\n'));
}

// The flowing object of a band that may split: its first text with a line height.
const ReportObject *flowOf(const ReportBand &band)
{
    if (!band.canSplit) return nullptr;
    for (const ReportObject &object : band.objects)
        if (object.kind == ReportObject::Kind::Text && object.lineHeight > 0) return &object;
    return nullptr;
}

void drawTextLines(QPainter &painter, const MillimetreMap &mm, const ReportObject &object, const QPointF &origin,
                   const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF line(origin.x() + object.rect.x(), origin.y() + object.rect.y() + i * object.lineHeight,
                          object.rect.width(), object.lineHeight);
        painter.drawText(mm(line), int(object.alignment) | Qt::TextDontClip, lines.at(i));
    }
}

// Fill and outline; the outline is centred on the box's edge, as a frame line of the page.
void drawFrame(QPainter &painter, const MillimetreMap &mm, const ReportObject &object, const QRectF &rect,
               bool withFill = true)
{
    if (withFill && object.fill.isValid()) painter.fillRect(mm(rect), object.fill);
    if (!object.frame.isValid()) return;
    QPen pen(object.frame, mm(object.penWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mm(rect));
}

void drawPicture(QPainter &painter, const MillimetreMap &mm, const ReportObject &object, const QRectF &rect)
{
    // loadImage runs only while no image is set, and its result is not kept, so each drawing loads
    // the picture again.
    const QImage image = object.image.isNull() && object.loadImage ? object.loadImage() : object.image;
    if (!image.isNull()) {
        QSizeF size = image.size();
        // Proportions are kept and the picture is centred: 200 x 100 pixels in a 40 x 40 mm box
        // become 40 x 20 mm, with 10 mm free above and below.
        size.scale(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.x() + (rect.width() - size.width()) / 2,
                            rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(mm(target), image);
    }
    drawFrame(painter, mm, object, rect, false);
}

// The object's font, made smaller in half points down to its smallest size while the line does not
// fit `width`, measured on the device it will be painted on.
QFont fittingFont(const ReportObject &object, const QString &line, const QPaintDevice *device, qreal width)
{
    QFont font = object.font;
    if (object.minPoints <= 0) return font;
    // Each pass measures the current size, then steps down. From 10 points to a smallest size of
    // 8, widths are tested at 10, 9.5, 9 and 8.5; 8 is returned unmeasured, so the caller still
    // has to cut the line.
    for (qreal points = font.pointSizeF() - 0.5; points >= object.minPoints - 1e-9; points -= 0.5) {
        if (QFontMetricsF(font, device).horizontalAdvance(line) <= width) break;
        font.setPointSizeF(points);
    }
    return font;
}

void drawText(QPainter &painter, const MillimetreMap &mm, const ReportObject &object, const QPointF &origin,
              const QRectF &rect)
{
    drawFrame(painter, mm, object, rect);
    painter.setFont(object.font);
    // Set after drawFrame, which may leave its outline pen on the painter.
    painter.setPen(object.color);
    if (object.lineHeight > 0) {
        drawTextLines(painter, mm, object, origin, textLines(object));
        return;
    }
    const QRectF box = mm(rect.adjusted(object.inset, 0, -object.inset, 0));
    if (object.wordWrap) {
        painter.drawText(box, int(object.alignment) | Qt::TextWordWrap, object.text);
        return;
    }
    QString line = object.text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QFont font = fittingFont(object, line, painter.device(), box.width());
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    painter.drawText(box, int(object.alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                     fittingText(line, metrics, box.width()));
}

void drawObject(QPainter &painter, const MillimetreMap &mm, const ReportObject &object, const QPointF &origin)
{
    const QRectF rect = object.rect.translated(origin);
    switch (object.kind) {
    case ReportObject::Kind::Line:
        painter.setPen(QPen(object.color, mm(object.penWidth)));
        painter.drawLine(QPointF(mm(rect.left()), mm(rect.top())), QPointF(mm(rect.right()), mm(rect.bottom())));
        break;
    case ReportObject::Kind::Picture:
        drawPicture(painter, mm, object, rect);
        break;
    case ReportObject::Kind::Box:
        drawFrame(painter, mm, object, rect);
        break;
    case ReportObject::Kind::Text:
        drawText(painter, mm, object, origin, rect);
        break;
    }
}

} // namespace

// The band is as high as the printable area, so render starts no second page. That height is fixed
// here and does not follow a later change of layout.
ReportPage ReportPage::fixedPage(const QString &documentName, const QList<ReportObject> &objects)
{
    ReportPage page;
    page.documentName = documentName;
    page.bands = {
        {QStringLiteral("Pagina"), page.pageLayout.paintRect(QPageLayout::Millimeter).height(), false, objects}};
    return page;
}

ReportBand *ReportPage::band(const QString &name)
{
    for (ReportBand &b : bands)
        if (b.name == name) return &b;
    return nullptr;
}

// The first match in band order wins, so a later object of the same name is not reached. The
// pointer leads into the page's own lists and must not outlive a change to them.
ReportObject *ReportPage::object(const QString &name)
{
    for (ReportBand &b : bands)
        for (ReportObject &o : b.objects)
            if (o.name == name) return &o;
    return nullptr;
}

// textLines splits the joined text again, so a line that itself contains a newline prints as two.
// An unknown name changes nothing.
void ReportPage::setLines(const QString &name, const QStringList &lines)
{
    if (ReportObject *o = object(name)) o->text = lines.join(QLatin1Char('\n'));
}

bool ReportPage::setText(const QString &name, const QString &text)
{
    ReportObject *o = object(name);
    if (!o || o->kind != ReportObject::Kind::Text) return false;
    o->text = text;
    return true;
}

bool ReportPage::setImage(const QString &name, const QImage &image)
{
    ReportObject *o = object(name);
    if (!o || o->kind != ReportObject::Kind::Picture) return false;
    o->image = image;
    return true;
}

// Stops at the first pair whose field is absent or whose object is not a text; texts set before
// that stay changed.
bool ReportPage::fillTexts(const QList<std::pair<QString, QString>> &objectFields, const FieldTexts &texts)
{
    for (const auto &[name, field] : objectFields) {
        const auto text = texts.constFind(field);
        if (text == texts.cend() || !setText(name, *text)) return false;
    }
    return true;
}

// Returns the number of pages, or 0 as soon as newPage or progress refuses. The first page must
// already be open, since newPage is called only for the following ones.
template <class NewPage>
int ReportPage::render(QPainter &painter, qreal dpi, NewPage &&newPage, const ProgressStep &progress) const
{
    const MillimetreMap mm(dpi);
    const qreal pageHeight = pageLayout.paintRect(QPageLayout::Millimeter).height();
    int pages = 1;
    qreal y = 0;
    const auto breakPage = [&] {
        if (!newPage()) return false;
        ++pages;
        y = 0;
        return true;
    };

    for (const ReportBand &band : bands) {
        const ReportObject *flow = flowOf(band);
        if (!flow || y + band.height <= pageHeight) {
            // With y at 0 a break would only leave an empty page, so a band higher than the page
            // is drawn there and runs past its end.
            if (y + band.height > pageHeight && y > 0 && !breakPage()) return 0;
            for (const ReportObject &object : band.objects)
                drawObject(painter, mm, object, QPointF(0, y));
            y += band.height;
            continue;
        }

        // The flowing text runs over as many pages as its lines need; the band's other objects
        // print with its first part, and the space under the text follows its last line.
        const QStringList lines = textLines(*flow);
        const qreal below = qMax<qreal>(0, band.height - flow->rect.bottom());
        bool first = true;
        qsizetype next = 0;
        for (;;) {
            // Lines that fit below the text's top: with a 277 mm page, y at 200, a top of 5 and 4
            // mm lines, 72 / 4 gives 18. The 1e-9 keeps a quotient rounded just under 18 from
            // losing a line.
            qsizetype fit = qsizetype(std::floor((pageHeight - y - flow->rect.top()) / flow->lineHeight + 1e-9));
            if (fit <= 0 && y > 0) {
                if (!breakPage()) return 0;
                continue;
            }
            // A fresh page takes at least one line, even one too high for it; otherwise the loop
            // would never end.
            fit = qMax<qsizetype>(fit, 1);
            const qsizetype take = qMin(fit, lines.size() - next);
            if (first)
                for (const ReportObject &object : band.objects)
                    if (&object != flow) drawObject(painter, mm, object, QPointF(0, y));
            first = false;
            painter.setFont(flow->font);
            painter.setPen(flow->color);
            drawTextLines(painter, mm, *flow, QPointF(0, y), lines.mid(next, take));
            next += take;
            // Reported after each part with the lines done and the total, so a stop takes effect
            // between parts of a split band.
            if (progress && !progress(next, lines.size())) return 0;
            if (next >= lines.size()) {
                y += flow->rect.top() + take * flow->lineHeight + below;
                break;
            }
            if (!breakPage()) return 0;
        }
    }
    return pages;
}

int ReportPage::print(QPagedPaintDevice &device, const ProgressStep &progress,
                      const std::function<void()> &abandon) const
{
    // The layout has to be in place before begin(), which opens the first page.
    device.setPageLayout(pageLayout);
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    ProgressWatch watch(progress);
    const int pages = render(
        painter, device.logicalDpiX(), [&] { return device.newPage(); }, watch.step());
    // Runs before end(), while the painter still holds the device and the job is not yet finished.
    if (watch.cancelled() && abandon) abandon();
    painter.end();
    return watch.cancelled() ? 0 : pages;
}

QList<QImage> ReportPage::pageImages(qreal dpi) const
{
    const QSizeF full = pageLayout.fullRect(QPageLayout::Millimeter).size();
    const QRectF paint = pageLayout.paintRect(QPageLayout::Millimeter);
    const QSize pixels(qRound(full.width() * dpi / 25.4), qRound(full.height() * dpi / 25.4));
    const int dotsPerMetre = qRound(dpi / 0.0254);

    QList<QImage> images;
    QPainter painter;
    const auto startPage = [&] {
        // The painter works on the last image of the list, so it must let go before append, which
        // may move the images.
        if (painter.isActive()) painter.end();
        QImage page(pixels, QImage::Format_RGB32);
        // Fonts sized in points take their scale from the image's resolution; 96 dpi gives 3780
        // dots per metre.
        page.setDotsPerMeterX(dotsPerMetre);
        page.setDotsPerMeterY(dotsPerMetre);
        page.fill(Qt::white);
        images.append(page);
        if (!painter.begin(&images.last())) return false;
        painter.setRenderHint(QPainter::Antialiasing);
        // Objects are placed from the corner of the printable area, so the margins are added here.
        painter.translate(paint.left() * dpi / 25.4, paint.top() * dpi / 25.4);
        return true;
    };
    if (!startPage()) return {};
    render(painter, dpi, startPage);
    painter.end();
    return images;
}

QString fittingText(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    // Measured prefix by prefix, so kerning and ligatures count as they will be drawn.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    // Steps by whole visible characters, so an accent is not parted from its letter. If not even
    // the first one fits, the result is empty.
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(end)) > width) break;
        fits = end;
    }
    return text.left(fits);
}

// Tells only whether the end marker is there; the content before it is not examined.
bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    // The trailer is the last thing written, followed at most by an end of line.
    constexpr qint64 tail = 16;
    if (!file.seek(qMax<qint64>(0, file.size() - tail))) return false;
    return file.read(tail).trimmed().endsWith("%%EOF");
}

QFont reportFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    const bool fixed = family.contains(QLatin1String("Courier"), Qt::CaseInsensitive);
    // The hint guides the choice of a substitute when the family is not installed, so a missing
    // Courier is replaced by a typewriter face where one exists.
    font.setStyleHint(fixed ? QFont::TypeWriter : QFont::SansSerif);
    if (fixed) font.setFixedPitch(true);
    return font;
}

} // namespace velmora
