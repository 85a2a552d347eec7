// Two copies of the program on one folder, as two office PCs on a shared folder: saving new
// shooter cards at the same time, every card must be there once, each with its own photo; editing
// the same stored card, the second save asks before it overwrites the first one's edit.
#include "support/CardScreens.h"
#include "support/MessageTexts.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "history/CardVersions.h"
#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const char *const kCopyFolder = "VELMORA_COPY_FOLDER";
const char *const kEditFolder = "VELMORA_EDIT_FOLDER";
const QString kConflict =
    QStringLiteral("Attenzione: un'altra postazione ha modificato questa scheda dopo che è stata aperta. "
                   "Sovrascrivere comunque le modifiche dell'altra postazione?");
const Fields kStoredCard = {{"Tiratore", "Rossi Mario"}, {"Sesso", "M"},        {"Studio", "31/12/2026"},
                            {"Tessera", "T-0042"},       {"Quota", "35,00"},    {"InizioTes", "01/01/2026"},
                            {"FineTes", "31/12/2026"},   {"Tel", "06 1234567"}, {"Note", "Nota di partenza"}};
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
// One copy editing the first stored card, told what to do on its standard input line by line, so
// that the test decides the order of the two copies' steps. It says "loaded" once the card is on
// view; "save <control> <text> <answer>" types the text, saves, answers a question with Sì (1) or
// No (0), and prints every message shown as "<kind> <text>", then "saved".
int runEditor(const QString &folder)
{
    ProgramFixture program(folder);
    if (!ProgramFixture::logIn() || !ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")))
        return 2;
    QWidget *screen = ProgramFixture::screen(QStringLiteral("TfrmTiratori"));
    click(screen, QStringLiteral("cmdPrimo"));
    QTextStream in(stdin);
    QTextStream out(stdout);
    out << "loaded\n" << Qt::flush;
    const QStringList command = in.readLine().split(QLatin1Char(' '));
    if (command.size() != 4 || command.at(0) != QLatin1String("save")) return 4;
    control<QLineEdit>(screen, command.at(1))->setText(command.at(2));
    Messages::queueAnswer(command.at(3) == QLatin1String("1"));
    click(screen, QStringLiteral("cmdSalva"));
    for (const ShownMessage &message : Messages::takeShown())
        out << int(message.kind) << ' ' << QString(message.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    out << "saved\n" << Qt::flush;
    return 0;
}

// The next line a copy prints, without its end; empty when none came in time.
QString lineFrom(QProcess &process)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60000)) return {};
    return QString::fromUtf8(process.readLine()).chopped(1);
}

// What a copy said after a save: its messages, up to "saved".
QStringList messagesFrom(QProcess &process)
{
    QStringList lines;
    for (QString line = lineFrom(process); !line.isEmpty() && line != QLatin1String("saved"); line = lineFrom(process))
        lines.append(line);
    return lines;
}

QString messageLine(MessageKind kind, const QString &text)
{
    return QString::number(int(kind)) + QLatin1Char(' ') + text;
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

    // Both copies load the stored card; the first saves a new note, then the second a new
    // telephone number over it: only the second is asked, and its answer decides.
    void bothEditTheSameCard_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("Sì") << true;
        QTest::newRow("No") << false;
    }
    void bothEditTheSameCard()
    {
        QFETCH(bool, overwrite);
        const ProgramFixture program;
        QVERIFY(program.append(kShooterArchive, shooterLayout(), {kStoredCard}));
        const QString archivePath = program.path(kShooterArchive);

        QProcess first;
        QProcess second;
        for (QProcess *process : {&first, &second}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kEditFolder), program.folder());
            process->setProcessEnvironment(env);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QCoreApplication::applicationFilePath(), QStringList{});
        }
        QCOMPARE(lineFrom(first), QStringLiteral("loaded"));
        QCOMPARE(lineFrom(second), QStringLiteral("loaded"));

        first.write("save txtNote Nota_della_prima 1\n");
        QCOMPARE(messagesFrom(first), QStringList{messageLine(MessageKind::Information, kUpdated)});
        const QByteArray firstsRecord = program.bytes(kShooterArchive);

        second.write(overwrite ? "save txtTel 333_0000000 1\n" : "save txtTel 333_0000000 0\n");
        QStringList expected{messageLine(MessageKind::Confirmation, kConflict)};
        if (overwrite) expected.append(messageLine(MessageKind::Information, kUpdated));
        QCOMPARE(messagesFrom(second), expected);
        for (QProcess *process : {&first, &second}) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        const history::CardHistory history = history::readCardHistory(archivePath, shooterLayout(), 1);
        QCOMPARE(history.status, history::CardHistory::Status::Read);
        QStringList notes;
        QStringList telephones;
        for (const history::CardVersion &version : history.versions) {
            const RecordView record(shooterLayout(), version.bytes.constData());
            notes.append(record.text(u"Note"));
            telephones.append(record.text(u"Tel"));
        }
        if (!overwrite) {
            QCOMPARE(program.bytes(kShooterArchive), firstsRecord);
            QCOMPARE(notes, (QStringList{"Nota_della_prima", "Nota di partenza"}));
            return;
        }
        // The second copy's card as it loaded it, with its own change: the first one's note is
        // gone from the card, and kept in the history.
        QCOMPARE(notes, (QStringList{"Nota di partenza", "Nota_della_prima", "Nota di partenza"}));
        QCOMPARE(telephones, (QStringList{"333_0000000", "06 1234567", "06 1234567"}));
        QCOMPARE(history.versions.at(1).bytes, firstsRecord);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kEditFolder)) return runEditor(qEnvironmentVariable(kEditFolder));
    if (qEnvironmentVariableIsSet(kCopyFolder))
        return runCopy(qEnvironmentVariable(kCopyFolder), app.arguments().value(1).toInt());
    TestTwoCopies test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopies.moc"
