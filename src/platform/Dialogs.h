#pragma once

#include <QQueue>
#include <QString>

#include <functional>

class QWidget;
class QPrinter;

namespace velmora {

// File-open, file-save and print dialogs. Tests queue the next answers instead of a person.
class Dialogs
{
public:
    // Empty when cancelled. `filter` is in Qt's form ("Immagine JPEG (*.jpg *.jpeg);;...").
    static QString openFileName(QWidget *parent, const QString &title, const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                const QString &filter);
    // Lets the user choose printer and copies; false when cancelled.
    static bool choosePrinter(QWidget *parent, QPrinter &printer);
    // Shows the pages `paint` draws on the printer in the program's preview window, modally, with
    // a print button of its own; false when the pages could not be painted or printed.
    static bool preview(QWidget *parent, QPrinter &printer, const std::function<bool(QPrinter &)> &paint);

    static void setTestMode(bool enabled);
    static void queueFileName(const QString &fileName); // "" answers as a cancel
    // The next print dialog answers by printing into this PDF file ("" cancels).
    static void queuePdfPrinter(const QString &pdfPath);
    // The next preview is not shown: its pages are painted into this PDF file instead (a file
    // in the temporary folder when none is queued). Counts the previews asked for.
    static void queuePreview(const QString &pdfPath);
    static int takePreviewCount();
};

} // namespace velmora
