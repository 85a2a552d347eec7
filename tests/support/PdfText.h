#pragma once

#include <QString>
#include <QTest>

namespace velmora::test {

// What a print check read back from a PDF with a poppler tool, or why it read nothing. Only a
// tool missing from the PATH lets a check be left out (the set-up script installs poppler-utils):
// a PDF that was never written, is empty, cut or blank is a print that failed.
template <class T> struct PdfRead
{
    T value = {};
    QString problem = {}; // empty when `value` holds what the PDF shows
    bool toolMissing = false;
};

// KEEP_PDF=1 in the environment keeps a copy of the PDF in the temporary folder, to look at the
// pages a test printed; its path is logged.
void keepPdfWhenAsked(const QString &pdfPath);

// The text of a PDF as pdftotext lays it out, pages separated by form feeds.
PdfRead<QString> readPdfText(const QString &pdfPath);

// What a poppler tool printed for a PDF on its standard output; the arguments go before the
// PDF's name, `after` after it. A PDF that is no file, is empty, or that the tool refuses is a
// problem; an output that is empty is left for the caller to judge.
PdfRead<QByteArray> runPdfTool(const QString &tool, const QStringList &arguments, const QString &pdfPath,
                               const QStringList &after = {});

} // namespace velmora::test

// Reads a printed PDF into `target` through `read` (readPdfText, readPdfWords, readPdfPageImage):
// skips the running test when the tool is not on the PATH, and fails it when the PDF is missing
// or shows nothing, so that a print that wrote nothing can never pass as a skip.
#define VELMORA_READ_PDF(target, read)                                                                                 \
    do {                                                                                                               \
        auto pdfRead_ = (read);                                                                                        \
        if (pdfRead_.toolMissing) QSKIP(qPrintable(pdfRead_.problem));                                                 \
        QVERIFY2(pdfRead_.problem.isEmpty(), qPrintable(pdfRead_.problem));                                            \
        target = std::move(pdfRead_.value);                                                                            \
    } while (false)
