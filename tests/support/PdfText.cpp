#include "support/PdfText.h"
#include "support/PdfWords.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace velmora::test {

void keepPdfWhenAsked(const QString &pdfPath)
{
    if (qgetenv("KEEP_PDF") != "1") return;
    const QString kept = QDir::temp().filePath(QFileInfo(pdfPath).fileName());
    QFile::remove(kept);
    QFile::copy(pdfPath, kept);
    qInfo() << kept;
}

PdfRead<QByteArray> runPdfTool(const QString &tool, const QStringList &arguments, const QString &pdfPath,
                               const QStringList &after)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return {.problem = tool + QStringLiteral(" is not on the PATH"), .toolMissing = true};
    const QFileInfo pdf(pdfPath);
    if (pdfPath.isEmpty() || !pdf.isFile()) return {.problem = QStringLiteral("no PDF was written at ") + pdfPath};
    if (pdf.size() == 0) return {.problem = QStringLiteral("the PDF is empty: ") + pdfPath};
    QProcess process;
    process.start(program, arguments + QStringList{pdfPath} + after);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {.problem = tool + QStringLiteral(" cannot read ") + pdfPath + QStringLiteral(": ") +
                           QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
    return {.value = process.readAllStandardOutput()};
}

PdfRead<QString> readPdfText(const QString &pdfPath)
{
    const PdfRead<QByteArray> run = runPdfTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")},
        pdfPath, {QStringLiteral("-")});
    if (!run.problem.isEmpty()) return {.problem = run.problem, .toolMissing = run.toolMissing};
    const QString text = QString::fromUtf8(run.value);
    if (text.trimmed().isEmpty()) return {.problem = QStringLiteral("the PDF shows no text: ") + pdfPath};
    return {.value = text};
}

PdfRead<QList<PdfWord>> readPdfWords(const QString &pdfPath)
{
    const PdfRead<QByteArray> run = runPdfTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8")},
        pdfPath, {QStringLiteral("-")});
    if (!run.problem.isEmpty()) return {.problem = run.problem, .toolMissing = run.toolMissing};

    constexpr qreal mmPerPoint = 25.4 / 72;
    QList<PdfWord> words;
    int page = -1;
    QXmlStreamReader xml(run.value);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) ++page;
        if (xml.name() != QLatin1String("word")) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
        const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
        words.append({page, xml.readElementText(), QRectF(topLeft * mmPerPoint, bottomRight * mmPerPoint)});
    }
    if (words.isEmpty()) return {.problem = QStringLiteral("the PDF shows no word: ") + pdfPath};
    return {.value = words};
}

PdfRead<QImage> readPdfPageImage(const QString &pdfPath, int dpi, int page)
{
    const PdfRead<QByteArray> run =
        runPdfTool(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                    QString::number(page), QStringLiteral("-singlefile")},
                   pdfPath);
    if (!run.problem.isEmpty()) return {.problem = run.problem, .toolMissing = run.toolMissing};
    const QImage picture = QImage::fromData(run.value, "PNG");
    if (picture.isNull()) return {.problem = QStringLiteral("pdftoppm gave no picture of ") + pdfPath};
    const QRgb paper = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != paper) return {.value = picture};
    return {.problem = QStringLiteral("page %1 of the PDF is blank: ").arg(page) + pdfPath};
}

} // namespace velmora::test
