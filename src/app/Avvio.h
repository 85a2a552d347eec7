#pragma once

#include <QList>
#include <QWidget>

namespace velmora {

class PictureButton;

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
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct AreaTile
    {
        QString target;
        QList<PictureButton *> pictures;
    };

    void buildCorners();
    void buildTiles();
    void openArea(const QString &target);
    void enableAvailableAreas();

    QWidget *m_panel;
    QList<AreaTile> m_tiles;
};

} // namespace velmora
