#pragma once

#include <QWidget>

namespace velmora {

// The start menu: the four work areas, the information and help corners, the maker's banner and
// the way out of the program.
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCorners();
    void buildTiles();
    void openArea(QWidget *target);

    QWidget *m_panel;
};

} // namespace velmora
