#include "records/Workstation.h"

#include "records/Text.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace velmora {
namespace {
QString oneColumn(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    const QString cleaned = trimControl(QString(text).replace(breaks, QStringLiteral(" ")));
    return cleaned.isEmpty() ? QStringLiteral("sconosciuto") : cleaned;
}
} // namespace

QString computerName()
{
    return oneColumn(QSysInfo::machineHostName());
}

QString systemUserName()
{
    // Windows names the user in USERNAME, the other systems in USER (LOGNAME for some shells).
    for (const char *variable : {"USERNAME", "USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!trimControl(name).isEmpty()) return oneColumn(name);
    }
    return oneColumn(QString());
}

} // namespace velmora
