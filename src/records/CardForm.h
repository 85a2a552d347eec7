#pragma once

#include "platform/Look.h"
#include "records/FieldConventions.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

class PictureButton;

// Lays out a work screen the way all of them look: a maximised window on a steel-blue-to-white
// gradient with a fixed panel centred in it; inside the panel controls are placed at fixed
// positions (toolbar pictures, labelled fields, decorative boxes) and the status line panInfo
// sits at the bottom left. Every button placed here gets its hint in panInfo; the window, the
// panel and the boxes empty it.
class CardForm
{
public:
    // `top` is the colour at the top of the window's gradient.
    explicit CardForm(QWidget *screen, const QSize &panelSize = {996, 692}, const QColor &top = look::kSteelBlue);

    QWidget *panel() const { return m_panel; }

    // A white rounded box (toolbar groups, field areas); it empties the status line.
    QFrame *box(const QRect &geometry, const QString &objectName = {});
    // A toolbar or tool picture with its hint.
    PictureButton *button(const QString &name, const QString &picture, const QRect &geometry, const QString &hint,
                          QWidget *parent = nullptr);
    // An edit with its label above it (Verdana 12 bold, label in brown Verdana) and the
    // background highlight with `fill` at rest. Pass highlight=false for fields with a frame
    // highlight instead.
    QLineEdit *field(const QString &name, const QString &label, const QRect &geometry, int maxLength,
                     const QColor &fill = fields::kAliceBlue, bool highlight = true, QWidget *parent = nullptr);
    // A plain label (brown Verdana unless styled otherwise).
    QLabel *label(const QString &text, const QRect &geometry, QWidget *parent = nullptr, const QString &objectName = {});
    // A picture from the resources shown at its place (headers, decorations).
    QLabel *picture(const QString &name, const QString &picture, const QRect &geometry, QWidget *parent = nullptr);
    QCheckBox *checkBox(const QString &name, const QString &text, const QRect &geometry, const QString &hint,
                        QWidget *parent = nullptr);
    // Hidden labels that hold state (lblFile01 ... lblMemory).
    QLabel *hiddenLabel(const QString &name, const QString &text = {});
    // lblPosizione: bold and centred between the browse buttons.
    QLabel *positionLabel(const QRect &geometry, QWidget *parent = nullptr);
    // panInfo at the bottom left, white Tahoma 12, "Pronto per archiviare una nuova scheda...".
    QLabel *statusLine(const QRect &geometry);

    // Installs the status-line hints collected so far. Call once, after every control exists.
    void finish();

private:
    QWidget *m_screen;
    QWidget *m_panel;
    QLabel *m_panInfo = nullptr;
    QList<QPair<QWidget *, QString>> m_hints;
    QList<QWidget *> m_backgrounds;
};

} // namespace velmora
