#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace velmora {

// Today and now for every rule that depends on them ("expired", "entered today", new register
// cards), and the time a long work has run. Tests fix the moment; the program reads the system
// clock.
class Clock
{
public:
    static QDate today();
    static QTime now();
    // Milliseconds on a clock that only runs forwards, for how long a work has taken. While the
    // moment is fixed it stands still unless a test moves it on, so a test sees the same time
    // pass however fast or slow the machine (a sanitizer build) runs.
    static qint64 ticks();
    // The same moment in UTC, for what other computers read back (the change journal).
    static QDateTime utcNow();
    static void setFixed(const QDateTime &moment); // tests only
    static void advance(qint64 milliseconds);      // tests only: the fixed moment moves on
    static void reset();
};

} // namespace velmora
