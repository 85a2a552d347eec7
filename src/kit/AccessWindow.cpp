/*
 * Gives a window its fixed frame and background, and makes the captions and password fields placed
 * in it by coordinates. Both belong to the `parent` passed in, which deletes them.
 */
#include "kit/AccessWindow.h"

#include "kit/FieldConventions.h"
#include "kit/Look.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora::access {

// Call it before the window is shown: setWindowFlags hides a visible one.
void setUpWindow(QWidget *window, const QString &objectName, const QString &caption, const QSize &size)
{
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    // A title bar without buttons: these windows are left only through their own buttons.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(size);
    look::applyGradient(window);
}

QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(look::verdana(9, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look::kDarkBlue);
    label->setPalette(palette);
    return label;
}

QLineEdit *passwordField(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(255);
    field->setFont(look::verdana(14, true));
    // Passes on the object name without its first three characters: "abcCode" gives "Code", and a
    // name of three or fewer gives an empty text.
    fields::frameHighlight(field, name.mid(3));
    return field;
}

} // namespace velmora::access
