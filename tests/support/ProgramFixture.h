#pragma once

#include "support/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QWidget;

namespace velmora::test {

// The password the fixture's store holds.
inline const QString kPassword = QStringLiteral("SEGRETO");
// Today and now unless a test says otherwise: a Sunday in the middle of a year's register.
inline const QDateTime kTestMoment(QDate(2026, 3, 15), QTime(10, 0));

// The real program started on a temporary folder whose password store holds kPassword, the
// login window on view. While it lives every seam is in test mode: message boxes and dialogs
// are answered by the test, shell requests and ends of program are recorded, the clock stands at
// `now`. It puts them all back when it goes.
class ProgramFixture final
{
public:
    explicit ProgramFixture(const QDateTime &now = kTestMoment);
    // Another copy of the program on the folder of a fixture in another process, as a second
    // office PC on a shared folder: the seams in test mode, the folder left as it is at the end.
    explicit ProgramFixture(const QString &sharedFolder, const QDateTime &now = kTestMoment);
    ~ProgramFixture();
    Q_DISABLE_COPY_MOVE(ProgramFixture)

    // Stops and starts the program again on the same folder, with the seams' records emptied.
    void start();

    QString folder() const { return m_folder; }
    QString path(const QString &name) const;
    QByteArray bytes(const QString &name) const;
    // Appends records, field by field, to the archive `name` in the program folder.
    bool append(const QString &name, const RecordLayout &layout, const QList<Fields> &records) const;

    QString storePath() const;
    void writeStore(const QByteArray &contents) const;
    QByteArray storeContents() const;

    static QWidget *screen(const QString &name);
    static QWidget *startMenu();
    // Types into the login window and presses OK (true when the start menu took over).
    static bool logIn(const QString &password = kPassword);
    // Clicks the start menu tile ("01" .. "04") and waits for `target` to be the active window.
    static bool openTile(const QString &number, const QString &target);

private:
    std::unique_ptr<QTemporaryDir> m_ownFolder; // none on a shared folder
    QString m_folder;
};

} // namespace velmora::test
