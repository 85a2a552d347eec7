#include "desk/OfficeSettings.h"

#include "records/IniDocument.h"
#include "records/KnownFile.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QStringDecoder>

namespace velmora {
namespace {
const QString kRange = QStringLiteral("Poligono");
const QString kWarnings = QStringLiteral("Avvisi");
const QString kName = QStringLiteral("Nome");
const QString kAddress = QStringLiteral("Indirizzo");
const QString kTelephone = QStringLiteral("Telefono");
const QString kEmail = QStringLiteral("Email");
const QString kLicence = QStringLiteral("Licenza");
const QString kHorizon = QStringLiteral("GiorniPreavviso");
// One key per computer name, so that a folder shared by two office PCs proposes each its own.
const QString kBackup = QStringLiteral("Backup");
const QString kBackupFolder = QStringLiteral("Cartella");
const QString kBackupDays = QStringLiteral("GiorniAvviso");
const QString kBackupSkipped = QStringLiteral("Saltato");
const QString kSkipFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kLastOperators = QStringLiteral("UltimoOperatore");

// The file's text; nullopt when it exists but cannot be read as UTF-8 text.
std::optional<QString> readText(const QString &path, bool *missing)
{
    const KnownFile file = readKnownFile(path);
    *missing = file.status == OpenStatus::Missing;
    if (*missing) return QString();
    if (file.status != OpenStatus::Opened) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(file.bytes);
    if (utf8.hasError()) return std::nullopt;
    return text;
}

// Values are kept on one line: a line break typed into a field would end the key.
QString oneLine(const QString &text)
{
    return trimControl(QString(text).replace(lineBreak(), QStringLiteral(" ")));
}
} // namespace

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

SettingsFile SettingsFile::inProgramFolder()
{
    return SettingsFile(ArchivePath(QStringLiteral("Velmora.ini")));
}

std::optional<int> SettingsFile::horizonFromText(const QString &text)
{
    const QString t = trimControl(text);
    if (t.isEmpty() || t.size() > 3 || !isAsciiDigits(t)) return std::nullopt;
    const int days = t.toInt();
    if (days < OfficeSettings::kMinHorizon || days > OfficeSettings::kMaxHorizon) return std::nullopt;
    return days;
}

SettingsFile::Loaded SettingsFile::load() const
{
    Loaded loaded;
    bool missing = false;
    const std::optional<QString> text = readText(m_path, &missing);
    if (missing) return loaded;
    if (!text) {
        loaded.state = State::Unreadable;
        return loaded;
    }
    loaded.state = State::Read;
    const IniDocument ini(*text);
    OfficeSettings &s = loaded.settings;
    s.rangeName = ini.value(kRange, kName).value_or(QString());
    s.address = ini.value(kRange, kAddress).value_or(QString());
    s.telephone = ini.value(kRange, kTelephone).value_or(QString());
    s.email = ini.value(kRange, kEmail).value_or(QString());
    s.licence = ini.value(kRange, kLicence).value_or(QString());
    s.horizonDays =
        horizonFromText(ini.value(kWarnings, kHorizon).value_or(QString())).value_or(OfficeSettings::kDefaultHorizon);
    s.backupFolder = ini.value(kBackup, kBackupFolder).value_or(QString());
    s.backupDays = horizonFromText(ini.value(kBackup, kBackupDays).value_or(QString()))
                       .value_or(OfficeSettings::kDefaultBackupDays);
    return loaded;
}

bool SettingsFile::save(const OfficeSettings &settings) const
{
    bool missing = false;
    // An unreadable file is replaced whole: the operator has been told and asked for the save.
    IniDocument ini(readText(m_path, &missing).value_or(QString()));
    ini.setValue(kRange, kName, oneLine(settings.rangeName));
    ini.setValue(kRange, kAddress, oneLine(settings.address));
    ini.setValue(kRange, kTelephone, oneLine(settings.telephone));
    ini.setValue(kRange, kEmail, oneLine(settings.email));
    ini.setValue(kRange, kLicence, oneLine(settings.licence));
    ini.setValue(kWarnings, kHorizon, QString::number(settings.horizonDays));
    ini.setValue(kBackup, kBackupFolder, oneLine(settings.backupFolder));
    ini.setValue(kBackup, kBackupDays, QString::number(settings.backupDays));
    return writeWholeFile(m_path, ini.text().toUtf8());
}

QString SettingsFile::lastOperator(const QString &computer) const
{
    bool missing = false;
    const std::optional<QString> text = readText(m_path, &missing);
    if (!text || missing) return {};
    return IniDocument(*text).value(kLastOperators, oneLine(computer)).value_or(QString());
}

bool SettingsFile::saveLastOperator(const QString &computer, const QString &name) const
{
    bool missing = false;
    const std::optional<QString> text = readText(m_path, &missing);
    if (!text) return false;
    IniDocument ini(*text);
    ini.setValue(kLastOperators, oneLine(computer), oneLine(name));
    return writeWholeFile(m_path, ini.text().toUtf8());
}

std::optional<QDateTime> SettingsFile::backupSkipped() const
{
    bool missing = false;
    const std::optional<QString> text = readText(m_path, &missing);
    if (!text || missing) return std::nullopt;
    const QDateTime when =
        QDateTime::fromString(IniDocument(*text).value(kBackup, kBackupSkipped).value_or(QString()), kSkipFormat);
    return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
}

bool SettingsFile::saveBackupSkipped(const QDateTime &when) const
{
    bool missing = false;
    const std::optional<QString> text = readText(m_path, &missing);
    if (!text) return false;
    IniDocument ini(*text);
    ini.setValue(kBackup, kBackupSkipped, when.toString(kSkipFormat));
    return writeWholeFile(m_path, ini.text().toUtf8());
}

OfficeSettings currentSettings()
{
    return SettingsFile::inProgramFolder().load().settings;
}

} // namespace velmora
