#pragma once

#include <QImage>
#include <QMutex>

#include <functional>

namespace velmora {

// The hand-over of camera frames from the camera's thread to the user-interface thread. The
// camera never waits for the window: it leaves its newest frame here, replacing one the window
// has not taken yet, and wakes the window once per batch. The window takes the newest frame and
// converts it on its own thread. After close() frames are dropped and nobody is woken, so a
// window that closes while frames keep coming is never called again.
class LatestFrame
{
public:
    // A frame as the camera left it; converting it into a picture is the taker's work.
    using Frame = std::function<QImage()>;

    // `wake` runs on the camera's thread, so it may only post to the window (a queued call).
    explicit LatestFrame(std::function<void()> wake);

    // Any thread.
    void put(Frame frame);
    // The thread that was woken: the newest frame since the last take, null when none.
    QImage take();
    void close();

private:
    QMutex m_mutex;
    Frame m_frame;
    bool m_woken = false;
    std::function<void()> m_wake;
};

} // namespace velmora
