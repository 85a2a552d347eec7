#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

// PictureButton: the clickable picture of the whole program (img..., ico..., imp..., the cmd...
// pictures of the card toolbars and the btn... photo tools).
//
//   auto *cmdSalva = new PictureButton(QStringLiteral("cmdSalva"), QStringLiteral("salva.svg"), toolbar);
//   cmdSalva->setGeometry(x, y, 40, 40);
//   connect(cmdSalva, &PictureButton::clicked, this, &TfrmTiratori::cmdSalvaClick);
//
// - The picture is a file of resources/pictures ("salva.svg" means ":/pictures/salva.svg"), or a
//   full resource or file path. SVG pictures are drawn at the button's size, proportions kept.
// - It never takes the keyboard focus, shows a hand cursor while enabled and is drawn greyed
//   while disabled; a soft frame shows under the mouse (setHoverHighlight(false) turns it off).
// - An optional caption (the button's text) is drawn below the picture, to its right, or over it
//   centred (banners); setCaptionStyle changes its font and colour.
namespace velmora {

class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class CaptionPlace { Below, Right, Over };

    PictureButton(const QString &objectName, const QString &picture, QWidget *parent = nullptr);
    // Placed at a fixed geometry on its parent.
    PictureButton(const QString &objectName, const QString &picture, QWidget *parent, const QRect &geometry);

    void setPicture(const QString &picture);
    QString picture() const { return m_picture; }

    void setCaption(const QString &caption, CaptionPlace place = CaptionPlace::Below);
    QString caption() const { return text(); }
    void setCaptionStyle(const QFont &font, const QColor &color);

    void setHoverHighlight(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect pictureRect() const;
    QRect captionRect() const;
    QSize naturalPictureSize() const;
    void updateCursor();

    QString m_picture;
    CaptionPlace m_place = CaptionPlace::Below;
    QFont m_captionFont;
    QColor m_captionColor;
    bool m_hoverHighlight = true;
};

} // namespace velmora
