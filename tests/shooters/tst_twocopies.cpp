// Two copies of the program saving new shooter cards into one folder at the same time, as two
// office PCs on a shared folder do: every card must be there once, each with its own photo.
#include "support/CardScreens.h"
#include "support/MessageTexts.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const char *const kCopyFolder = "VELMORA_COPY_FOLDER";
constexpr int kCardsPerCopy = 40;

// The photo of card `number` of copy `copy` tells both by its size, which the JPEG keeps.
QSize photoSize(int copy, int number)
{
    return QSize(40 + number, 40 + copy);
}

QString cardName(int copy, int number)
{
    return QStringLiteral("Copia%1 Scheda%2").arg(copy).arg(number);
}

// One copy of the program on the shared folder: logs in, opens the shooter archive and saves
// kCardsPerCopy new cards, each with a photo of its own.
int runCopy(const QString &folder, int copy)
{
    ProgramFixture program(folder);
    if (!ProgramFixture::logIn() || !ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")))
        return 2;
    QWidget *screen = ProgramFixture::screen(QStringLiteral("TfrmTiratori"));
    const Fields &complete = cardScreen(QStringLiteral("shooters")).complete;
    for (int number = 1; number <= kCardsPerCopy; ++number) {
        click(screen, QStringLiteral("cmdNuovo"));
        for (auto it = complete.cbegin(); it != complete.cend(); ++it)
            control<QLineEdit>(screen, it.key())->setText(it.value());
        control<QLineEdit>(screen, QStringLiteral("txtTiratore"))->setText(cardName(copy, number));
        QImage photo(photoSize(copy, number), QImage::Format_RGB32);
        photo.fill(copy ? Qt::blue : Qt::red);
        control<PhotoFrame>(screen, QStringLiteral("imgFoto"))->setPicture(photo);
        click(screen, QStringLiteral("cmdSalva"));
        if (Messages::takeShown() != said(MessageKind::Information, kInserted)) return 3;
    }
    return 0;
}
} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void bothCopiesKeepEveryCardAndPhoto()
    {
        const ProgramFixture program; // the shared folder with its password store

        QList<QProcess *> copies;
        for (int copy = 0; copy < 2; ++copy) {
            auto *process = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kCopyFolder), program.folder());
            process->setProcessEnvironment(env);
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            process->start(QCoreApplication::applicationFilePath(), {QString::number(copy)});
            copies.append(process);
        }
        for (QProcess *process : copies) {
            QVERIFY(process->waitForFinished(300000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        Archive archive(program.path(kShooterArchive), shooterLayout());
        QVERIFY(archive.OpenArchive());
        QCOMPARE(archive.RecordCount(), std::optional<qint64>(2 * kCardsPerCopy));
        QSet<QString> seen;
        QVERIFY(archive.ReadAll([&](qint64 position, const RecordView &record) {
            const QString name = record.text(u"Tiratore");
            const QString photoPath = program.path(QStringLiteral("Anagrafica/Scheda_Tiratore_%1.jpg").arg(position));
            const QSize size = QImage(photoPath).size();
            // Which copy and card the photo was taken for, read back from its size.
            const QString photoOf = cardName(size.height() - 40, size.width() - 40);
            if (seen.contains(name) || photoOf != name)
                qWarning("position %lld: card %s, photo of %s", position, qPrintable(name), qPrintable(photoOf));
            else
                seen.insert(name);
            return true;
        }));
        QVERIFY(archive.CloseArchive());
        for (int copy = 0; copy < 2; ++copy)
            for (int number = 1; number <= kCardsPerCopy; ++number)
                QVERIFY2(seen.contains(cardName(copy, number)), qPrintable(cardName(copy, number)));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kCopyFolder))
        return runCopy(qEnvironmentVariable(kCopyFolder), app.arguments().value(1).toInt());
    TestTwoCopies test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopies.moc"
