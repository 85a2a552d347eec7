#include "kit/FieldConventions.h"

#include "kit/Look.h"
#include "records/Amount.h"
#include "records/Text.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <optional>

namespace velmora::fields {
namespace {

// Installs `filter` on `target`; the filter lives as long as the target.
template <class Filter, class Target, class... Args> Filter *attach(Target *target, Args &&...args)
{
    auto *filter = new Filter(target, std::forward<Args>(args)...);
    target->installEventFilter(filter);
    return filter;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Tab and Shift+Tab move along the field order in every field, whatever its key rule; the order
// itself is the window's tab chain, which enterChain makes the Enter order.
bool isTab(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// Shift, Ctrl, Alt and the like pressed alone: they only prepare another key, so they do nothing.
bool isLoneModifier(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// The keys a filtered field always lets through.
bool isEditingKey(const QKeyEvent *key)
{
    if (isTab(key)) return true;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

class BackgroundHighlight : public QObject
{
public:
    BackgroundHighlight(QLineEdit *field, QColor normal) : QObject(field), m_field(field), m_normal(normal)
    {
        paint(m_normal);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            paint(kYellow);
        else if (event->type() == QEvent::FocusOut)
            paint(m_normal);
        return false;
    }

private:
    void paint(const QColor &fill)
    {
        m_field->setProperty("highlightFill", fill.name(QColor::HexArgb));
        m_field->setStyleSheet(look::Style()
                                   .background(fill)
                                   .border(kSkyBlue)
                                   .add(QStringLiteral("padding: 1px 3px;"))
                                   .sheet(QStringLiteral("QLineEdit")));
    }

    QLineEdit *m_field;
    QColor m_normal;
};

class FrameHighlight : public QObject
{
public:
    FrameHighlight(QWidget *field, QFrame *frame) : QObject(field), m_field(field), m_frame(frame) { follow(); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A window being destroyed may delete the frame before the focused field loses its focus.
        if (!m_frame) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            follow();
            m_frame->show();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            m_frame->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow()
    {
        m_frame->setGeometry(m_field->geometry().adjusted(-4, -4, 4, 4));
        m_frame->stackUnder(m_field);
    }

    QWidget *m_field;
    QPointer<QFrame> m_frame;
};

class EnterMover : public QObject
{
public:
    EnterMover(QWidget *field, QWidget *next) : QObject(field), m_next(next) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
            if (m_next) m_next->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_next;
};

int amountIntegerDigits(const QLineEdit *field)
{
    return std::min(field->maxLength() - 3, 15);
}

class KeyFilterer : public QObject
{
public:
    KeyFilterer(QLineEdit *field, KeyFilter filter) : QObject(field), m_field(field), m_filter(filter) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEditingKey(key)) return false;
        const QString text = key->text();
        if (text.size() != 1) return true;
        if (!allowed(text.at(0).unicode())) return true;
        return m_filter == KeyFilter::Amount && !fitsAsAmount(text);
    }

private:
    // An amount keeps room for its comma and two decimals within the field, and no more integer
    // digits than a double holds exactly: min(capacity - 3, 15).
    bool fitsAsAmount(const QString &typed) const
    {
        QString after = m_field->text();
        int at = m_field->cursorPosition();
        if (m_field->hasSelectedText()) {
            at = m_field->selectionStart();
            after.remove(at, m_field->selectedText().size());
        }
        after.insert(at, typed);
        return after.section(QLatin1Char(','), 0, 0).size() <= amountIntegerDigits(m_field);
    }

    bool allowed(char16_t c) const
    {
        const bool digit = isAsciiDigit(QChar(c));
        switch (m_filter) {
        case KeyFilter::Amount:
            return digit || c == ',';
        case KeyFilter::Digits:
            return digit;
        case KeyFilter::LettersDigits:
            return digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }
        return false;
    }

    QLineEdit *m_field;
    KeyFilter m_filter;
};

// Runs `onExit` on the field when it loses the focus.
class ExitHandler : public QObject
{
public:
    ExitHandler(QLineEdit *field, std::function<void(QLineEdit *)> onExit)
        : QObject(field), m_field(field), m_onExit(std::move(onExit))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) m_onExit(m_field);
        return false;
    }

private:
    QLineEdit *m_field;
    std::function<void(QLineEdit *)> m_onExit;
};

class DatePickerKeys : public QObject
{
public:
    DatePickerKeys(QLineEdit *field, std::function<void()> open)
        : QObject(field), m_field(field), m_open(std::move(open))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key) || isTab(key)) return false; // the Enter chain or the tab chain moves on
        if (isLoneModifier(key)) return true;
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            m_field->clear();
        else
            m_open();
        return true;
    }

private:
    QLineEdit *m_field;
    std::function<void()> m_open;
};

class PickListKeys : public QObject
{
public:
    explicit PickListKeys(QComboBox *combo) : QObject(combo), m_combo(combo) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            m_combo->setCurrentIndex(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return false;
        case Qt::Key_F4:
            m_combo->showPopup();
            return true;
        case Qt::Key_Down:
            if (key->modifiers() & Qt::AltModifier) m_combo->showPopup();
            return true;
        default:
            return true; // no typing, and no stepping through the items unseen
        }
    }

private:
    QComboBox *m_combo;
};

// Where the mouse stood when the status line's window appeared, until it really moves. A window
// that appears under a still mouse gets an enter and may get a move at that same point; neither
// is the operator moving the mouse, and the opening text must survive them.
class StillMouse : public QObject
{
public:
    explicit StillMouse(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) m_at = QCursor::pos();
        return false;
    }

    // True when a move to `global` is a real one; the first real move ends the stillness.
    bool moved(const QPoint &global)
    {
        if (m_at && *m_at == global) return false;
        m_at.reset();
        return true;
    }

private:
    std::optional<QPoint> m_at;
};

class HintWriter : public QObject
{
public:
    HintWriter(QWidget *target, QLabel *panInfo, QString hint, StillMouse *still)
        : QObject(target), m_panInfo(panInfo), m_hint(std::move(hint)), m_still(still)
    {
        target->setMouseTracking(true);
        // A button ignores the moves it gets while no mouse button is down; passed on to the
        // panel beneath, they would empty the hint the button has just written.
        if (!m_hint.isEmpty()) target->setAttribute(Qt::WA_NoMousePropagation);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!m_panInfo) return false;
        if (event->type() == QEvent::MouseMove) {
            // Every move counts for the stillness, also one over a control already hinted.
            const bool moved =
                !m_still || m_still->moved(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            if (moved && m_panInfo->text() != m_hint) m_panInfo->setText(m_hint);
        } else if (event->type() == QEvent::Enter && !m_hint.isEmpty() && m_panInfo->text() != m_hint) {
            // A button shows its hint as soon as the mouse is on it; the background waits for
            // a move, since entering the window is no move.
            m_panInfo->setText(m_hint);
        }
        return false;
    }

private:
    QPointer<QLabel> m_panInfo;
    QString m_hint;
    QPointer<StillMouse> m_still;
};

// Rewrites the text after each change typed by the user, keeping the cursor where it was.
void rewriteWhileTyping(QLineEdit *field, QString (*rewrite)(const QString &))
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field, rewrite](const QString &text) {
        const QString rewritten = rewrite(text);
        if (rewritten == text) return;
        const int cursor = field->cursorPosition();
        field->setText(rewritten);
        field->setCursorPosition(qMin(cursor, int(rewritten.size())));
    });
}

} // namespace

void backgroundHighlight(QLineEdit *field, const QColor &normal)
{
    attach<BackgroundHighlight>(field, normal);
}

QWidget *frameHighlight(QWidget *field, const QString &frameName)
{
    auto *frame = new QFrame(field->parentWidget());
    frame->setObjectName(QStringLiteral("eff") + frameName);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Yellow, its border fading to white at the bottom.
    frame->setStyleSheet(look::Style()
                             .background(kYellow)
                             .add(QStringLiteral("border: 2px solid qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                                 "stop:1 %2); border-radius: 2px;")
                                      .arg(look::Style::colour(kYellow), look::Style::colour(kWhite)))
                             .sheet(QStringLiteral("QFrame")));
    frame->hide();
    attach<FrameHighlight>(field, frame);
    return frame;
}

void enterChain(const QList<QWidget *> &order)
{
    for (qsizetype i = 0; i < order.size(); ++i) {
        enterMovesTo(order.at(i), order.at((i + 1) % order.size()));
        // Tab visits the fields in the same order as Enter.
        if (i > 0) QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

void enterMovesTo(QWidget *field, QWidget *next)
{
    attach<EnterMover>(field, next);
}

void upperCaseWhileTyping(QLineEdit *field)
{
    rewriteWhileTyping(field, [](const QString &t) { return trimControl(upperAZ(t)); });
}

void trimWhileTyping(QLineEdit *field)
{
    rewriteWhileTyping(field, [](const QString &t) { return trimControl(t); });
}

void keyFilter(QLineEdit *field, KeyFilter filter)
{
    attach<KeyFilterer>(field, filter);
}

void yearField(QLineEdit *field)
{
    field->setMaxLength(4);
    keyFilter(field, KeyFilter::Digits);
    // The key filter sees only keys; a paste or a drop is refused by the validator.
    static const QRegularExpression kDigits(QStringLiteral("[0-9]{0,4}"));
    field->setValidator(new QRegularExpressionValidator(kDigits, field));
}

void amountField(QLineEdit *field)
{
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // amounts line up on their decimals
    keyFilter(field, KeyFilter::Amount);
    attach<ExitHandler>(field, [](QLineEdit *f) {
        // A stored amount the operator did not touch is saved back as it was stored.
        if (!f->isModified()) return;
        QString amount = normaliseAmount(f->text());
        // Cut to the field, a pasted amount too long for it would lose digits unseen; it is
        // refused like any text that is no amount.
        if (amount.size() > f->maxLength()) amount = normaliseAmount(QString());
        f->setText(amount);
    });
}

void zeroWhenEmpty(QLineEdit *field)
{
    attach<ExitHandler>(field, [](QLineEdit *f) {
        if (trimControl(f->text()).isEmpty()) f->setText(QStringLiteral("0"));
    });
}

void datePickerKeys(QLineEdit *field, std::function<void()> openPicker)
{
    // A date field only ever holds a picked date or nothing: nothing is typed into it.
    field->setReadOnly(true);
    attach<DatePickerKeys>(field, std::move(openPicker));
}

void statusHints(QLabel *panInfo, const QList<QPair<QWidget *, QString>> &hints, const QList<QWidget *> &backgrounds)
{
    auto *still = new StillMouse(panInfo->window());
    for (const auto &[widget, hint] : hints)
        attach<HintWriter>(widget, panInfo, hint, still);
    for (QWidget *background : backgrounds)
        attach<HintWriter>(background, panInfo, QString(), still);
}

void pickListKeys(QComboBox *combo)
{
    combo->setEditable(false);
    combo->setCurrentIndex(-1);
    attach<PickListKeys>(combo);
}

} // namespace velmora::fields
