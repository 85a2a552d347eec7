#include "media/WebCam.h"

#include "kit/CardForm.h"
#include "kit/Look.h"
#include "kit/PhotoFrame.h"
#include "media/FrameSource.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {
namespace {
constexpr QSize kPictureSize(366, 274);
constexpr QRect kCameraBox(10, 10, 386, 294);
constexpr QRect kTargetBox(411, 10, 386, 294);
constexpr int kBorder = 10; // between a box and its picture

struct WebCamButton
{
    const char *name;
    const char *text;
    QRect geometry;
    void (TfrmWebCam::*click)();
};

// The camera's buttons under the live picture, the capture's under the captured one.
const WebCamButton kButtons[] = {
    {"btnAccendi", "Accendi webcam", {10, 314, 189, 34}, &TfrmWebCam::btnAccendiClick},
    {"btnSpegni", "Spegni webcam", {207, 314, 189, 34}, &TfrmWebCam::btnSpegniClick},
    {"btnCattura", "Cattura foto", {411, 314, 189, 34}, &TfrmWebCam::btnCatturaClick},
    {"btnSalvaFotogramma", "Salva foto su disco", {608, 314, 189, 34}, &TfrmWebCam::btnSalvaFotogrammaClick},
    {"btnImportaFoto", "Importa foto in scheda", {411, 358, 189, 34}, &TfrmWebCam::btnImportaFotoClick},
    {"btnClose", "Annulla", {608, 358, 189, 34}, &TfrmWebCam::btnCloseClick},
};

PhotoFrame *pictureIn(QWidget *window, const QRect &box, const QString &name, const QImage &drawing)
{
    auto *panel = new look::RoundedBox(window);
    panel->setObjectName(QString(name).replace(0, 3, QStringLiteral("pan")));
    panel->setGeometry(box);
    panel->lower();
    auto *frame = new PhotoFrame(drawing, window);
    frame->setObjectName(name);
    frame->setGeometry(QRect(box.topLeft() + QPoint(kBorder, kBorder), kPictureSize));
    return frame;
}
} // namespace

TfrmWebCam::TfrmWebCam(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_camCamera(makeFrameSource())
{
    setObjectName(QStringLiteral("TfrmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    setFixedSize(807, 405);
    look::applyGradient(this);
    buildPanels();
    buildButtons();

    m_camCamera->setObjectName(QStringLiteral("camCamera"));
    connect(m_camCamera.get(), &FrameSource::frameReady, this, &TfrmWebCam::showFrame);
    connect(m_camCamera.get(), &FrameSource::failed, this, &TfrmWebCam::showNoCamera);
    if (!m_camCamera->isAvailable()) showNoCamera();
}

TfrmWebCam::~TfrmWebCam()
{
    m_camCamera->stop();
}

void TfrmWebCam::buildPanels()
{
    const QImage webcam = placeholderPicture(QStringLiteral("webcam_attesa.svg"), kPictureSize);
    m_imgCamera = pictureIn(this, kCameraBox, QStringLiteral("imgCamera"), webcam);
    m_imgTarget = pictureIn(this, kTargetBox, QStringLiteral("imgTarget"),
                            placeholderPicture(QStringLiteral("fotocamera.svg"), kPictureSize));
    auto *imgBianco = new QLabel(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPixmap(QPixmap::fromImage(webcam));
    imgBianco->setGeometry(m_imgTarget->geometry());
    imgBianco->hide();

    // Over the lower part of the live panel, under the drawing's webcam.
    m_lblNessunaWebcam = new QLabel(QStringLiteral("Nessuna webcam disponibile"), this);
    m_lblNessunaWebcam->setObjectName(QStringLiteral("lblNessunaWebcam"));
    m_lblNessunaWebcam->setGeometry(m_imgCamera->x(), m_imgCamera->geometry().bottom() - 44, kPictureSize.width(), 36);
    m_lblNessunaWebcam->setAlignment(Qt::AlignCenter);
    m_lblNessunaWebcam->setFont(look::verdana(11, true));
    m_lblNessunaWebcam->setStyleSheet(
        look::Style().text(look::kExpiredRed).background(look::translucent(Qt::white, 210)).sheet());
    m_lblNessunaWebcam->hide();
}

void TfrmWebCam::buildButtons()
{
    for (const WebCamButton &button : kButtons) {
        QPushButton *b =
            look::button(this, QString::fromLatin1(button.name), QString::fromLatin1(button.text), button.geometry);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, button.click);
    }
}

void TfrmWebCam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
}

void TfrmWebCam::btnAccendiClick()
{
    if (m_on) return;
    m_on = m_camCamera->start();
    if (!m_on) showNoCamera();
}

void TfrmWebCam::btnSpegniClick()
{
    m_camCamera->stop();
    m_on = false;
}

void TfrmWebCam::showFrame()
{
    const QImage frame = m_camCamera->takeFrame();
    // A frame still on its way when the camera was switched off is not shown.
    if (!m_on || frame.isNull()) return;
    m_lblNessunaWebcam->hide();
    m_imgCamera->setPicture(frame);
}

void TfrmWebCam::showNoCamera()
{
    m_camCamera->stop();
    m_on = false;
    m_lblNessunaWebcam->show();
}

void TfrmWebCam::btnCatturaClick()
{
    m_imgTarget->setPicture(m_imgCamera->picture());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    m_imgTarget->btnSalvaFotoClick();
}

void TfrmWebCam::btnImportaFotoClick()
{
    btnSpegniClick();
    m_imported = m_imgTarget->picture();
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    reject();
}

void TfrmWebCam::reject()
{
    btnSpegniClick();
    QDialog::reject();
}

std::optional<QImage> openWebCam(QWidget *owner)
{
    TfrmWebCam window(owner);
    window.exec();
    return window.importedPhoto();
}

} // namespace velmora
