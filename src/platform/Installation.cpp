#include "app/Installation.h"

namespace velmora::installation {

QString makerWebsite()
{
    return QStringLiteral(VELMORA_WEBSITE);
}

QString makerContact()
{
    return QStringLiteral(VELMORA_CONTACT);
}

} // namespace velmora::installation
