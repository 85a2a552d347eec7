#pragma once

#include "platform/Palette.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

// The look every window of the program shares, in one place:
//
//   look::applyGradient(window)            vertical gradient steel blue -> white behind the
//                                          window's controls; pass another top colour if needed.
//   look::verdana(points, bold)            the program's font (Verdana, or the system's nearest face).
//   look::picturePath("salva.svg")         ":/pictures/salva.svg" (full paths pass unchanged).
//   look::pixmap("salva.svg", {32, 32})    a picture rendered at that size, proportions kept.
//   look::pictureLabel(parent, "imgLogo", "logo_password.svg", QRect(...))
//                                          a non-clickable picture placed at a fixed geometry.
//   look::button(parent, "cmdOK", "OK", QRect(...))
//                                          a command button (Verdana bold, hand cursor) at a fixed place.
//   look::textLabel / look::hiddenLabel    a placed label in a font, colour and alignment; a hidden
//                                          state label.
//   look::Style                            a style sheet in palette colours (platform/Palette.h).
//   look::statusLook(panInfo, 12, bar)     white Tahoma text on a bar: the status lines.
//   look::RoundedBox                       the white box with a rounded border.
//   look::centreOnScreen(window)           centres a top-level window on its screen.
//   look::centreOnOwner(window)            centres a window over the window of its owner (its parent),
//                                          from its showEvent, once its frame is known.
//
// Clickable pictures are PictureButton (kit/PictureButton.h).
namespace velmora::look {

// The palette colours of the windows, by the names the kit has always used.
using palette::kBoxBorder;
using palette::kCaptionBrown;
using palette::kCrimson;
using palette::kDarkBlue;
using palette::kDarkCyan;
using palette::kExpiredRed;
using palette::kLightBlue;
using palette::kPictureBlue;
using palette::kPositionBlue;
using palette::kSteelBlue;

// `colour` with its alpha set to `alpha` (0 transparent .. 255 opaque).
QColor translucent(QColor colour, int alpha);

// A style sheet in palette colours, built declaration by declaration in the order given:
//   look::Style().text(Qt::white).background(palette::kPictureBlue).add("border-radius: 6px;").sheet()
// gives "color: ...; background-color: ...; border-radius: 6px;". A translucent colour is written
// as rgba(), so it stays translucent; sheet("QLineEdit") wraps the declarations in a rule.
class Style
{
public:
    Style &text(const QColor &colour);
    Style &background(const QColor &colour);
    Style &border(const QColor &colour, int width = 1);
    // Declarations without colours ("border-radius: 6px; padding-left: 6px;") or with colours
    // written by colour().
    Style &add(const QString &declarations);

    QString sheet(const QString &selector = QString()) const;

    // A colour as a style sheet writes it: "#rrggbb", or "rgba(r, g, b, alpha)" when translucent.
    static QString colour(const QColor &colour);

private:
    QStringList m_declarations;
};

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
                  const QFont &font, const QColor &colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// The look of a status line (panInfo): white Tahoma text of `points` on a bar of `bar`, its
// corners rounded by `radius` (0: square).
void statusLook(QLabel *label, int points, const QColor &bar, int radius = 0);
// A hidden label that keeps a card field no control shows (the attachments: lblFile01 ...).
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
