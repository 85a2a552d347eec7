#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace velmora {

// A label showing `picture` drawn to the label's size with `text` written over it, from `textLeft`
// to the right edge or to the badges (each badge picture in a white disc at the right end). An
// edged text is one line with a white edge round its letters.
QLabel *textOnPicture(QWidget *parent, const QString &objectName, const QString &picture, const QRect &geometry,
                      const QString &text, int textLeft, const QFont &font, const QColor &colour, bool edged,
                      const QStringList &badges = {});

// The instruction banner across the top of a list or filter panel.
QLabel *instructionBanner(QWidget *parent, const QString &objectName, const QString &text);

} // namespace velmora
