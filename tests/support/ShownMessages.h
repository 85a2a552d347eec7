#pragma once

#include "platform/Messages.h"

#include <QList>

// How QCOMPARE tells two message boxes apart and prints one: "warning: Attenzione: ...".
namespace velmora {
bool operator==(const ShownMessage &a, const ShownMessage &b);
char *toString(const ShownMessage &message);
} // namespace velmora

namespace velmora::test {

// The one message a user action should have given.
QList<ShownMessage> said(MessageKind kind, const QString &text);

} // namespace velmora::test
