// The program's own print preview window.

#include "support/Files.h"
#include "support/PdfWords.h"

#include "kit/Dialogs.h"
#include "kit/PreviewDialog.h"
#include "shooters/ShooterCardPrint.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace velmora;

// Drives the real modal window from a timer while its run() call blocks the test. Test mode makes
// the print dialog answer from a queue, so a test queues its PDF printer before it starts the
// preview.
class TestPreviewDialog : public QObject
{
    Q_OBJECT

private slots:
    void init() { Dialogs::setTestMode(true); }
    void cleanup() { Dialogs::setTestMode(false); }
    void offersOnlyItsOwnButtons();
    void endsAs_data();
    void endsAs();
    void pagesThatCannotBePaintedAreNotShown();
    void printOntoAFullDiskFails();

private:
    // Runs the preview of the shooter card page, driving the window with `drive` once shown.
    bool runPreview(const std::function<void(QDialog *)> &drive, bool paintable = true);

    // Holds the printed PDFs. No subdirectory is made in it, which the failing printer row relies
    // on.
    QTemporaryDir m_dir;
};

// Returns what the dialog's run() returns. With paintable false the paint callback reports failure
// without drawing anything.
bool TestPreviewDialog::runPreview(const std::function<void(QDialog *)> &drive, bool paintable)
{
    const ReportPage page = shooterCardTemplate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page.pageLayout);
    PreviewDialog dialog(
        printer, [&](QPrinter &target) { return paintable && page.print(target) == 1; }, &Dialogs::choosePrinter,
        &Dialogs::printJobDone);
    // Tied to the dialog: a preview that never shows leaves no timer behind.
    QTimer::singleShot(0, &dialog, [&] {
        // The zero timer fires once an event loop runs, normally the dialog's own. Comparing with
        // the active modal widget makes sure that drive gets this dialog and not some other
        // window.
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (shown == &dialog) drive(&dialog);
        // Closes a window that drive left open, for example after a cancelled print; otherwise
        // run() would wait forever.
        if (dialog.isVisible()) dialog.reject();
    });
    return dialog.run();
}

void TestPreviewDialog::offersOnlyItsOwnButtons()
{
    // Results are copied out and checked after the run, because a failing QVERIFY inside the
    // lambda would return from the lambda only, not from the test.
    QStringList buttons;
    int pages = 0;
    qreal zoomedIn = 0;
    qreal zoomedOut = 0;
    bool fullScreen = false;
    QVERIFY(runPreview([&](QDialog *dialog) {
        for (const QPushButton *b : dialog->findChildren<QPushButton *>())
            buttons.append(b->objectName() + QLatin1Char('=') + b->text());
        auto *preview = dialog->findChild<QPrintPreviewWidget *>(QStringLiteral("prvDocumento"));
        pages = preview->pageCount();
        const qreal start = preview->zoomFactor();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnZoomIn")), Qt::LeftButton);
        // Zoom is measured relative to the start, as the initial factor depends on how the page
        // fits the window. Two clicks out follow one in, so the last ratio must fall below 1.
        zoomedIn = preview->zoomFactor() / start;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnZoomOut")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnZoomOut")), Qt::LeftButton);
        zoomedOut = preview->zoomFactor() / start;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnSchermoIntero")), Qt::LeftButton);
        fullScreen = dialog->isFullScreen();
    }));
    // Sorted so that the order of the child widgets does not matter. The whole list is compared,
    // so an extra button fails as surely as a missing one.
    buttons.sort();
    QCOMPARE(buttons,
             QStringList({QStringLiteral("btnChiudi=Chiudi"), QStringLiteral("btnSchermoIntero=Schermo intero"),
                          QStringLiteral("btnStampa=Stampa"), QStringLiteral("btnZoomIn=+"),
                          QStringLiteral("btnZoomOut=−")}));
    QCOMPARE(pages, 1);
    QVERIFY(zoomedIn > 1);
    QVERIFY(zoomedOut < 1);
    QVERIFY(fullScreen);
}

void TestPreviewDialog::endsAs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("printer"); // what the print dialog answers: a PDF file name, "" cancels
    QTest::addColumn<bool>("printed");
    // The value run() returns, which is not the same as having printed: closing or cancelling also
    // gives true, and only a failed print gives false.
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Chiudi") << QStringLiteral("btnChiudi") << QStringLiteral("chiudi.pdf") << false << true << true;
    QTest::newRow("Stampa") << QStringLiteral("btnStampa") << QStringLiteral("stampa.pdf") << true << true << true;
    // Back to the pages, as after any cancelled print dialog.
    QTest::newRow("Stampa, print dialog cancelled")
        << QStringLiteral("btnStampa") << QString() << false << true << false;
    // The directory "manca" does not exist, so the PDF file cannot be created and the job fails.
    QTest::newRow("Stampa, failing printer")
        << QStringLiteral("btnStampa") << QStringLiteral("manca/stampa.pdf") << false << false << true;
}

void TestPreviewDialog::endsAs()
{
    QFETCH(QString, button);
    QFETCH(QString, printer);
    QFETCH(bool, printed);
    QFETCH(bool, done);
    QFETCH(bool, closes);
    const QString pdf = printer.isEmpty() ? QString() : m_dir.filePath(printer);
    // Queued before the preview starts, since the click on Stampa asks for the printer while run()
    // is still blocking. An empty name stands for a cancelled dialog.
    Dialogs::queuePdfPrinter(pdf);
    bool closed = false;
    const bool result = runPreview([&](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        // Read straight after the click, before runPreview() rejects a window still open; later it
        // would be closed in every case.
        closed = !dialog->isVisible();
    });
    QCOMPARE(result, done);
    QCOMPARE(closed, closes);
    // The Chiudi row also has a file name queued, so a print started by mistake would leave a file
    // and fail here.
    QCOMPARE(!pdf.isEmpty() && QFileInfo::exists(pdf), printed);
    if (printed) {
        QList<test::PdfWord> words;
        VELMORA_READ_PDF(words, test::readPdfWords(pdf));
        QVERIFY(!test::phraseBox(words, QStringLiteral("LUOGO DI NASCITA")).isNull());
    }
}

void TestPreviewDialog::pagesThatCannotBePaintedAreNotShown()
{
    bool shown = false;
    // When painting fails, run() must return false without opening the window, so drive is never
    // called.
    QVERIFY(!runPreview([&](QDialog *) { shown = true; }, false));
    QVERIFY(!shown);
}

void TestPreviewDialog::printOntoAFullDiskFails()
{
    const QString pdf = m_dir.filePath(QStringLiteral("pieno.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    bool limited = false;
    bool closed = false;
    QVERIFY(!runPreview([&](QDialog *dialog) {
        // Lives only inside the lambda, so the limit covers the click and the printing it starts
        // but not the checks afterwards.
        const test::DiskFullAfter disk(4096);
        limited = disk.active();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnStampa")), Qt::LeftButton);
        closed = !dialog->isVisible();
    }));
    // If the limit did not take hold, the print would not be tested against a full disk at all, so
    // this is checked too.
    QVERIFY(limited);
    QVERIFY(closed);
    // The file exists but holds at most 4096 bytes, which shows that the job failed while writing
    // and not on opening the file.
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY(QFileInfo(pdf).size() <= 4096);
}

QTEST_MAIN(TestPreviewDialog)
#include "tst_previewdialog.moc"
