#pragma once

#include <QDialog>

class QFrame;
class QImage;

namespace velmora {

class PhotoFrame;

// A card's photo as large as the screen allows, proportions kept; a click closes it.
class TfrmZoom final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmZoom)
public:
    explicit TfrmZoom(QWidget *owner = nullptr);

    void setPicture(const QImage &picture);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeContainer();

    QFrame *m_panContainer;
    PhotoFrame *m_imgFoto;
};

void openZoom(QWidget *owner, const QImage &picture);

} // namespace velmora
