/*
 * Finds controls by objectName and reads, clicks or hovers over them for the tests. Lookups go
 * through control(), and the reading helpers return a marker text instead of failing, so that a
 * comparison shows what was absent.
 */
#include "support/ScreenDriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace velmora::test {

QString textOf(QWidget *window, const QString &name)
{
    if (auto *edit = control<QLineEdit>(window, name)) return edit->text();
    if (auto *label = control<QLabel>(window, name)) return label->text();
    return QStringLiteral("<missing %1>").arg(name);
}

// QVERIFY2 returns from this function only: the test is marked as failed, but the caller runs on.
void click(QWidget *window, const QString &button)
{
    auto *target = control<QAbstractButton>(window, button);
    QVERIFY2(target, qPrintable(button + QStringLiteral(" is missing")));
    QVERIFY2(target->isEnabled(), qPrintable(button + QStringLiteral(" is greyed")));
    QTest::mouseClick(target, Qt::LeftButton);
}

bool activate(QWidget *window)
{
    if (!window || !window->isVisible()) return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString focusName(QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : nullptr;
    return focus ? focus->objectName() : QString();
}

QString hintOver(QWidget *window, const QString &name)
{
    // A maximised window must be made normal before it takes a new geometry, and the resize may
    // arrive later, hence the wait.
    if (window->width() < 1400) {
        window->showNormal();
        window->setGeometry(0, 0, 1400, 950);
        if (!QTest::qWaitFor([window] { return window->width() >= 1400; })) return QStringLiteral("<too small>");
    }
    QWidget *target = control(window, name);
    if (!target) return QStringLiteral("<no %1>").arg(name);
    QTest::mouseMove(target, target->rect().center());
    auto *panInfo = control<QLabel>(window, QStringLiteral("panInfo"));
    return panInfo ? panInfo->text() : QStringLiteral("<no panInfo>");
}

} // namespace velmora::test
