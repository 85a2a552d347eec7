#include "kit/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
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

// A web address typed without its scheme ("www.esempio.it" as the maker's page setting) would go
// to the shell as a file name and open nothing. A file path never takes the scheme: callers quote
// it, a bare one starts with "/", a drive or "\\" (none a host name), and a bare name of a file
// that is there stays that file.
QString withWebScheme(const QString &text)
{
    static const QRegularExpression hostFirst(
        QStringLiteral(R"(^(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,}(?::[0-9]+)?(?:[/?#].*)?$)"));
    if (!hostFirst.match(text).hasMatch() || QFileInfo::exists(text)) return text;
    return QStringLiteral("https://") + text;
}
} // namespace

void Shell::OpenDocument(const QString &text)
{
    const QString request = withWebScheme(text);
    if (testState().enabled) {
        testState().requests.append(request);
        return;
    }
    // Callers enclose file paths in double quotes, as the shell expects; a URL must not carry them.
    QString target = request;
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
