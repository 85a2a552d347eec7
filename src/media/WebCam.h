#pragma once

#include <QDialog>
#include <QImage>

#include <memory>
#include <optional>

class QLabel;

namespace velmora {

class FrameSource;
class PhotoFrame;

// Photographs a shooter at the counter: the live picture of the camera on the left, the captured
// one on the right, saved to a file or imported: the window then closes and hands the photo to
// its opener. Without a camera the live panel says so and the rest still works on the drawings.
// Closed only by its buttons, which always switch the camera off.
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

    // The photo "Importa foto in scheda" took; nothing while none was imported.
    const std::optional<QImage> &importedPhoto() const { return m_imported; }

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
    std::optional<QImage> m_imported;
};

// Opens the webcam window over the shooter card screen; the photo imported, if any.
std::optional<QImage> openWebCam(QWidget *owner);

} // namespace velmora
