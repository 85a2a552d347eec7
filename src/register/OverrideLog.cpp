#include "register/OverrideLog.h"

#include "lists/ListLine.h"
#include "records/Dates.h"
#include "records/FileAccess.h"
#include "records/KnownFile.h"
#include "records/Text.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace velmora {
namespace {
constexpr int kColumns = 11;
const QString kSeparator = QStringLiteral("; ");

// One column of the line: a line break or a tab typed into a field would start a new line or a
// new column.
QString column(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    return trimControl(QString(text).replace(breaks, QStringLiteral(" ")));
}
} // namespace

QByteArray overrideLine(const OverrideEntry &entry)
{
    QStringList reasons;
    for (const QString &reason : entry.reasons)
        reasons.append(column(reason));
    const QStringList columns = {
        formatDate(entry.moment.date()), entry.moment.time().toString(QStringLiteral("HH:mm:ss")),
        column(entry.yearFile),          QString::number(entry.position),
        column(entry.cardNumber),        column(entry.shooter),
        column(entry.codFisc),           reasons.join(kSeparator),
        column(entry.operatorName),      column(entry.reason),
        column(entry.computer),
    };
    return columns.join(QLatin1Char('\t')).toUtf8();
}

bool appendOverride(const QString &path, const OverrideEntry &entry)
{
    // CR LF: the office opens the log in the Windows notepad as well.
    return appendLogLine(path, overrideLine(entry) + "\r\n");
}

OverrideLines overrideLines(const QString &path, const QString &yearFile)
{
    OverrideLines result;
    const KnownFile file = readKnownFile(path);
    if (file.status == OpenStatus::Missing) return result;
    if (file.status != OpenStatus::Opened) {
        result.ok = false;
        return result;
    }
    const QString text = QString::fromUtf8(file.bytes);
    for (const QString &line : text.split(lineBreak(), Qt::SkipEmptyParts)) {
        const QStringList c = line.split(QLatin1Char('\t'));
        // A line of another shape (cut short, edited by hand) is no entry.
        if (c.size() != kColumns || c.at(2).compare(yearFile, Qt::CaseInsensitive) != 0) continue;
        // The fixed columns padded like every list's, so that the labels stand one under the other.
        const auto padded = [](const QString &text, int width) { return PadCut(text, width) + QLatin1Char(' '); };
        result.lines.append(padded(c.at(0) + QLatin1Char(' ') + c.at(1).left(5), 16) + QStringLiteral("Scheda n. ") +
                            padded(c.at(4), 10) + padded(c.at(5), 30) + QStringLiteral("C.F. ") + padded(c.at(6), 16) +
                            QStringLiteral("Motivi: ") + c.at(7) + QStringLiteral("  Autorizzato da: ") + c.at(8) +
                            QStringLiteral("  Motivo: ") + c.at(9) + QStringLiteral("  Computer: ") + c.at(10));
    }
    // Appended as they happened: the newest is the last line.
    std::reverse(result.lines.begin(), result.lines.end());
    return result;
}

} // namespace velmora
