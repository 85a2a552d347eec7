#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// LibreOffice Calc as the client of the exported files: it opens an .xls the way a user's
// spreadsheet program does and saves the sheet as UTF-8 CSV, which the tests read back cell by
// cell. Each conversion gets a profile of its own (two soffice processes cannot share one) and a
// fixed locale, so that number recognition does not change with the machine.
namespace velmora::test {

// The rows of a CSV file (comma separated, double-quoted cells with doubled quotes inside).
inline QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (any) {
        row << cell;
        rows << row;
    }
    return rows;
}

// Converts `xls` with LibreOffice and returns the sheet's rows; `error` says why when it could not.
inline QList<QStringList> spreadsheetRows(const QString &xls, QString *error)
{
    QTemporaryDir work;
    const QString profile = work.filePath(QStringLiteral("profilo"));
    const QString out = work.filePath(QStringLiteral("csv"));
    QProcess soffice;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("HOME"), work.path());
    soffice.setProcessEnvironment(environment);
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + profile,
                   QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                   QStringLiteral("--outdir"), out, xls});
    if (!soffice.waitForStarted(30000)) {
        *error = QStringLiteral("soffice cannot be started: install libreoffice-calc-nogui (scripts/setup.sh)");
        return {};
    }
    soffice.waitForFinished(300000);
    QFile csv(QDir(out).filePath(QFileInfo(xls).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no CSV from soffice: ") + QString::fromLocal8Bit(soffice.readAll());
        return {};
    }
    return parseCsv(QString::fromUtf8(csv.readAll()));
}

} // namespace velmora::test
