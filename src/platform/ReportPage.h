#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace velmora {

// One object of a page template, placed in millimetres relative to the top left of its band.
struct ReportObject
{
    enum class Kind { Text, Line, Picture };

    QString name;
    Kind kind = Kind::Text;
    QRectF rect; // a line runs from rect.topLeft() to rect.bottomRight()

    // Text: "\n" separates lines; "[DATE]" prints as the date of printing (dd/mm/yyyy).
    QString text;
    QFont font;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // Millimetres per text line. A text with a line height is laid out line by line, and in a
    // band that may split its lines run over to the following pages.
    qreal lineHeight = 0;

    qreal penWidth = 0.3; // Line, in millimetres
    QImage image;         // Picture, drawn into rect with its proportions kept
};

// A horizontal band of the page. Bands print one below the other; a band that does not fit in
// what is left of the page starts a new page, unless it may split.
struct ReportBand
{
    QString name;
    qreal height = 0; // millimetres
    bool canSplit = false;
    QList<ReportObject> objects;
};

// A page template printed with QPainter onto any paged device: a QPrinter, a QPdfWriter, or
// page images for a preview. Everything is placed in millimetres from the page margins.
class ReportPage
{
public:
    QPageLayout pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter);
    QList<ReportBand> bands;

    ReportBand *band(const QString &name);
    ReportObject *object(const QString &name);
    // Sets the text of a text object, one line per entry.
    void setLines(const QString &name, const QStringList &lines);

    // Renders every page onto the device (its page layout is set to the template's).
    // Returns the number of pages, or 0 when the device cannot be painted on.
    int print(QPagedPaintDevice &device) const;
    // The pages as images at `dpi`, white paper, for a preview.
    QList<QImage> pageImages(qreal dpi) const;

private:
    template <class NewPage> int render(QPainter &painter, qreal dpi, NewPage &&newPage) const;
};

// Fonts of the templates: the family named if the system has it, else the face fontconfig maps
// it to, with a style hint so that a fixed-pitch family stays fixed-pitch.
QFont reportFont(const QString &family, qreal points, bool bold = false);

} // namespace velmora
