/*
 * Puts file, print, preview and input dialogs behind static calls that open a real window or, in
 * test mode, take their answer from a queue. One process-wide state holds the mode, the queues and
 * the counters. Queues are first in, first out; an empty one answers as a cancel, except that a
 * preview then paints into a temporary PDF.
 */
#include "kit/Dialogs.h"

#include "kit/PreviewDialog.h"
#include "render/ReportPage.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace velmora {
namespace {
struct TestState
{
    bool enabled = false;
    // Shared by the open, save and folder dialogs, so answers must be queued in the order those
    // dialogs will be asked.
    QQueue<QString> fileNames;
    QQueue<QPair<QString, int>> pdfPrinters;
    QQueue<std::optional<QString>> inputs;
    QList<int> presetCopies;
    int printJobs = 0;
    QQueue<QString> previews;
    int previewCount = 0;
};

TestState &testState()
{
    static TestState state;
    return state;
}
} // namespace

QString Dialogs::openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (testState().enabled) return testState().fileNames.isEmpty() ? QString() : testState().fileNames.dequeue();
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &title, const QString &proposedName, const QString &filter)
{
    if (testState().enabled) return testState().fileNames.isEmpty() ? QString() : testState().fileNames.dequeue();
    // QFileDialog asks before overwriting an existing file.
    return QFileDialog::getSaveFileName(parent, title, proposedName, filter);
}

QString Dialogs::existingFolder(QWidget *parent, const QString &title, const QString &start)
{
    if (testState().enabled) return testState().fileNames.isEmpty() ? QString() : testState().fileNames.dequeue();
    return QFileDialog::getExistingDirectory(parent, title, start);
}

bool Dialogs::choosePrinter(QWidget *parent, QPrinter &printer)
{
    if (testState().enabled) {
        // Noted before the answer is read, so a cancelled dialog is recorded too, and before a
        // queued count can replace the preset.
        testState().presetCopies.append(printer.copyCount());
        // An empty queue gives an empty path and 0 copies, hence a cancel. With a preset of 2, a
        // queued count of 0 leaves 2 and a count of 3 sets 3.
        const auto [pdf, copies] =
            testState().pdfPrinters.isEmpty() ? QPair<QString, int>() : testState().pdfPrinters.dequeue();
        if (pdf.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (copies > 0) printer.setCopyCount(copies);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool Dialogs::beginPrintJob(QPainter &painter, QPrinter &printer)
{
    if (!painter.begin(&printer)) return false;
    // Counted only once the painter has begun, so a refused printer adds no job.
    if (testState().enabled) ++testState().printJobs;
    return true;
}

bool Dialogs::printJobDone(const QPrinter &printer)
{
    // Ask only after the painter has ended: the PDF is not complete before that. Output other than
    // to a named PDF file is judged by the printer state alone.
    if (printer.printerState() == QPrinter::Error) return false;
    // Qt's PDF writer ignores failed writes, so the file itself tells whether the job got through.
    const bool pdfFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    return !pdfFile || isWholePdf(printer.outputFileName());
}

int Dialogs::printReport(const ReportPage &report, QPrinter &printer, const ProgressStep &progress)
{
    // Stands between the report and `progress`, so that a cancel is still known after print has
    // returned.
    ProgressWatch watch(progress);
    const int pages = report.print(printer, watch.step(), [&printer] { printer.abort(); });
    if (watch.cancelled() && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
    return pages;
}

std::optional<QString> Dialogs::inputText(QWidget *parent, const QString &title, const QString &prompt,
                                          const QString &preset)
{
    if (testState().enabled) return testState().inputs.isEmpty() ? std::nullopt : testState().inputs.dequeue();
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, preset, &ok);
    // Accepting an empty box gives an empty string, which differs from the nothing of a cancel.
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

bool Dialogs::preview(QWidget *parent, QPrinter &printer, const std::function<bool(QPrinter &)> &paint)
{
    if (testState().enabled) {
        ++testState().previewCount;
        // Deleted with its contents on return, so the fallback PDF lasts only while `paint` runs;
        // a queued path outlives the call.
        QTemporaryDir dir;
        const QString pdf = testState().previews.isEmpty() ? dir.filePath(QStringLiteral("anteprima.pdf"))
                                                           : testState().previews.dequeue();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return paint(printer);
    }
    PreviewDialog dialog(printer, paint, &Dialogs::choosePrinter, &Dialogs::printJobDone, parent);
    return dialog.run();
}

void Dialogs::setTestMode(bool enabled)
{
    // Switching either way drops leftover answers and counts, so queue answers after this call.
    testState() = TestState{};
    testState().enabled = enabled;
}

void Dialogs::queueFileName(const QString &fileName)
{
    testState().fileNames.enqueue(fileName);
}

void Dialogs::queuePdfPrinter(const QString &pdfPath, int copies)
{
    testState().pdfPrinters.enqueue({pdfPath, copies});
}

QList<int> Dialogs::takePresetCopies()
{
    return std::exchange(testState().presetCopies, {});
}

int Dialogs::takePrintJobs()
{
    return std::exchange(testState().printJobs, 0);
}

void Dialogs::queueInput(const std::optional<QString> &answer)
{
    testState().inputs.enqueue(answer);
}

void Dialogs::queuePreview(const QString &pdfPath)
{
    testState().previews.enqueue(pdfPath);
}

int Dialogs::takePreviewCount()
{
    // Includes previews whose painting failed, since the count rises before `paint` runs.
    return std::exchange(testState().previewCount, 0);
}

} // namespace velmora
