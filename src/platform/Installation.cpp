#include "platform/Installation.h"

#include "InstallationSettings.h"

namespace velmora::installation {
namespace {
QString text(const unsigned char *bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes));
}
} // namespace

QString makerWebsite()
{
    return text(configured::kWEBSITE);
}

QString makerContact()
{
    return text(configured::kCONTACT);
}

QString splashCaption()
{
    return text(configured::kSPLASH_CAPTION);
}

QString splashPicture()
{
    return QStringLiteral(":/installation/splash") + text(configured::kSPLASH_PICTURE_SUFFIX);
}

} // namespace velmora::installation
