#include "app/PasswordStore.h"

#include "app/Crypt.h"
#include "records/IniDocument.h"
#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QStringList>

#include <algorithm>

namespace velmora {
namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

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
    return IniDocument(QString::fromLatin1(*bytes)).value(kSection, kKey).value_or(QString());
}

bool PasswordStore::writeValue(const QString &value) const
{
    const auto old = readStore(m_path);
    if (!old) return false;
    IniDocument ini(QString::fromLatin1(*old));
    ini.setValue(kSection, kKey, value);
    if (!writeWholeFile(m_path, ini.text().toLatin1())) return false;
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
