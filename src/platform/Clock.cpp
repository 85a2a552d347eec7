#include "platform/Clock.h"

#include <QElapsedTimer>

namespace velmora {
namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}

const QElapsedTimer &steadyClock()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}
} // namespace

QDate Clock::today()
{
    return fixedMoment().isValid() ? fixedMoment().date() : QDate::currentDate();
}

QTime Clock::now()
{
    return fixedMoment().isValid() ? fixedMoment().time() : QTime::currentTime();
}

qint64 Clock::ticks()
{
    return fixedMoment().isValid() ? fixedMoment().toMSecsSinceEpoch() : steadyClock().elapsed();
}

QDateTime Clock::utcNow()
{
    return fixedMoment().isValid() ? fixedMoment().toUTC() : QDateTime::currentDateTimeUtc();
}

void Clock::setFixed(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void Clock::advance(qint64 milliseconds)
{
    if (fixedMoment().isValid()) fixedMoment() = fixedMoment().addMSecs(milliseconds);
}

void Clock::reset()
{
    fixedMoment() = QDateTime();
}

} // namespace velmora
