/*
 * Gives QCOMPARE equality and printing for message boxes. Both functions stand in the namespace of
 * ShownMessage, where argument-dependent lookup finds them. The names are indexed by the kind's
 * number, so they must keep the enum's order.
 */
#include "support/ShownMessages.h"

#include <QTest>

namespace velmora {

bool operator==(const ShownMessage &a, const ShownMessage &b)
{
    return a.kind == b.kind && a.text == b.text;
}

char *toString(const ShownMessage &message)
{
    static const char *const kinds[] = {"warning", "error", "information", "confirmation", "plain"};
    const int kind = int(message.kind);
    const QLatin1String name(kind >= 0 && kind < int(std::size(kinds)) ? kinds[kind] : "unknown kind");
    return QTest::toString(QStringLiteral("%1: %2").arg(name, message.text));
}

} // namespace velmora

namespace velmora::test {

QList<ShownMessage> said(MessageKind kind, const QString &text)
{
    return {{kind, text}};
}

} // namespace velmora::test
