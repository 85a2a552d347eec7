#include "media/LatestFrame.h"

namespace velmora {

LatestFrame::LatestFrame(std::function<void()> wake) : m_wake(std::move(wake)) {}

void LatestFrame::put(Frame frame)
{
    Frame replaced; // destroyed after the lock: a camera buffer may take its time to go back
    QMutexLocker lock(&m_mutex);
    if (!m_wake) return;
    replaced = std::exchange(m_frame, std::move(frame));
    // Woken under the lock, so that close() returns only once no wake is under way.
    if (!std::exchange(m_woken, true)) m_wake();
}

QImage LatestFrame::take()
{
    Frame frame;
    {
        QMutexLocker lock(&m_mutex);
        frame = std::exchange(m_frame, {});
        m_woken = false;
    }
    return frame ? frame() : QImage();
}

void LatestFrame::close()
{
    Frame dropped;
    QMutexLocker lock(&m_mutex);
    m_wake = {};
    dropped = std::exchange(m_frame, {});
}

} // namespace velmora
