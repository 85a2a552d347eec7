#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them, in millimetres from the
// top left corner of the paper. Checks where a print put each text.
namespace velmora::test {

struct PdfWord
{
    int page = 0; // 0-based
    QString text;
    QRectF box; // millimetres
};

inline QList<PdfWord> pdfWords(const QString &pdfPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess process;
    process.start(
        tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};

    constexpr qreal mmPerPoint = 25.4 / 72;
    QList<PdfWord> words;
    int page = -1;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) ++page;
        if (xml.name() != QLatin1String("word")) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
        const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
        words.append({page, xml.readElementText(), QRectF(topLeft * mmPerPoint, bottomRight * mmPerPoint)});
    }
    return words;
}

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

// The first page of a PDF as pdftoppm renders it at `dpi`; a null image when the tool is missing.
inline QImage pdfPageImage(const QString &pdfPath, int dpi)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    const QString stem = pdfPath + QStringLiteral(".page");
    QProcess process;
    process.start(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdfPath, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace velmora::test
