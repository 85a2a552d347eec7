#include "platform/Clock.h"

namespace velmora {
namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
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

QDateTime Clock::utcNow()
{
    return fixedMoment().isValid() ? fixedMoment().toUTC() : QDateTime::currentDateTimeUtc();
}

void Clock::setFixed(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void Clock::reset()
{
    fixedMoment() = QDateTime();
}

} // namespace velmora
