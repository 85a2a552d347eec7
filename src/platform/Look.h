#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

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
//   look::box(parent, "panCampi", QRect(...))
//                                          a white rounded box with a thin blue border (panels, groups).
//   look::centreOnScreen(window)           centres a top-level window on its screen.
//   look::centreOnOwner(window)            centres a window over the window of its owner (its parent),
//                                          from its showEvent, once its frame is known.
//
// Clickable pictures are PictureButton (platform/PictureButton.h).
namespace velmora::look {

inline const QColor kSteelBlue = QColor(0x40, 0x8A, 0xB3);   // window gradients, top
inline const QColor kLightBlue = QColor(0xBB, 0xCF, 0xE0);   // fields behind tiles and panels
inline const QColor kPictureBlue = QColor(0x42, 0x7A, 0xA8); // the blue of the program's pictures
inline const QColor kDarkBlue = QColor(0x1F, 0x4E, 0x79);    // text on light grounds

void applyGradient(QWidget *widget, const QColor &top = kSteelBlue, const QColor &bottom = Qt::white);

QFont verdana(int points, bool bold = false);

QString picturePath(const QString &picture);
// Null when the picture cannot be read.
QPixmap pixmap(const QString &picture, const QSize &size, qreal devicePixelRatio = 1.0);

QLabel *pictureLabel(QWidget *parent, const QString &objectName, const QString &picture, const QRect &geometry);

QPushButton *button(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                    int points = 9);

QFrame *box(QWidget *parent, const QString &objectName, const QRect &geometry);

void centreOnScreen(QWidget *window);
void centreOnOwner(QWidget *window);

} // namespace velmora::look
