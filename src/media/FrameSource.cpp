#include "media/FrameSource.h"

#include "media/CameraSource.h"

namespace velmora {
namespace {
std::function<std::unique_ptr<FrameSource>()> &factory()
{
    static std::function<std::unique_ptr<FrameSource>()> made;
    return made;
}
} // namespace

FrameSource::FrameSource(QObject *parent)
    : QObject(parent),
      // Posting is all a camera thread may do with the source: the emit runs on the source's thread.
      m_latest(std::make_shared<LatestFrame>(
          [this] { QMetaObject::invokeMethod(this, &FrameSource::frameReady, Qt::QueuedConnection); }))
{
}

FrameSource::~FrameSource()
{
    // From here on no camera thread posts to this object any more.
    m_latest->close();
}

std::unique_ptr<FrameSource> makeFrameSource()
{
    return factory() ? factory()() : std::make_unique<CameraSource>();
}

void setFrameSourceFactory(std::function<std::unique_ptr<FrameSource>()> made)
{
    factory() = std::move(made);
}

} // namespace velmora
