#include "kit/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmora {
namespace {
struct TestState
{
    bool enabled = false;
    QStringList requests;
};

TestState &testState()
{
    static TestState state;
    return state;
}
} // namespace

void Shell::OpenDocument(const QString &text)
{
    if (testState().enabled) {
        testState().requests.append(text);
        return;
    }
    // Callers enclose file paths in double quotes, as the shell expects; a URL must not carry them.
    QString target = text;
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        target = target.mid(1, target.size() - 2);
    const QUrl url = target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"))
                         ? QUrl(target, QUrl::StrictMode)
                         : QUrl::fromLocalFile(target);
    if (url.isValid()) QDesktopServices::openUrl(url);
}

void Shell::setTestMode(bool enabled)
{
    testState() = TestState{};
    testState().enabled = enabled;
}

QStringList Shell::takeRequests()
{
    return std::exchange(testState().requests, {});
}

} // namespace velmora
