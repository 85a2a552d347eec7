#pragma once

#include "kit/FieldConventions.h"
#include "kit/Look.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include <span>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

class CardBinding;
class PhotoFrame;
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

    // The status-line hints of the screen's controls, by name: button() and checkBox() take a
    // control's hint from here when they are given none.
    struct Hint
    {
        const char *control;
        const char *text;
    };
    void setHints(std::span<const Hint> hints);

    // The toolbar across the top of the panel: white groups spread evenly over its width. A Tool
    // without a name closes a group; one without a picture is lblPosizione; a caption is written
    // right of the picture (make the tool wide enough for it).
    struct Tool
    {
        const char *name;
        const char *picture;
        int width = 40;
        const char *caption = nullptr;
    };
    void toolbar(std::span<const Tool> tools, int top = 4, int height = 54);

    // Input fields placed row by row inside `area` (first row at its top, `pitch` apart), each
    // with its label above it and, as maximum length, the capacity of the record field the
    // binding shows in it. Width 0 fills the rest of the row; `beside` keeps room right of the
    // field for its button.
    struct FieldParams
    {
        const char *name;
        const char *label;
        int row;
        int width = 0;
        QColor fill = fields::kAliceBlue; // invalid: no background highlight (the screen frames the field)
        int beside = 0;
    };
    QList<QLineEdit *> fieldRows(std::span<const FieldParams> fieldTable, const QRect &area, int pitch,
                                 const CardBinding &binding);

    // Small pictures (22 x 22) right of the fields they act on, with their hints.
    struct BesideButton
    {
        const char *field;
        const char *button;
        const char *picture;
    };
    void besideButtons(std::span<const BesideButton> buttons);

    // imgFoto of `frameSize` in a white box with 8 units of margin, and the hidden imgBianco with
    // the placeholder; the mouse over either empties the status line.
    PhotoFrame *photo(const QPoint &boxTopLeft, const QSize &frameSize, const QImage &placeholder);
    // The photo tools in a row inside a white box, each a picture with its caption below (a tool
    // is widened for a long caption); btnCaricaFoto, btnSalvaFoto and btnCancFoto act on the
    // frame, the others are the screen's.
    struct PhotoTool
    {
        const char *name;
        const char *picture;
        const char *caption;
    };
    void photoTools(PhotoFrame *frame, const QRect &box, std::span<const PhotoTool> tools);

    // A white rounded box (toolbar groups, field areas); it empties the status line.
    look::RoundedBox *box(const QRect &geometry, const QString &objectName = {});
    // A toolbar or tool picture with its hint.
    PictureButton *button(const QString &name, const QString &picture, const QRect &geometry, const QString &hint = {},
                          QWidget *parent = nullptr);
    // An edit with its label above it (Verdana 12 bold, label in brown Verdana) and the
    // background highlight with `fill` at rest. Pass highlight=false for fields with a frame
    // highlight instead.
    QLineEdit *field(const QString &name, const QString &label, const QRect &geometry, int maxLength,
                     const QColor &fill = fields::kAliceBlue, bool highlight = true, QWidget *parent = nullptr);
    // A plain label (brown Verdana unless styled otherwise).
    QLabel *label(const QString &text, const QRect &geometry, QWidget *parent = nullptr,
                  const QString &objectName = {});
    // A picture from the resources shown at its place (headers, decorations).
    QLabel *picture(const QString &name, const QString &picture, const QRect &geometry, QWidget *parent = nullptr);
    QCheckBox *checkBox(const QString &name, const QString &text, const QRect &geometry, const QString &hint = {},
                        QWidget *parent = nullptr);
    // Hidden labels that keep card fields no control shows (lblFile01 ... lblDesc03).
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
    QHash<QString, QString> m_hintTable;
};

// In a toolbar table, stands for the browse buttons of the card protocol with lblPosizione
// between them.
inline constexpr CardForm::Tool kBrowseTools{"<browse>", nullptr, 0};
// The history of the card on view, which the card protocol opens on every card screen; its hint
// comes with it.
inline constexpr CardForm::Tool kHistoryTool{"cmdStorico", "storico.svg"};

// A card's placeholder picture drawn at `size`; plain light blue when the picture is missing, so
// that a card always has a photo to show and to save.
QImage placeholderPicture(const QString &picture, const QSize &size);

} // namespace velmora
