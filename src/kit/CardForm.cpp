/*
 * Creates a card screen's controls at fixed coordinates and, while doing so, collects two lists:
 * controls with a hint text, and background widgets. finish() passes both lists to
 * fields::statusHints together with the status label. The order of calls matters: setHints before
 * the buttons and check boxes that rely on it, fieldRows or field before besideButtons, statusLine
 * before finish.
 */
#include "kit/CardForm.h"

#include "kit/CardBinding.h"
#include "kit/Look.h"
#include "kit/PhotoFrame.h"
#include "kit/PictureButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmora {

CardForm::CardForm(QWidget *screen, const QSize &panelSize, const QColor &top) : m_screen(screen)
{
    look::applyGradient(screen, top);
    m_panel = new QWidget(screen);
    m_panel->setObjectName(QStringLiteral("panPrincipale"));
    m_panel->setFixedSize(panelSize);
    auto *grid = new QGridLayout(screen);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_panel, 1, 1);
    // Only the outer rows and columns stretch, so they share the spare space equally and the
    // fixed-size panel in cell 1,1 stays centred.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    m_backgrounds << screen << m_panel;
    // Entered here so that a toolbar with kHistoryTool has its hint without the screen's help; a
    // setHints entry for the same control replaces it.
    m_hintTable.insert(QString::fromLatin1(kHistoryTool.name),
                       QStringLiteral("Visualizza lo storico delle modifiche della scheda."));
}

// The table is read at the moment a control is created, so an entry added later does not reach a
// control that already exists.
void CardForm::setHints(std::span<const Hint> hints)
{
    for (const Hint &h : hints)
        m_hintTable.insert(QString::fromLatin1(h.control), QString::fromUtf8(h.text));
}

// Works in two passes over the expanded tool list: the first sums the width of each group, the
// second draws the boxes and places the tools. Both must use the same padding and spacing, or the
// tools no longer fit their boxes.
void CardForm::toolbar(std::span<const Tool> toolTable, int top, int height)
{
    constexpr int kMargin = 4;
    constexpr int kPadding = 7;
    constexpr int kSpacing = 4;
    constexpr int kPicture = 40;
    constexpr Tool kBrowse[] = {{"cmdPrimo", "primo.svg"},
                                {"cmdIndietro", "indietro.svg"},
                                {"lblPosizione", nullptr, 100},
                                {"cmdAvanti", "avanti.svg"},
                                {"cmdUltimo", "ultimo.svg"}};
    QList<Tool> tools;
    for (const Tool &tool : toolTable) {
        if (tool.name && qstrcmp(tool.name, kBrowseTools.name) == 0)
            tools.append(QList<Tool>(std::begin(kBrowse), std::end(kBrowse)));
        else
            tools.append(tool);
    }

    // Widths of the groups first, so that the gaps between them can share what is left.
    QList<int> widths{0};
    // The first tool of a group also pays for the padding on both sides, later ones for the
    // spacing before them: two tools of 40 give 14 + 40, then 4 + 40, so 98. A nameless tool
    // starts the next group at 0.
    for (const Tool &tool : tools) {
        if (!tool.name)
            widths.append(0);
        else
            widths.last() += tool.width + (widths.last() ? kSpacing : 2 * kPadding);
    }
    int used = 0;
    for (int width : std::as_const(widths))
        used += width;
    // With a panel of 996 and groups of 290, 98 and 98, 988 - 486 = 502 is left for two gaps of
    // 251. A single group has no gap, which also avoids dividing by zero.
    const int gap = widths.size() > 1 ? (m_panel->width() - 2 * kMargin - used) / int(widths.size() - 1) : 0;

    int group = 0;
    int left = kMargin;
    box(QRect(left, top, widths.at(0), height));
    int x = left + kPadding;
    for (const Tool &tool : tools) {
        if (!tool.name) {
            // Steps over the group just finished; the index moves on only after its width has been
            // read, so the box below gets the width of the next group.
            left += widths.at(group++) + gap;
            box(QRect(left, top, widths.at(group), height));
            x = left + kPadding;
            continue;
        }
        const QRect place(x, top + (height - kPicture) / 2, tool.width, kPicture);
        if (tool.picture) {
            PictureButton *b = button(QString::fromLatin1(tool.name), QString::fromLatin1(tool.picture), place);
            if (tool.caption) b->setCaption(QString::fromUtf8(tool.caption), PictureButton::CaptionPlace::Right);
        } else
            positionLabel(place);
        x += tool.width + kSpacing;
    }
}

// Entries of one row must stand together in the table, because x returns to the left edge whenever
// the row number differs from the previous entry's. The fields are returned in table order.
QList<QLineEdit *> CardForm::fieldRows(std::span<const FieldParams> fieldTable, const QRect &area, int pitch,
                                       const CardBinding &binding)
{
    constexpr int kHeight = 24;
    constexpr int kGap = 10;
    QList<QLineEdit *> created;
    int row = -1;
    int x = area.left();
    for (const FieldParams &entry : fieldTable) {
        if (entry.row != row) {
            row = entry.row;
            x = area.left();
        }
        const QString name = QString::fromLatin1(entry.name);
        // QRect::right() is left + width - 1, hence the + 1. In an area from 10 with width 500, a
        // second field at x 220 with beside 27 gets 510 - 220 - 27 = 263. A field of width 0 uses
        // up the row, so it has to be the last one in it.
        const int width = entry.width ? entry.width : area.right() + 1 - x - entry.beside;
        const QRect place(x, area.top() + row * pitch, width, kHeight);
        created.append(field(name, QString::fromUtf8(entry.label), place, binding.capacityOf(name), entry.fill,
                             entry.fill.isValid()));
        x += width + entry.beside + kGap;
    }
    return created;
}

void CardForm::besideButtons(std::span<const BesideButton> buttons)
{
    for (const BesideButton &beside : buttons) {
        const auto *edit = m_panel->findChild<QLineEdit *>(QString::fromLatin1(beside.field));
        Q_ASSERT_X(edit, "CardForm::besideButtons", beside.field);
        // The geometry is relative to the field's parent, so the button is given that same parent.
        // It begins 4 units after the field and is 22 wide, so the field's `beside` needs at least
        // 26.
        const QRect place = edit->geometry();
        button(QString::fromLatin1(beside.button), QString::fromLatin1(beside.picture),
               QRect(place.right() + 5, place.top() + 1, 22, 22), {}, edit->parentWidget());
    }
}

PhotoFrame *CardForm::photo(const QPoint &boxTopLeft, const QSize &frameSize, const QImage &placeholder)
{
    constexpr int kMargin = 8;
    box(QRect(boxTopLeft, frameSize + QSize(2 * kMargin, 2 * kMargin)), QStringLiteral("panFoto"));
    auto *frame = new PhotoFrame(placeholder, m_panel);
    frame->setGeometry(QRect(boxTopLeft + QPoint(kMargin, kMargin), frameSize));
    auto *imgBianco = new QLabel(m_panel);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPixmap(QPixmap::fromImage(placeholder));
    imgBianco->setGeometry(frame->geometry());
    imgBianco->hide();
    m_backgrounds << frame;
    return frame;
}

// The tools are created at the origin first, since their final widths must be known before the
// space between them can be worked out.
void CardForm::photoTools(PhotoFrame *frame, const QRect &area, std::span<const PhotoTool> tools)
{
    constexpr QSize kToolSize(58, 62);
    box(area, QStringLiteral("panStrumentiFoto"));
    QList<PictureButton *> buttons;
    int used = 0;
    for (const PhotoTool &tool : tools) {
        const QString name = QString::fromLatin1(tool.name);
        PictureButton *b = button(name, QString::fromLatin1(tool.picture), QRect(QPoint(), kToolSize));
        b->setCaption(QString::fromUtf8(tool.caption));
        // A caption longer than the picture widens its tool rather than wrapping.
        b->resize(qMax(kToolSize.width(), b->sizeHint().width() + 4), kToolSize.height());
        used += b->width();
        buttons.append(b);
        // These three are connected to the frame here; a tool with another name gets no connection
        // and the screen must make its own.
        if (name == QLatin1String("btnCaricaFoto"))
            QObject::connect(b, &PictureButton::clicked, frame, &PhotoFrame::btnCaricaFotoClick);
        else if (name == QLatin1String("btnSalvaFoto"))
            QObject::connect(b, &PictureButton::clicked, frame, &PhotoFrame::btnSalvaFotoClick);
        else if (name == QLatin1String("btnCancFoto"))
            QObject::connect(b, &PictureButton::clicked, frame, &PhotoFrame::btnCancFotoClick);
    }
    // One more space than tools, so both ends get one too: tools of 58, 58 and 84 in a width of
    // 400 leave 200, or 50 for each of four spaces.
    const int spacing = (area.width() - used) / (int(buttons.size()) + 1);
    int x = area.left() + spacing;
    for (PictureButton *b : std::as_const(buttons)) {
        b->move(x, area.top() + (area.height() - kToolSize.height()) / 2);
        x += b->width() + spacing;
    }
}

look::RoundedBox *CardForm::box(const QRect &geometry, const QString &objectName)
{
    auto *frame = new look::RoundedBox(m_panel);
    frame->setObjectName(objectName);
    frame->setGeometry(geometry);
    // Goes beneath its siblings, so a box may be created after the controls it surrounds without
    // covering them. Of two overlapping boxes, the later one lies underneath.
    frame->lower();
    m_backgrounds << frame;
    return frame;
}

PictureButton *CardForm::button(const QString &name, const QString &picture, const QRect &geometry, const QString &hint,
                                QWidget *parent)
{
    auto *b = new PictureButton(name, picture, parent ? parent : m_panel);
    b->setGeometry(geometry);
    // A hint given by the caller wins over the table; with neither, the button is left out of the
    // hint list.
    const QString text = hint.isEmpty() ? m_hintTable.value(name) : hint;
    if (!text.isEmpty()) m_hints.append({static_cast<QWidget *>(b), text});
    return b;
}

QLineEdit *CardForm::field(const QString &name, const QString &labelText, const QRect &geometry, int maxLength,
                           const QColor &fill, bool highlight, QWidget *parent)
{
    QWidget *owner = parent ? parent : m_panel;
    if (!labelText.isEmpty()) {
        // The caption ends one unit above the field and is 40 wider, so that a text longer than a
        // narrow field is not cut off.
        QLabel *caption =
            label(labelText, QRect(geometry.left(), geometry.top() - 17, geometry.width() + 40, 16), owner);
        // Replaces the three-letter prefix: "txtTiratore" gets the caption "titTiratore".
        caption->setObjectName(QStringLiteral("tit") + name.mid(3));
    }
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    edit->setFont(look::verdana(10, true));
    if (highlight) fields::backgroundHighlight(edit, fill);
    return edit;
}

QLabel *CardForm::label(const QString &text, const QRect &geometry, QWidget *parent, const QString &objectName)
{
    auto *l = new QLabel(text, parent ? parent : m_panel);
    l->setObjectName(objectName);
    l->setGeometry(geometry);
    l->setFont(look::verdana(8));
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(look::kCaptionBrown.name()));
    // Mouse events pass through to the widget beneath, so a caption reaching over a neighbouring
    // control does not block it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel *CardForm::picture(const QString &name, const QString &pictureName, const QRect &geometry, QWidget *parent)
{
    QLabel *l = look::pictureLabel(parent ? parent : m_panel, name, pictureName, geometry);
    m_backgrounds << l;
    return l;
}

QCheckBox *CardForm::checkBox(const QString &name, const QString &text, const QRect &geometry, const QString &hint,
                              QWidget *parent)
{
    auto *check = new QCheckBox(text, parent ? parent : m_panel);
    check->setObjectName(name);
    check->setGeometry(geometry);
    check->setFont(look::verdana(10, true));
    // A click leaves the focus in the field being edited, and Tab skips the box.
    check->setFocusPolicy(Qt::NoFocus);
    const QString hintText = hint.isEmpty() ? m_hintTable.value(name) : hint;
    if (!hintText.isEmpty()) m_hints.append({static_cast<QWidget *>(check), hintText});
    return check;
}

QLabel *CardForm::hiddenLabel(const QString &name, const QString &text)
{
    return look::hiddenLabel(m_panel, name, text);
}

QLabel *CardForm::positionLabel(const QRect &geometry, QWidget *parent)
{
    auto *l = new QLabel(parent ? parent : m_panel);
    // CardScreen::connectProtocol looks the label up by this name and asserts that it exists; the
    // text stays empty until a stored card is shown.
    l->setObjectName(QStringLiteral("lblPosizione"));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(look::verdana(11, true));
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(look::kPositionBlue.name()));
    return l;
}

QLabel *CardForm::statusLine(const QRect &geometry)
{
    m_panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), m_panel);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(geometry);
    look::statusLook(m_panInfo, 10, look::translucent(look::kPositionBlue, 150), 4);
    return m_panInfo;
}

void CardForm::finish()
{
    Q_ASSERT_X(m_panInfo, "CardForm::finish", "statusLine first");
    fields::statusHints(m_panInfo, m_hints, m_backgrounds);
}

QImage placeholderPicture(const QString &picture, const QSize &size)
{
    const QImage drawn = look::pixmap(picture, size).toImage();
    // A picture that could not be drawn gives a null image; the plain one below has the requested
    // size, so callers get a usable image either way.
    if (!drawn.isNull()) return drawn;
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(look::kLightBlue);
    return plain;
}

} // namespace velmora
