#pragma once

// The weapon and register tests reach their screens as a user does: the real program on a
// temporary folder (tests/app/ProgramFixture), the password typed in the login window, a tile
// of the start menu clicked.

#include "app/ProgramFixture.h"

#include "kit/Routing.h"
#include "platform/Clock.h"
#include "kit/Controls.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "records/Archive.h"
#include "records/Record.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace velmora {
inline bool operator==(const ShownMessage &a, const ShownMessage &b)
{
    return a.kind == b.kind && a.text == b.text;
}
inline char *toString(const ShownMessage &message)
{
    static const char *const kinds[] = {"warning", "error", "information", "confirmation", "plain"};
    return QTest::toString(QStringLiteral("%1: %2").arg(QLatin1String(kinds[int(message.kind)]), message.text));
}
} // namespace velmora

namespace velmora::test {

class WorkArea
{
public:
    // Started, logged in, on the start menu.
    WorkArea() : m_program(std::make_unique<ProgramFixture>())
    {
        m_loggedIn = ProgramFixture::logIn(QStringLiteral("SEGRETO"));
    }
    ~WorkArea() { Clock::reset(); }

    bool loggedIn() const { return m_loggedIn; }
    QString path(const QString &name) const { return QDir(m_program->folder()).filePath(name); }

    static QWidget *screen(const QString &name) { return Routing::screen(name); }
    static QWidget *startMenu() { return screen(QStringLiteral("TfrmAvvio")); }

    // Clicks the start menu tile ("01" .. "04") and waits for `target` to be the active window.
    static bool openTile(const QString &number, const QString &target)
    {
        auto *tile =
            startMenu() ? screenControl<PictureButton>(startMenu(), QStringLiteral("btnApp") + number) : nullptr;
        if (!tile || !tile->isEnabled()) return false;
        QTest::mouseClick(tile, Qt::LeftButton);
        return activate(screen(target));
    }

    static bool activate(QWidget *window)
    {
        if (!window || !window->isVisible()) return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    template <class T = QWidget> static T *control(QWidget *screen, const QString &name)
    {
        return screenControl<T>(screen, name);
    }

    static void click(QWidget *screen, const QString &name)
    {
        auto *button = screenControl<QAbstractButton>(screen, name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QString focusName(QWidget *screen)
    {
        QWidget *focus = screen->focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // What the status line says with the mouse over `control`. The window is first made large
    // enough for the mouse to reach every control of the panel.
    static QString hintOver(QWidget *screen, const QString &control)
    {
        if (screen->width() < 1400) {
            screen->showNormal();
            screen->setGeometry(0, 0, 1400, 950);
            if (!QTest::qWaitFor([screen] { return screen->width() >= 1400; })) return QStringLiteral("<too small>");
        }
        QWidget *target = screenControl(screen, control);
        if (!target) return QStringLiteral("<no %1>").arg(control);
        QTest::mouseMove(target, target->rect().center());
        return screenControl<QLabel>(screen, QStringLiteral("panInfo"))->text();
    }

    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Appends records written field by field (record names, e.g. "Segnala").
    bool append(const QString &name, const RecordLayout &layout, const QList<QMap<QString, QString>> &records) const
    {
        Archive archive(path(name), layout);
        if (!archive.OpenArchive()) return false;
        auto count = archive.RecordCount();
        if (!count) return false;
        for (const auto &fields : records) {
            Record record(layout);
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                record.setText(it.key(), it.value());
            if (!archive.WriteRecord(++*count, record)) return false;
        }
        return archive.CloseArchive();
    }

private:
    std::unique_ptr<ProgramFixture> m_program;
    bool m_loggedIn = false;
};

inline QList<ShownMessage> said(MessageKind kind, const QString &text)
{
    return {{kind, text}};
}

} // namespace velmora::test
