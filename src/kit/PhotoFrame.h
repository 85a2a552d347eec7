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
    void setPicture(const QImage &picture);
    const QImage &placeholder() const { return m_placeholder; }
    void showPlaceholder() { setPicture(m_placeholder); }
    bool showsPlaceholder() const { return m_picture == m_placeholder; }

    // The photo tools that act in place: load a JPEG or bitmap chosen by the user (placeholder
    // when it cannot be read), save a copy where the user says, delete to the placeholder.
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick() { showPlaceholder(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_placeholder;
    QImage m_picture;
};

} // namespace velmora
