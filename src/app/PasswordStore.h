#pragma once

#include <QString>

#include <optional>

namespace velmora {

// What a typed password meets in the store.
enum class PasswordCheck {
    Accepted,
    Wrong,
    NoPassword, // no readable store, or none holding a password: nothing can be accepted
    Damaged,    // a stored value that cannot be unscrambled
};

// Shown for PasswordCheck::NoPassword: an office locked out by a lost or damaged store must not be
// told that it typed the wrong password.
inline const QString kNoPasswordStore =
    QStringLiteral("Attenzione: il file della password manca o non è leggibile. Rivolgersi a chi ha installato il "
                   "programma.");

// The password store: value `Valore` of section [Accesso] in the INI-format file unins000.dll of
// the program folder. A missing file, section or key reads as empty.
class PasswordStore
{
public:
    explicit PasswordStore(QString iniPath);
    static PasswordStore inProgramFolder();

    // nullopt when an existing file cannot be read, or is no regular file (a FIFO, a folder).
    std::optional<QString> readValue() const;
    // Replaces the value, keeping every other line of the file as it was (its line ends made
    // alike). The file is replaced atomically, so a failed write leaves the old password valid;
    // true only when the value then reads back.
    bool writeValue(const QString &value) const;

    // The check both windows make: the typed text upper-cased (a-z only), trimmed and cut to 8
    // bits per character against the unscrambled stored value, trimmed. An empty text matches
    // nothing.
    PasswordCheck check(const QString &typed) const;
    // Stores the new password upper-cased and trimmed; false when it cannot be typed back or
    // the store does not read back the new value.
    bool change(const QString &newPassword) const;
    // False when a character of the password would be stored as a byte below 32 (U+0100 becomes
    // 0): such a password could never be typed again.
    static bool canBeTypedBack(const QString &newPassword);

private:
    QString m_path;
};

} // namespace velmora
