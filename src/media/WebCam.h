#pragma once

#include <QDialog>

#include <memory>

class QLabel;

namespace velmora {

class FrameSource;
class PhotoFrame;

// Photographs a shooter at the counter: the live picture of the camera on the left, the captured
// one on the right, saved to a file or imported into the shooter card that opened the window
// (mode "euro_01" in lblMemory). Without a camera the live panel says so and the rest still works
// on the drawings. Closed only by its buttons, which always switch the camera off.
class TfrmWebCam final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmWebCam)
public:
    explicit TfrmWebCam(QWidget *owner = nullptr);
    ~TfrmWebCam() override;

    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();

    void reject() override; // Esc: as Annulla

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPanels();
    void buildButtons();
    void showFrame();
    void showNoCamera();

    std::unique_ptr<FrameSource> m_camCamera;
    bool m_on = false;
    PhotoFrame *m_imgCamera = nullptr;
    PhotoFrame *m_imgTarget = nullptr;
    QLabel *m_lblNessunaWebcam = nullptr;
    QLabel *m_lblMemory = nullptr;
};

// Opens the webcam window over the shooter card screen, in its only mode.
void openWebCam(QWidget *owner);

} // namespace velmora
