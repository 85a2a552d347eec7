#pragma once

#include <QString>

namespace velmora {

// The "mailto:" request handed to the shell, enclosed in double quotes. Address, subject and body
// are percent-encoded, so that whatever they hold ('?', '&', '"', blanks, accented letters) the
// request stays one valid URL and cannot add recipients, headers or text of its own.
QString mailtoRequest(const QString &address, const QString &subject = {}, const QString &body = {});

} // namespace velmora
