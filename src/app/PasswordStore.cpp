#include "app/PasswordStore.h"

#include "app/Crypt.h"
#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QSaveFile>
#include <QStringList>

namespace velmora {
namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

bool isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The typed text as the store would hold it: upper-cased (a-z), trimmed, each character cut to
// the 8 bits the scrambler keeps. A password with a character beyond them (the euro sign) is
// thus compared as it was stored, instead of being accepted by a change and never again.
QString storedForm(const QString &typed)
{
    const QString stored = trimControl(upperAZ(typed));
    return trimControl(UnscramblePassword(ScramblePassword(stored)).value_or(stored));
}

bool isKeyLine(const QString &line, QString *value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(kKey, Qt::CaseInsensitive) != 0)
        return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}
} // namespace

PasswordStore::PasswordStore(QString iniPath) : m_path(std::move(iniPath)) {}

PasswordStore PasswordStore::inProgramFolder()
{
    return PasswordStore(ArchivePath(QStringLiteral("unins000.dll")));
}

std::optional<QString> PasswordStore::readValue() const
{
    // A FIFO, a device or a folder named unins000.dll is no store that can be read, like a folder:
    // found out without waiting on it, so the login cannot freeze.
    const KnownFile file = readKnownFile(m_path);
    if (file.status == OpenStatus::Missing)
        return QString();
    if (file.status != OpenStatus::Opened)
        return std::nullopt;
    const QStringList lines = QString::fromLatin1(file.bytes).split(QLatin1Char('\n'));
    bool inSection = false;
    for (const QString &line : lines) {
        QString name, value;
        if (isSectionLine(line, &name))
            inSection = name.compare(kSection, Qt::CaseInsensitive) == 0;
        else if (inSection && isKeyLine(line, &value))
            return value;
    }
    return QString();
}

bool PasswordStore::writeValue(const QString &value) const
{
    // Only a regular store or a missing one is written: whatever else sits under the name is left
    // alone and the change fails.
    const KnownFile stored = readKnownFile(m_path);
    if (stored.status != OpenStatus::Opened && stored.status != OpenStatus::Missing)
        return false;
    const QByteArray &old = stored.bytes;
    const QString eol = old.contains("\r\n") || old.isEmpty() ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = QString::fromLatin1(old).split(eol);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    const QString keyLine = kKey + QLatin1Char('=') + value;
    qsizetype sectionAt = -1;
    qsizetype sectionEnd = lines.size();
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        QString name, v;
        if (isSectionLine(lines.at(i), &name)) {
            if (sectionAt >= 0) {
                sectionEnd = i;
                break;
            }
            if (name.compare(kSection, Qt::CaseInsensitive) == 0)
                sectionAt = i;
        } else if (sectionAt >= 0 && isKeyLine(lines.at(i), &v)) {
            lines[i] = keyLine;
            written = true;
        }
    }
    if (!written) {
        if (sectionAt < 0) {
            lines.append(QLatin1Char('[') + kSection + QLatin1Char(']'));
            lines.append(keyLine);
        } else {
            qsizetype at = sectionEnd;
            while (at > sectionAt + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at; // keep the blank line that separates sections
            lines.insert(at, keyLine);
        }
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (lines.join(eol) + eol).toLatin1();
    // QSaveFile buffers: a failure to write shows only when the buffer is flushed, and commit()
    // alone would then replace the store with an empty file and report success.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

std::optional<bool> PasswordStore::matches(const QString &typed) const
{
    const auto stored = readValue();
    if (!stored)
        return std::nullopt;
    const auto plain = UnscramblePassword(*stored);
    if (!plain)
        return std::nullopt;
    return trimControl(*plain) == storedForm(typed);
}

bool PasswordStore::change(const QString &newPassword) const
{
    return writeValue(ScramblePassword(trimControl(upperAZ(newPassword)).left(255)));
}

} // namespace velmora
