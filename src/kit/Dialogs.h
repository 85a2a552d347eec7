#pragma once

#include "records/Progress.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <optional>

class QPainter;
#include <functional>

class QWidget;
class QPrinter;

namespace velmora {

class ReportPage;

// File-open, file-save, print and input dialogs. Tests queue the next answers instead of a person.
class Dialogs
{
public:
    // Empty when cancelled. `filter` is in Qt's form ("Immagine JPEG (*.jpg *.jpeg);;...").
    static QString openFileName(QWidget *parent, const QString &title, const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                const QString &filter);
    // An existing folder, starting from `start`; empty when cancelled. Tests answer it with
    // queueFileName.
    static QString existingFolder(QWidget *parent, const QString &title, const QString &start);
    // Lets the user choose printer and copies (preset with the printer's copy count); false when
    // cancelled.
    static bool choosePrinter(QWidget *parent, QPrinter &printer);
    // Shows the pages `paint` draws on the printer in the program's preview window, modally, with
    // a print button of its own; false when the pages could not be painted or printed.
    static bool preview(QWidget *parent, QPrinter &printer, const std::function<bool(QPrinter &)> &paint);
    // Begins one print job on the printer; false when the printer cannot be painted on.
    static bool beginPrintJob(QPainter &painter, QPrinter &printer);
    // After a job has ended on the printer: false when it failed, a PDF file cut short (a full
    // disk) included. Every print asks this before it counts as done.
    static bool printJobDone(const QPrinter &printer);
    // Prints the report on the printer, telling `progress` of every page. When it cancels, the job
    // is given up: the printer drops it where its system lets it, and a PDF file begun is removed.
    // The pages printed; 0 when the printer cannot be painted on or the print was cancelled.
    static int printReport(const ReportPage &report, QPrinter &printer, const ProgressStep &progress);
    // A one-line input box with `preset` in it; nothing when cancelled.
    static std::optional<QString> inputText(QWidget *parent, const QString &title, const QString &prompt,
                                            const QString &preset);

    static void setTestMode(bool enabled);
    // The next preview is not shown: its pages are painted into this PDF file instead (a file
    // in the temporary folder when none is queued). Counts the previews asked for.
    static void queuePreview(const QString &pdfPath);
    static int takePreviewCount();
    static void queueFileName(const QString &fileName); // "" answers as a cancel
    // The next print dialog answers by printing into this PDF file ("" cancels), with the copies
    // chosen in it (0 keeps the preset).
    static void queuePdfPrinter(const QString &pdfPath, int copies = 0);
    // The copies each print dialog was preset with, and the print jobs begun, since the last take.
    static QList<int> takePresetCopies();
    static int takePrintJobs();
    // The next input box answers with this text (nothing: cancelled).
    static void queueInput(const std::optional<QString> &answer);
};

} // namespace velmora
