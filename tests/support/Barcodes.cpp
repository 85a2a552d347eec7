#include "support/Barcodes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velmora::test {

PdfRead<QStringList> readCode128(const QImage &picture)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (program.isEmpty()) return {.problem = QStringLiteral("zbarimg is not on the PATH"), .toolMissing = true};
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("codice.png"));
    if (!dir.isValid() || !picture.save(png, "PNG")) return {.problem = QStringLiteral("cannot write ") + png};
    QProcess process;
    // Code 128 only, so that no other symbology's reading of the same bars passes for it.
    process.start(program, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                            QStringLiteral("-Scode128.enable"), png});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {.problem = QStringLiteral("zbarimg did not finish on ") + png};
    // Exit status 4: the picture was read and holds no symbol.
    if (process.exitCode() == 4) return {};
    if (process.exitCode() != 0)
        return {.problem = QStringLiteral("zbarimg cannot read ") + png + QStringLiteral(": ") +
                           QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
    QStringList found = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Each symbol's data ends with a line break of zbarimg's own.
    if (!found.isEmpty() && found.last().isEmpty()) found.removeLast();
    return {.value = found};
}

} // namespace velmora::test
