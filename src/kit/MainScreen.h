#pragma once

#include <QWidget>

namespace velmora {

// A main screen of a work area (the card screens, the summary request, the statistics): closing
// it, by its own exit button or the title bar, hands over to the start menu.
class MainScreen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainScreen)
public:
    explicit MainScreen(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace velmora
