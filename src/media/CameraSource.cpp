#include "media/CameraSource.h"

#include <QCamera>
#include <QMediaDevices>
#include <QVideoFrame>

namespace velmora {

CameraSource::CameraSource(QObject *parent) : FrameSource(parent)
{
    m_session.setVideoSink(&m_sink);
    // Runs on whichever thread the camera delivers on; it only leaves the frame and returns.
    connect(
        &m_sink, &QVideoSink::videoFrameChanged, &m_sink,
        [latest = mailbox()](const QVideoFrame &frame) {
            if (frame.isValid()) latest->put([frame] { return frame.toImage(); });
        },
        Qt::DirectConnection);
}

CameraSource::~CameraSource()
{
    mailbox()->close();
    stop();
    m_session.setCamera(nullptr);
    m_session.setVideoSink(nullptr);
}

bool CameraSource::isAvailable() const
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

bool CameraSource::start()
{
    if (!m_camera) {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) return false;
        m_camera = std::make_unique<QCamera>(device);
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error) {
            if (error != QCamera::NoError) emit failed();
        });
        m_session.setCamera(m_camera.get());
    }
    m_camera->start();
    return m_camera->error() == QCamera::NoError;
}

void CameraSource::stop()
{
    if (m_camera) m_camera->stop();
}

} // namespace velmora
