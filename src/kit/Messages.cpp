#include "kit/Messages.h"

#include "records/ArchiveMessages.h"

#include <QQueue>

namespace velmora {
namespace {
struct TestState
{
    bool enabled = false;
    QQueue<bool> answers;
    QList<ShownMessage> shown;
};

TestState &testState()
{
    static TestState state;
    return state;
}
} // namespace

bool Messages::show(QWidget *parent, MessageKind kind, const QString &text)
{
    TestState &t = testState();
    if (t.enabled) {
        t.shown.append({kind, text});
        return t.answers.isEmpty() ? true : t.answers.dequeue();
    }
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Velmora"));
    box.setText(text);
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    const int answer = box.exec();
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

void Messages::archiveFailure(QWidget *parent)
{
    error(parent, archiveFailureMessage());
}

void Messages::setTestMode(bool enabled)
{
    testState() = TestState{};
    testState().enabled = enabled;
}

void Messages::queueAnswer(bool answer)
{
    testState().answers.enqueue(answer);
}

QList<ShownMessage> Messages::takeShown()
{
    return std::exchange(testState().shown, {});
}

} // namespace velmora
