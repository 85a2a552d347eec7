#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them, in millimetres from the
// top left corner of the paper. Checks where a print put each text.
namespace velmora::testing {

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

// The box around the words of `phrase` printed one after the other on one line (first match in
// reading order); a null box when the phrase is not there.
inline QRectF phraseBox(const QList<PdfWord> &words, const QString &phrase, int page = 0)
{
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
        if (k == parts.size()) return box;
    }
    return {};
}

// Every word of a page in reading order, joined by single spaces.
inline QString pageText(const QList<PdfWord> &words, int page = 0)
{
    QStringList texts;
    for (const PdfWord &w : words)
        if (w.page == page) texts.append(w.text);
    return texts.join(QLatin1Char(' '));
}

} // namespace velmora::testing
