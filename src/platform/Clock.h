#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace velmora {

// Today and now for every rule that depends on them ("expired", "entered today", new register
// cards). Tests fix the moment; the program reads the system clock.
class Clock
{
public:
    static QDate today();
    static QTime now();
    // The same moment in UTC, for what other computers read back (the change journal).
    static QDateTime utcNow();
    static void setFixed(const QDateTime &moment); // tests only
    static void reset();
};

} // namespace velmora
