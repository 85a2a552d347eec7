#pragma once

#include <QImage>
#include <QWidget>

namespace velmora {

// imgFoto of a card screen: shows the card's picture scaled to fit its frame with its
// proportions kept. The placeholder (imgBianco) is what a card without a photo shows.
class PhotoFrame : public QWidget
{
    Q_OBJECT
public:
    PhotoFrame(const QImage &placeholder, QWidget *parent = nullptr);

    QImage picture() const { return m_picture; }
    // Shows a picture that is not the operator's doing (the card's photo file, the placeholder of
    // a new card or of a failure): the photo file needs no writing for it.
    void setPicture(const QImage &picture);
    const QImage &placeholder() const { return m_placeholder; }
    void showPlaceholder() { setPicture(m_placeholder); }
    bool showsPlaceholder() const { return m_picture == m_placeholder; }

    // The operator replaced the picture (a file loaded, a webcam shot, a delete): the next save
    // of the card writes it to the photo file.
    void changePicture(const QImage &picture);
    bool changedByOperator() const { return m_changed; }
    // The picture on view is now what the photo file holds.
    void markSaved() { m_changed = false; }

    // The photo tools that act in place: load a JPEG or bitmap chosen by the user (placeholder
    // when it cannot be read, which leaves the change mark as it was), save a copy where the user
    // says, delete to the placeholder.
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick() { changePicture(m_placeholder); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Shows the picture and leaves the change mark alone.
    void display(const QImage &picture);

    QImage m_placeholder;
    QImage m_picture;
    bool m_changed = false;
};

} // namespace velmora
