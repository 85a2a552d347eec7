#pragma once

#include "media/FrameSource.h"

#include <QMediaCaptureSession>
#include <QVideoSink>

#include <memory>

class QCamera;

namespace velmora {

// The system's default video input through Qt Multimedia, at the platform's own resolution and
// frame rate. Frames are converted into pictures only when the window takes them, on its thread.
class CameraSource final : public FrameSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CameraSource)
public:
    explicit CameraSource(QObject *parent = nullptr);
    ~CameraSource() override;

    bool isAvailable() const override;
    bool start() override;
    void stop() override;

private:
    // The session goes first, while the camera and the sink it refers to are still there.
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
};

} // namespace velmora
