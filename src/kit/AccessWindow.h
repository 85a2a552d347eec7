#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// What the login and the password-change windows have in common: a fixed-size window without
// window buttons on the steel-blue gradient, captions, masked password fields with their frame
// highlight, each placed at a fixed geometry (buttons: look::button).
namespace velmora::access {

void setUpWindow(QWidget *window, const QString &objectName, const QString &caption, const QSize &size);

QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry);

// Masked, Verdana 14 bold, at most 255 characters; `name` is "txt..." and the frame highlight
// takes the rest ("txtPassword" -> "effPassword").
QLineEdit *passwordField(QWidget *parent, const QString &name, const QRect &geometry);

} // namespace velmora::access
