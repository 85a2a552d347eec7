#pragma once

#include "kit/MainScreen.h"
#include "render/Chart.h"

class QLabel;
class QLineEdit;

namespace velmora {

class ChartView;

// The monthly access statistics of a calendar year: the year is asked on panAvvio, "Apri" counts
// the entries of its register month by month and shows them as a bar or pie chart on
// panContainer, which can be printed. The kind of chart chosen stays for the whole run.
class TfrmStatistiche final : public MainScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStatistiche)
public:
    explicit TfrmStatistiche(QWidget *parent = nullptr);

    void FormShow();
    void btnApriClick();
    void btnTortaClick();
    void btnBarreClick();
    void btnStampaClick();
    void btnEsciClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildStartPanel(QWidget *panel);
    void buildChartPanel(QWidget *panel);
    void setKind(Chart::Kind kind);

    QWidget *m_panAvvio = nullptr;
    QWidget *m_panContainer = nullptr;
    QLineEdit *m_txtAnno = nullptr;
    QLabel *m_lblTitolo = nullptr;
    QLabel *m_panInfo = nullptr;
    QList<QLabel *> m_months; // memGennaio ... memDicembre
    ChartView *m_chart = nullptr;
};

} // namespace velmora
