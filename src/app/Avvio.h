#pragma once

#include "desk/DayAtAGlance.h"

#include <QWidget>

class QLabel;

namespace velmora {

// The start menu: the four work areas, the day at a glance under them, the information, settings
// and help corners, the maker's banner, the last good backup and the way out of the program.
class TfrmAvvio final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAvvio)
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);

    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgEsciClick();
    void icoSitoClick();
    void imgImpostazioniClick();
    void lblOggiClick();
    void lblBackupClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCorners();
    void buildTiles();
    void buildDayLine();
    void refreshDay();
    void refreshBackup();
    // The backup at exit, before the program ends (the exit goes on whatever it met).
    void leave();
    void openArea(QWidget *target);

    QWidget *m_panel;
    QLabel *m_lblOggi = nullptr;
    QLabel *m_lblBackup = nullptr;
    bool m_leaving = false;
    desk::DayCounts m_day;
    bool m_settingsWarned = false;
};

} // namespace velmora
