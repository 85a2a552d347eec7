#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The look every window of the program shares, in one place:
//
//   look::applyGradient(window)            vertical gradient steel blue (#408AB3) -> white behind
//                                          the window's controls; pass another top colour if needed.
//   look::verdana(points, bold)            the program's font (Verdana, or the system's nearest face).
//   look::picturePath("salva.svg")         ":/pictures/salva.svg" (full paths pass unchanged).
//   look::pixmap("salva.svg", {32, 32})    a picture rendered at that size, proportions kept.
//   look::pictureLabel(parent, "imgLogo", "logo_password.svg", QRect(...))
//                                          a non-clickable picture placed at a fixed geometry.
//   look::button(parent, "cmdOK", "OK", QRect(...))
//                                          a command button (Verdana bold, hand cursor) at a fixed place.
//   look::textLabel / look::hiddenLabel    a placed label in a font and colour; a hidden state label.
//   look::RoundedBox                       the white box with a rounded border.
//   look::centreOnScreen(window)           centres a top-level window on its screen.
//   look::centreOnOwner(window)            centres a window over the window of its owner (its parent),
//                                          from its showEvent, once its frame is known.
//
// Clickable pictures are PictureButton (kit/PictureButton.h).
namespace velmora::look {

inline const QColor kSteelBlue = QColor(0x40, 0x8A, 0xB3);    // window gradients, top
inline const QColor kLightBlue = QColor(0xBB, 0xCF, 0xE0);    // fields behind tiles and panels
inline const QColor kPictureBlue = QColor(0x42, 0x7A, 0xA8);  // the blue of the program's pictures
inline const QColor kDarkBlue = QColor(0x1F, 0x4E, 0x79);     // text on light grounds
inline const QColor kBoxBorder = QColor(0x9D, 0xB9, 0xD3);    // border of the white boxes
inline const QColor kCaptionBrown = QColor(0x80, 0x40, 0x00); // captions above the card fields
inline const QColor kPositionBlue = QColor(0x1F, 0x3F, 0x5F); // lblPosizione, the status line
inline const QColor kDarkCyan = QColor(0x00, 0x8B, 0x8B);     // "please wait" of the searches
inline const QColor kCrimson = QColor(0xDC, 0x14, 0x3C);      // list banners' count
inline const QColor kExpiredRed = QColor(0xD1, 0x3B, 0x2E);   // expiry list banners

void applyGradient(QWidget *widget, const QColor &top = kSteelBlue, const QColor &bottom = Qt::white);

QFont verdana(int points, bool bold = false);

QString picturePath(const QString &picture);
// Null when the picture cannot be read.
QPixmap pixmap(const QString &picture, const QSize &size, qreal devicePixelRatio = 1.0);

QLabel *pictureLabel(QWidget *parent, const QString &objectName, const QString &picture, const QRect &geometry);

QPushButton *button(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                    int points = 9);

// A label at a fixed place in its own font and colour.
QLabel *textLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                  const QFont &font, const QColor &colour);
// A hidden label that carries state (lblMemory, lblFile ...).
QLabel *hiddenLabel(QWidget *parent, const QString &objectName, const QString &text = {});

// A box with a rounded border on which fields and pictures lie: the card screens' white boxes,
// the start menu's tiles, the date picker's panel.
class RoundedBox : public QWidget
{
public:
    explicit RoundedBox(QWidget *parent, const QColor &fill = Qt::white, const QColor &border = kBoxBorder,
                        int radius = 6, int borderWidth = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
    int m_radius;
    int m_borderWidth;
};

void centreOnScreen(QWidget *window);
void centreOnOwner(QWidget *window);

} // namespace velmora::look
