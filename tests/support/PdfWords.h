#pragma once

#include "support/PdfText.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them, in millimetres from the
// top left corner of the paper. Checks where a print put each text.
namespace velmora::test {

struct PdfWord
{
    int page = 0; // 0-based
    QString text;
    QRectF box; // millimetres
};

// The words of every page, in the order pdftotext reads them.
PdfRead<QList<PdfWord>> readPdfWords(const QString &pdfPath);

// The boxes around the words of `phrase` printed one after the other on one line, wherever the
// phrase stands on the page, in reading order.
inline QList<QRectF> phraseBoxes(const QList<PdfWord> &words, const QString &phrase, int page = 0)
{
    QList<QRectF> found;
    const QStringList parts = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        QRectF box;
        qsizetype k = 0;
        for (; k < parts.size(); ++k) {
            const PdfWord &w = words.at(i + k);
            if (w.page != page || w.text != parts.at(k)) break;
            if (k > 0 && qAbs(w.box.top() - box.top()) > 0.5) break;
            box = k == 0 ? w.box : box.united(w.box);
        }
        if (k == parts.size()) found.append(box);
    }
    return found;
}

// The first of them; a null box when the phrase is not there.
inline QRectF phraseBox(const QList<PdfWord> &words, const QString &phrase, int page = 0)
{
    const QList<QRectF> found = phraseBoxes(words, phrase, page);
    return found.isEmpty() ? QRectF() : found.first();
}

// Every word of a page in reading order, joined by single spaces.
inline QString pageText(const QList<PdfWord> &words, int page = 0)
{
    QStringList texts;
    for (const PdfWord &w : words)
        if (w.page == page) texts.append(w.text);
    return texts.join(QLatin1Char(' '));
}

// A page of a PDF (1-based) as pdftoppm renders it at `dpi`; a page all of one colour is blank.
PdfRead<QImage> readPdfPageImage(const QString &pdfPath, int dpi, int page = 1);

} // namespace velmora::test
