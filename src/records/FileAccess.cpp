/*
 * Keeps the two hooks with which tests imitate a full disk and a slow one, shared by the file code
 * of both systems. Both are off until a test sets them.
 */
#include "records/FileAccess.h"

#include <algorithm>
#include <atomic>

namespace velmora {
namespace {
std::atomic<std::int64_t> g_writeLimit{-1};
std::atomic<bool> g_readDelayed{false};

std::function<void(std::int64_t)> &readDelay()
{
    static std::function<void(std::int64_t)> delay;
    return delay;
}
} // namespace

void setWriteLimitForTests(std::optional<std::int64_t> limit)
{
    g_writeLimit = limit ? std::max<std::int64_t>(0, *limit) : -1;
}

void setReadDelayForTests(std::function<void(std::int64_t size)> delay)
{
    // The flag is down while the function is replaced, so a read that checks it meanwhile skips
    // the call.
    g_readDelayed = false;
    readDelay() = std::move(delay);
    g_readDelayed = bool(readDelay());
}

namespace detail {
std::int64_t allowedWrite(std::int64_t offset, std::int64_t size)
{
    const std::int64_t limit = g_writeLimit;
    if (limit < 0) return size;
    // With a limit of 100, a write of 20 bytes at 90 may store 10, and one at 150 none.
    return std::clamp<std::int64_t>(limit - offset, 0, size);
}

void delayRead(std::int64_t size)
{
    if (g_readDelayed) readDelay()(size);
}
} // namespace detail

} // namespace velmora
