#include "kit/Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace velmora {
namespace {
struct TestState
{
    bool enabled = false;
    QQueue<QString> fileNames;
    QQueue<QString> pdfPrinters;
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

} // namespace velmora
