/*
 * Builds a screen's controls at fixed positions and notes along the way which of them carry a hint
 * and which count as background. The widgets belong to their Qt parents, and the form keeps only
 * pointers to them. The order matters at the end: statusLine creates the label that shows the
 * hints, and finish then passes that label and both collected lists to fields::statusHints, so a
 * control placed later is not in the lists it hands over.
 */
#include "records/CardForm.h"

#include "platform/Look.h"
#include "platform/PictureButton.h"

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
    // Only the rows and columns around the centre cell stretch, so spare space is split evenly and
    // the fixed panel stays in the middle. A window 1200 pixels wide leaves about 102 on each side
    // of the default 996.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    m_backgrounds << screen << m_panel;
}

QFrame *CardForm::box(const QRect &geometry, const QString &objectName)
{
    auto *frame = new QFrame(m_panel);
    frame->setObjectName(objectName);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: white; border: 1px solid #9DB9D3; border-radius: 6px; }"));
    // Puts the box beneath its siblings, so it can be created after the controls it surrounds
    // without covering them or taking their clicks.
    frame->lower();
    m_backgrounds << frame;
    return frame;
}

PictureButton *CardForm::button(const QString &name, const QString &picture, const QRect &geometry, const QString &hint,
                                QWidget *parent)
{
    auto *b = new PictureButton(name, picture, parent ? parent : m_panel);
    b->setGeometry(geometry);
    if (!hint.isEmpty())
        m_hints.append({static_cast<QWidget *>(b), hint});
    return b;
}

QLineEdit *CardForm::field(const QString &name, const QString &labelText, const QRect &geometry, int maxLength,
                           const QColor &fill, bool highlight, QWidget *parent)
{
    QWidget *owner = parent ? parent : m_panel;
    if (!labelText.isEmpty()) {
        // The caption is 16 pixels high and starts 17 above the field, which leaves one free row
        // between them: a field at top 100 has its caption on rows 83 to 98. The extra 40 in width
        // gives room for a text longer than the field.
        QLabel *caption = label(labelText, QRect(geometry.left(), geometry.top() - 17, geometry.width() + 40, 16), owner);
        // Replaces the first three characters of the field's name, so a field called edtNome would
        // get the caption titNome.
        caption->setObjectName(QStringLiteral("tit") + name.mid(3));
    }
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    edit->setFont(look::verdana(10, true));
    if (highlight)
        fields::backgroundHighlight(edit, fill);
    return edit;
}

QLabel *CardForm::label(const QString &text, const QRect &geometry, QWidget *parent, const QString &objectName)
{
    auto *l = new QLabel(text, parent ? parent : m_panel);
    l->setObjectName(objectName);
    l->setGeometry(geometry);
    l->setFont(look::verdana(8));
    l->setStyleSheet(QStringLiteral("color: #804000; background: transparent; border: none;"));
    // Mouse events pass through the label to whatever lies under it.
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
    // Without a focus policy a click on the box leaves the keyboard focus in the field being
    // edited, and Tab skips the box.
    check->setFocusPolicy(Qt::NoFocus);
    if (!hint.isEmpty())
        m_hints.append({static_cast<QWidget *>(check), hint});
    return check;
}

QLabel *CardForm::hiddenLabel(const QString &name, const QString &text)
{
    auto *l = new QLabel(text, m_panel);
    l->setObjectName(name);
    l->hide();
    return l;
}

QLabel *CardForm::positionLabel(const QRect &geometry, QWidget *parent)
{
    auto *l = new QLabel(parent ? parent : m_panel);
    l->setObjectName(QStringLiteral("lblPosizione"));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(look::verdana(11, true));
    l->setStyleSheet(QStringLiteral("color: #1F3F5F; background: transparent; border: none;"));
    return l;
}

QLabel *CardForm::statusLine(const QRect &geometry)
{
    m_panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), m_panel);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(geometry);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(10);
    m_panInfo->setFont(tahoma);
    m_panInfo->setStyleSheet(QStringLiteral("color: white; background-color: rgba(31, 63, 95, 150); border-radius: 4px; "
                                            "padding-left: 6px;"));
    return m_panInfo;
}

void CardForm::finish()
{
    // The assertion is checked in debug builds only, so callers must keep to the order themselves.
    Q_ASSERT_X(m_panInfo, "CardForm::finish", "statusLine first");
    fields::statusHints(m_panInfo, m_hints, m_backgrounds);
}

} // namespace velmora
