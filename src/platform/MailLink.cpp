#include "platform/MailLink.h"

#include <QUrl>

namespace velmora {

QString mailtoRequest(const QString &address, const QString &subject, const QString &body)
{
    QString request = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@."));
    QChar separator = QLatin1Char('?');
    for (const auto &[name, value] : {std::pair{"subject", subject}, std::pair{"body", body}}) {
        if (value.isEmpty()) continue;
        request +=
            separator + QLatin1String(name) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = QLatin1Char('&');
    }
    return QLatin1Char('"') + request + QLatin1Char('"');
}

} // namespace velmora
