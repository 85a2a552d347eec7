#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

// What the office sets for itself (Velmora.ini in the program folder, UTF-8 INI): the range's
// name and addresses for letters and register headers, and how many days ahead the desk warns.
struct OfficeSettings
{
    static constexpr int kDefaultHorizon = 30;
    static constexpr int kMinHorizon = 1;
    static constexpr int kMaxHorizon = 365;
    static constexpr int kDefaultBackupDays = 7;

    QString rangeName;
    QString address;
    QString telephone;
    QString email;
    int horizonDays = kDefaultHorizon;
    // Where backups go: empty for the folder Backup in the program folder; a relative path is
    // taken from the program folder.
    QString backupFolder;
    // After how many days without a good backup the start menu says so in red.
    int backupDays = kDefaultBackupDays;
    // The range's licence or its section's reference, at the head of the official registers.
    QString licence;

    friend bool operator==(const OfficeSettings &, const OfficeSettings &) = default;
};

// The settings file. A missing file means the defaults. An unreadable one (not a regular file,
// not UTF-8, a read error) also gives the defaults and says so, and nothing here ever writes the
// file except a save the operator asked for; a save keeps the keys this version does not know.
class SettingsFile
{
public:
    enum class State { Missing, Read, Unreadable };

    explicit SettingsFile(QString path);
    static SettingsFile inProgramFolder();

    struct Loaded
    {
        State state = State::Missing;
        OfficeSettings settings;
    };
    Loaded load() const;
    bool save(const OfficeSettings &settings) const;

    // The operator who last authorised a red check-in on `computer`, proposed for the next one:
    // each office PC on a shared folder proposes its own. Empty when none or unreadable.
    QString lastOperator(const QString &computer) const;
    // Keeps every other key; an unreadable file is left alone (false), as for the settings.
    bool saveLastOperator(const QString &computer, const QString &name) const;

    // When the last backup at exit was skipped by the operator; shown in the start menu until a
    // newer backup is made. Keeps every other key; an unreadable file is left alone (false).
    std::optional<QDateTime> backupSkipped() const;
    bool saveBackupSkipped(const QDateTime &when) const;

    // A horizon typed by the operator: a whole number of days from 1 to 365.
    static std::optional<int> horizonFromText(const QString &text);

private:
    QString m_path;
};

// The settings as the program folder holds them now (defaults when missing or unreadable).
OfficeSettings currentSettings();

} // namespace velmora
