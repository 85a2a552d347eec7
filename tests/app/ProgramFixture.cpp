/*
 * Runs the program inside the test's own process, on a temporary folder, and gives tests access to
 * its windows and password store. The constructor writes the store before start(), so the program
 * finds it in the folder. The test modes go on before the program starts and off only after it has
 * stopped, which covers what it may show at either end.
 */
#include "ProgramFixture.h"

#include "app/PasswordStore.h"
#include "kit/Routing.h"
#include "app/Velmora.h"
#include "kit/Messages.h"
#include "kit/Shell.h"

#include <QFile>
#include <QTest>

namespace velmora::test {

ProgramFixture::ProgramFixture()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(PasswordStore(storePath()).change(QStringLiteral("SEGRETO")));
    start();
}

ProgramFixture::~ProgramFixture()
{
    stopProgram();
    Messages::setTestMode(false);
    TMisc::setTestMode(false);
    Routing::setTestMode(false);
}

QString ProgramFixture::storePath() const
{
    return m_dir.filePath(QStringLiteral("unins000.dll"));
}

void ProgramFixture::writeStore(const QByteArray &contents) const
{
    QFile file(storePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

QByteArray ProgramFixture::storeContents() const
{
    QFile file(storePath());
    // A store that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFixture::start()
{
    Messages::setTestMode(true);
    TMisc::setTestMode(true);
    Routing::setTestMode(true);
    startProgram(m_dir.path());
}

QWidget *ProgramFixture::screen(const QString &name)
{
    return Routing::screen(name);
}

bool ProgramFixture::logIn(const QString &password)
{
    auto *field = control<QLineEdit>(QStringLiteral("TfrmPassword"), QStringLiteral("txtPassword"));
    auto *ok = control<QPushButton>(QStringLiteral("TfrmPassword"), QStringLiteral("cmdOK"));
    if (!field || !ok) return false;
    // keyClicks adds to the text already there.
    field->clear();
    QTest::keyClicks(field, password);
    QTest::mouseClick(ok, Qt::LeftButton);
    return screen(QStringLiteral("TfrmAvvio"))->isVisible();
}

} // namespace velmora::test
