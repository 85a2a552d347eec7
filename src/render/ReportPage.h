#pragma once

#include "records/Progress.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFontMetricsF;
class QPagedPaintDevice;
class QPainter;

namespace velmora {

// One object of a page template, placed in millimetres relative to the top left of its band.
struct ReportObject
{
    enum class Kind { Text, Line, Picture, Box };

    QString name = {};
    Kind kind = Kind::Text;
    QRectF rect = {}; // a line runs from rect.topLeft() to rect.bottomRight()

    // Text: printed literally, never searched for placeholders, since most of it is typed on the
    // cards; a template fills its own fields (the printing date) by object name. A text with
    // neither a line height nor word wrap is one line, cut to what fits its box, so the printed
    // file holds exactly what the paper shows.
    QString text = {};
    QFont font = {};
    QColor color = Qt::black;
    QColor fill = {};  // Text, Box: invalid for no fill
    QColor frame = {}; // Text, Box, Picture: the outline; invalid for none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // Millimetres per text line. A text with a line height is laid out line by line, and in a
    // band that may split its lines run over to the following pages.
    qreal lineHeight = 0;
    qreal inset = 0; // Text: millimetres kept free at the left and right edge
    // A one-line text too long for its box is set in a smaller font, down to this size in
    // points, before it is cut; 0 keeps the font's size.
    qreal minPoints = 0;

    qreal penWidth = 0.2; // Line and frames, in millimetres
    QImage image = {};    // Picture, scaled into rect with its proportions kept and centred
    // Picture: gives the image when the object is painted, if `image` is null. A print of many
    // photos (a sheet of membership cards per page) then holds one of them at a time.
    std::function<QImage()> loadImage = {};
};

// A horizontal band of the page. Bands print one below the other; a band that does not fit in
// what is left of the page starts a new page, unless it may split.
struct ReportBand
{
    QString name = {};
    qreal height = 0; // millimetres
    bool canSplit = false;
    QList<ReportObject> objects;
};

// A card's texts as its screen shows them (trimmed, unsaved edits included), by record field name
// ("Tiratore"). A print takes the screen's text, not the stored bytes, which hold the best-fit
// Windows-1252 form of what was typed.
using FieldTexts = QHash<QString, QString>;

// A page template printed with QPainter onto any paged device: a QPrinter, a QPdfWriter, or
// page images for a preview. Everything is placed in millimetres from the page margins.
class ReportPage
{
public:
    QPageLayout pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter);
    QList<ReportBand> bands;
    QString documentName; // the name the print job carries

    // A template without bands: one A4 portrait page with every object placed directly on it.
    static ReportPage fixedPage(const QString &documentName, const QList<ReportObject> &objects);

    ReportBand *band(const QString &name);
    ReportObject *object(const QString &name);
    // Sets the text of a text object, one line per entry.
    void setLines(const QString &name, const QStringList &lines);
    // False when the template has no such object: a template and its filler out of step.
    bool setText(const QString &name, const QString &text);
    bool setImage(const QString &name, const QImage &image);
    // Each text object receives the card's text of its field ({object name, field name}); false
    // when the template lacks the object or the texts the field.
    bool fillTexts(const QList<std::pair<QString, QString>> &objectFields, const FieldTexts &texts);

    // Renders every page onto the device (its page layout is set to the template's).
    // Returns the number of pages, or 0 when the device cannot be painted on. `progress` hears of
    // every page, in lines of the flowing text printed; when it cancels, no further page is begun,
    // `abandon` runs while the device is still painted on (a printer drops its job there) and the
    // print returns 0.
    int print(QPagedPaintDevice &device, const ProgressStep &progress = {},
              const std::function<void()> &abandon = {}) const;
    // The pages as images at `dpi`, white paper, for a preview.
    QList<QImage> pageImages(qreal dpi) const;

private:
    template <class NewPage>
    int render(QPainter &painter, qreal dpi, NewPage &&newPage, const ProgressStep &progress = {}) const;
};

// The text of one line that fits `width` device units in `metrics`: the longest leading part,
// never splitting a character.
QString fittingText(const QString &text, const QFontMetricsF &metrics, qreal width);

// Whether the PDF file a print wrote is whole: a regular file ending with the PDF trailer. Qt's
// PDF writer reports no failed write, so a disk that fills up mid-job leaves a cut or empty file
// that only this shows.
bool isWholePdf(const QString &path);

// Fonts of the templates: the family named if the system has it, else the face fontconfig maps
// it to, with a style hint so that a fixed-pitch family stays fixed-pitch.
QFont reportFont(const QString &family, qreal points, bool bold = false);

} // namespace velmora
