#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace velmora::test {

// The real program started on a temporary folder whose password store holds "SEGRETO", with
// every seam (messages, shell, end of program) in test mode.
class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    QString folder() const { return m_dir.path(); }
    QString storePath() const;
    void writeStore(const QByteArray &contents) const;
    QByteArray storeContents() const;
    // Stops and starts the program again on the same folder.
    void start();

    static QWidget *screen(const QString &name);
    template <class T = QWidget> static T *control(const QString &screenName, const QString &name)
    {
        QWidget *window = screen(screenName);
        return window ? window->findChild<T *>(name) : nullptr;
    }
    // Types into the login window and presses OK (true when the start menu took over).
    static bool logIn(const QString &password);

private:
    QTemporaryDir m_dir;
};

} // namespace velmora::test
