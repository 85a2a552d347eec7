#pragma once

#include "render/Chart.h"

#include <QWidget>

namespace velmora {

// Shows a chart on screen, drawn to the widget's size on a white ground.
class ChartView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartView)
public:
    explicit ChartView(QWidget *parent = nullptr);

    Chart &chart() { return m_chart; }
    const Chart &chart() const { return m_chart; }
    // Call after changing the chart.
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Chart m_chart;
};

} // namespace velmora
