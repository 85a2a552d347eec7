#pragma once

#include "register/WorkArea.h"

#include "platform/Dialogs.h"

#include <memory>

namespace velmora::test {

// The statistics and summary tests start where the user does: logged in on the start menu, on
// 5 March 2026, with the copies box and the print dialog answered by the test.
class StatisticsArea
{
public:
    StatisticsArea()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        Dialogs::setTestMode(true);
        m_area = std::make_unique<WorkArea>();
    }
    ~StatisticsArea()
    {
        m_area.reset();
        Dialogs::setTestMode(false);
    }

    WorkArea &area() { return *m_area; }

private:
    std::unique_ptr<WorkArea> m_area;
};

} // namespace velmora::test
