#include "platform/Installation.h"

namespace velmora::installation {

QString makerWebsite()
{
    return QStringLiteral(VELMORA_WEBSITE);
}

QString makerContact()
{
    return QStringLiteral(VELMORA_CONTACT);
}

QString splashCaption()
{
    return QStringLiteral(VELMORA_SPLASH_CAPTION);
}

QString splashPicture()
{
    return QStringLiteral(":/installation/splash" VELMORA_SPLASH_PICTURE_SUFFIX);
}

} // namespace velmora::installation
