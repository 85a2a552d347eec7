#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The password store: value `Valore` of section [Accesso] in the INI-format file unins000.dll of
// the program folder. A missing file, section or key reads as empty.
class PasswordStore
{
public:
    explicit PasswordStore(QString iniPath);
    static PasswordStore inProgramFolder();

    // nullopt when an existing file cannot be read, or is no regular file (a FIFO, a folder).
    std::optional<QString> readValue() const;
    // Replaces the value, keeping every other line of the file as it was. The file is replaced
    // atomically, so a failed write leaves the old password valid.
    bool writeValue(const QString &value) const;

    // The check both windows make: the typed text upper-cased (a-z only) and trimmed against the
    // unscrambled stored value, trimmed. nullopt when the store cannot be read or unscrambled.
    std::optional<bool> matches(const QString &typed) const;
    // Stores the new password upper-cased and trimmed.
    bool change(const QString &newPassword) const;

private:
    QString m_path;
};

} // namespace velmora
