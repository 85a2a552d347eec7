#include "platform/Dialogs.h"

#include "kit/PreviewDialog.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace velmora {
namespace {
struct TestState
{
    bool enabled = false;
    QQueue<QString> fileNames;
    QQueue<QString> pdfPrinters;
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
    if (testState().enabled)
        return testState().fileNames.isEmpty() ? QString() : testState().fileNames.dequeue();
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                              const QString &filter)
{
    if (testState().enabled)
        return testState().fileNames.isEmpty() ? QString() : testState().fileNames.dequeue();
    // QFileDialog asks before overwriting an existing file.
    return QFileDialog::getSaveFileName(parent, title, proposedName, filter);
}

bool Dialogs::choosePrinter(QWidget *parent, QPrinter &printer)
{
    if (testState().enabled) {
        const QString pdf = testState().pdfPrinters.isEmpty() ? QString() : testState().pdfPrinters.dequeue();
        if (pdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool Dialogs::preview(QWidget *parent, QPrinter &printer, const std::function<bool(QPrinter &)> &paint)
{
    if (testState().enabled) {
        ++testState().previewCount;
        QTemporaryDir dir;
        const QString pdf = testState().previews.isEmpty() ? dir.filePath(QStringLiteral("anteprima.pdf"))
                                                           : testState().previews.dequeue();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return paint(printer);
    }
    PreviewDialog dialog(printer, paint, parent);
    return dialog.run();
}

void Dialogs::setTestMode(bool enabled)
{
    testState() = TestState{};
    testState().enabled = enabled;
}

void Dialogs::queueFileName(const QString &fileName)
{
    testState().fileNames.enqueue(fileName);
}

void Dialogs::queuePdfPrinter(const QString &pdfPath)
{
    testState().pdfPrinters.enqueue(pdfPath);
}

void Dialogs::queuePreview(const QString &pdfPath)
{
    testState().previews.enqueue(pdfPath);
}

int Dialogs::takePreviewCount()
{
    return std::exchange(testState().previewCount, 0);
}

} // namespace velmora
