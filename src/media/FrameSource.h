#pragma once

#include "media/LatestFrame.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

namespace velmora {

// Where the webcam window's live pictures come from: the system's camera, or a stand-in in
// tests. Frames may arrive on any thread; frameReady() is always emitted on the thread the source
// lives on (the user-interface thread), once per batch, and takeFrame() then gives the newest.
class FrameSource : public QObject
{
    Q_OBJECT
public:
    explicit FrameSource(QObject *parent = nullptr);
    ~FrameSource() override;

    // Whether there is a camera to switch on at all.
    virtual bool isAvailable() const = 0;
    // False when the camera cannot be started; a failure found later is reported by failed().
    virtual bool start() = 0;
    virtual void stop() = 0;

    QImage takeFrame() { return m_latest->take(); }
    // Where a camera thread leaves its frames; it may outlive the source, and then drops them.
    std::shared_ptr<LatestFrame> mailbox() const { return m_latest; }

signals:
    void frameReady();
    void failed();

private:
    std::shared_ptr<LatestFrame> m_latest;
};

// The source of each new webcam window: the system's default camera, unless a test put another.
std::unique_ptr<FrameSource> makeFrameSource();
void setFrameSourceFactory(std::function<std::unique_ptr<FrameSource>()> factory);

} // namespace velmora
