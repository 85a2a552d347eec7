#include "app/PasswordStore.h"

#include "app/Crypt.h"
#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace velmora {
namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

// The store's lines and the line end it uses. Reading and writing split the file alike, on
// CR LF, LF or a lone CR, so a store with mixed line ends is understood the same way by both.
struct IniLines
{
    QStringList lines;
    QString eol = QStringLiteral("\r\n");
};

IniLines splitLines(const QByteArray &bytes)
{
    IniLines ini;
    const QString text = QString::fromLatin1(bytes);
    const QRegularExpressionMatch firstEnd = lineBreak().match(text);
    if (firstEnd.hasMatch()) ini.eol = firstEnd.captured();
    ini.lines = text.split(lineBreak());
    // The last line's end closes it; it does not open an empty line after it.
    if (ini.lines.last().isEmpty()) ini.lines.removeLast();
    return ini;
}

bool isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKeyLine(const QString &line, QString *value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(kKey, Qt::CaseInsensitive) != 0) return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}

// Where the value lies: the line of [Accesso] (-1 when missing), the line after its last line,
// and the key line within it (-1 when missing) with its value.
struct KeyPlace
{
    qsizetype section = -1;
    qsizetype sectionEnd = -1;
    qsizetype key = -1;
    QString value;
};

KeyPlace findKey(const QStringList &lines)
{
    KeyPlace place;
    place.sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name, value;
        if (isSectionLine(lines.at(i), &name)) {
            if (place.section >= 0) {
                place.sectionEnd = i;
                break;
            }
            if (name.compare(kSection, Qt::CaseInsensitive) == 0) place.section = i;
        } else if (place.section >= 0 && place.key < 0 && isKeyLine(lines.at(i), &value)) {
            place.key = i;
            place.value = value;
        }
    }
    return place;
}

// Each character cut to the 8 bits the scrambler keeps, as the store holds it.
QString lowBytes(const QString &text)
{
    QString bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(QChar(c.unicode() & 0xFF));
    return bytes;
}

// The typed text as the store would hold it: upper-cased (a-z), trimmed, then each character cut
// to 8 bits. Trimming comes first and never after: a character from U+0100 to U+0120 becomes
// a byte of 32 or less, which a later trim would drop, so "SEGRETO\u010D" would match "SEGRETO".
QString storedForm(const QString &typed)
{
    return lowBytes(trimControl(upperAZ(typed)));
}

// The store's bytes; empty for a missing store. A FIFO, a device or a folder named unins000.dll
// is no store that can be read or written: found out without waiting on it, so the login cannot
// freeze, and left alone.
std::optional<QByteArray> readStore(const QString &path)
{
    KnownFile file = readKnownFile(path);
    if (file.status == OpenStatus::Missing) return QByteArray();
    if (file.status != OpenStatus::Opened) return std::nullopt;
    return std::move(file.bytes);
}
} // namespace

PasswordStore::PasswordStore(QString iniPath) : m_path(std::move(iniPath)) {}

PasswordStore PasswordStore::inProgramFolder()
{
    return PasswordStore(ArchivePath(QStringLiteral("unins000.dll")));
}

std::optional<QString> PasswordStore::readValue() const
{
    const auto bytes = readStore(m_path);
    if (!bytes) return std::nullopt;
    return findKey(splitLines(*bytes).lines).value;
}

bool PasswordStore::writeValue(const QString &value) const
{
    const auto old = readStore(m_path);
    if (!old) return false;
    IniLines ini = splitLines(*old);
    QStringList &lines = ini.lines;

    const QString keyLine = kKey + QLatin1Char('=') + value;
    const KeyPlace place = findKey(lines);
    if (place.key >= 0) {
        lines[place.key] = keyLine;
    } else if (place.section < 0) {
        lines.append(QLatin1Char('[') + kSection + QLatin1Char(']'));
        lines.append(keyLine);
    } else {
        qsizetype at = place.sectionEnd;
        while (at > place.section + 1 && lines.at(at - 1).trimmed().isEmpty())
            --at; // keep the blank line that separates sections
        lines.insert(at, keyLine);
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = (lines.join(ini.eol) + ini.eol).toLatin1();
    // QSaveFile buffers: a failure to write shows only when the buffer is flushed, and commit()
    // alone would then replace the store with an empty file and report success.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) return false;
    // Success only when the login will read the new value back.
    return readValue() == value;
}

PasswordCheck PasswordStore::check(const QString &typed) const
{
    const auto stored = readValue();
    if (!stored || trimControl(*stored).isEmpty()) return PasswordCheck::NoPassword;
    const auto plain = UnscramblePassword(*stored);
    if (!plain) return PasswordCheck::Damaged;
    const QString expected = trimControl(*plain);
    if (expected.isEmpty()) return PasswordCheck::NoPassword;
    const QString given = storedForm(typed);
    return !given.isEmpty() && expected == given ? PasswordCheck::Accepted : PasswordCheck::Wrong;
}

bool PasswordStore::canBeTypedBack(const QString &newPassword)
{
    const QString bytes = storedForm(newPassword);
    return std::none_of(bytes.cbegin(), bytes.cend(), [](QChar c) { return c.unicode() < 32; });
}

bool PasswordStore::change(const QString &newPassword) const
{
    if (!canBeTypedBack(newPassword)) return false;
    return writeValue(ScramblePassword(trimControl(upperAZ(newPassword)).left(255)));
}

} // namespace velmora
