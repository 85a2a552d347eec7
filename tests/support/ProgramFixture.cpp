/*
 * Runs the program inside the test process and drives it through its own windows. Both
 * constructors fix the clock before start(), which switches the seams to test mode and then
 * launches the program on the folder. File helpers resolve names through path(), while logIn() and
 * openTile() look windows up by objectName and report failure as false. The destructor stops the
 * program before it releases seams and clock.
 */
#include "support/ProgramFixture.h"

#include "support/Files.h"
#include "support/ScreenDriver.h"

#include "app/PasswordStore.h"
#include "app/Velmora.h"
#include "export/Workbook.h"
#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "kit/Shell.h"
#include "platform/Clock.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velmora::test {
namespace {
void setSeamsInTestMode(bool on)
{
    Messages::setTestMode(on);
    Dialogs::setTestMode(on);
    Shell::setTestMode(on);
    Routing::setTestMode(on);
    // The workbooks are written by the writer program of the build, not one beside the test.
    Workbook::setWriterProgram(on ? QStringLiteral(VELMORA_XLSX_WRITER) : QString());
}
} // namespace

// m_folder is read from m_ownFolder, so the header has to declare m_ownFolder first. The password
// is stored before start(), since logIn() types the same one. A failed QVERIFY returns from the
// constructor with the program not started.
ProgramFixture::ProgramFixture(const QDateTime &now)
    : m_ownFolder(std::make_unique<QTemporaryDir>()), m_folder(m_ownFolder->path())
{
    Clock::setFixed(now);
    QVERIFY(m_ownFolder->isValid());
    QVERIFY(PasswordStore(storePath()).change(kPassword));
    start();
}

ProgramFixture::ProgramFixture(const QString &sharedFolder, const QDateTime &now) : m_folder(sharedFolder)
{
    Clock::setFixed(now);
    start();
}

// The members go after this body, so the temporary folder is removed once the program has stopped.
ProgramFixture::~ProgramFixture()
{
    stopProgram();
    setSeamsInTestMode(false);
    Clock::reset();
}

void ProgramFixture::start()
{
    setSeamsInTestMode(true);
    QVERIFY(startProgram(m_folder));
}

QString ProgramFixture::path(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

QByteArray ProgramFixture::bytes(const QString &name) const
{
    return fileBytes(path(name));
}

bool ProgramFixture::append(const QString &name, const RecordLayout &layout, const QList<Fields> &records) const
{
    return appendRecords(path(name), layout, records);
}

QString ProgramFixture::storePath() const
{
    return path(QStringLiteral("unins000.dll"));
}

void ProgramFixture::writeStore(const QByteArray &contents) const
{
    QVERIFY(writeFileBytes(storePath(), contents));
}

QByteArray ProgramFixture::storeContents() const
{
    return fileBytes(storePath());
}

QWidget *ProgramFixture::screen(const QString &name)
{
    for (QWidget *screen : Routing::screens())
        if (screen->objectName() == name) return screen;
    return nullptr;
}

QWidget *ProgramFixture::startMenu()
{
    return Routing::startMenu();
}

// A missing login window needs no check of its own: control() gives null for a null window, which
// ends in false.
bool ProgramFixture::logIn(const QString &password)
{
    QWidget *login = screen(QStringLiteral("TfrmPassword"));
    auto *field = control<QLineEdit>(login, QStringLiteral("txtPassword"));
    auto *ok = control<QPushButton>(login, QStringLiteral("cmdOK"));
    if (!field || !ok) return false;
    field->clear();
    QTest::keyClicks(field, password);
    QTest::mouseClick(ok, Qt::LeftButton);
    return startMenu() && startMenu()->isVisible();
}

// A greyed tile gives false before any click, and so does a target that never became visible,
// through activate().
bool ProgramFixture::openTile(const QString &number, const QString &target)
{
    auto *tile = control<PictureButton>(startMenu(), QStringLiteral("btnApp") + number);
    if (!tile || !tile->isEnabled()) return false;
    QTest::mouseClick(tile, Qt::LeftButton);
    return activate(screen(target));
}

} // namespace velmora::test
