#pragma once

#include "platform/Palette.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The behaviour every input field shares, attached to a field instead of written per field.
// Each function installs a small event filter (owned by the field) and returns at once.
namespace velmora::fields {

// The palette colours of the field conventions.
using palette::kAliceBlue;
using palette::kBeige;
using palette::kSkyBlue;
using palette::kWhite;
using palette::kYellow;

// Background highlight: sky-blue border; fill `normal` at rest, yellow while focused.
void backgroundHighlight(QLineEdit *field, const QColor &normal = kAliceBlue);

// Frame highlight: a yellow rectangle 4 units larger than the field on every side, lying behind
// it, visible only while the field has the focus. The frame is created as a sibling of the field
// named "eff" + `frameName` (e.g. "DataEnt" -> "effDataEnt") and follows the field's geometry.
QWidget *frameHighlight(QWidget *field, const QString &frameName);

// Enter moves the focus to the next widget of `order`; the last one leads back to the first.
// Tab and Shift+Tab follow the same order, in every field, whatever key rule it has besides.
// Fields that need another target use enterMovesTo.
void enterChain(const QList<QWidget *> &order);
void enterMovesTo(QWidget *field, QWidget *next);

// After each typed change: trimmed and a-z turned into A-Z.
void upperCaseWhileTyping(QLineEdit *field);
// After each typed change: trimmed (no blank at either end).
void trimWhileTyping(QLineEdit *field);

enum class KeyFilter {
    Amount,        // digits, comma
    Digits,        // digits
    LettersDigits, // digits, A-Z, a-z
};
// Backspace, Delete, Left, Right, Enter, Tab and Shift+Tab always pass; other keys only if they
// type an allowed character.
void keyFilter(QLineEdit *field, KeyFilter filter);

// A year field: at most four characters, digits only however they come in (typed, pasted with
// the keyboard or the context menu, dropped). The year fields of every screen use it.
void yearField(QLineEdit *field);

// Amount keys plus the normalisation when the field loses the focus ("12,5" -> "12,50") after
// the operator changed it; the field is right-aligned. The keys never make the integer part
// longer than min(capacity - 3, 15) digits, so the normalised amount always fits the field.
void amountField(QLineEdit *field);

// A field that reads "0" when left empty (the rounds of the register).
void zeroWhenEmpty(QLineEdit *field);

// Date-picker keys: Backspace/Delete empty the field, Enter, Tab and Shift+Tab move on, a
// modifier pressed alone does nothing, any other key calls `openPicker` instead of typing, so a
// date field only ever holds a picked date or nothing.
void datePickerKeys(QLineEdit *field, std::function<void()> openPicker);

// Status line hints: moving the mouse over a control writes its hint into `panInfo`; moving it
// over one of `backgrounds` empties it. A window appearing under a still mouse is no move: the
// status line keeps its opening text until the mouse really moves.
void statusHints(QLabel *panInfo, const QList<QPair<QWidget *, QString>> &hints, const QList<QWidget *> &backgrounds);

// A combo whose value is only chosen from its drop-down list (opened by the mouse, F4 or Alt+Down):
// nothing is typed into it and no key steps through its items unseen; Backspace and Delete empty
// it, Enter and Tab move on. It starts empty.
void pickListKeys(QComboBox *combo);

} // namespace velmora::fields
