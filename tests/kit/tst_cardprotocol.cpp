// The card protocol the three card screens share (browse, new, save, duplicate and the archive's
// failures), tested once over all three, each reached as the operator reaches it.
#include "support/CardScreens.h"
#include "support/Files.h"
#include "support/MessageTexts.h"
#include "support/ProgramFixture.h"
#include "support/Records.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "history/CardVersions.h"
#include "kit/CardScreen.h"
#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "records/Journal.h"
#include "records/PhotoFiles.h"
#include "records/Record.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kDuplicated = QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                                           "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio.");
const QString kDuplicateNew = QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                             "dopo che questa è stata inserita in archivio.");

QString controlOf(const CardScreenCase &screen, int field)
{
    return screen.binding->control(field);
}

// What a control of the layout shows: the text of an edit or label, "Sì"/"No" for a check box.
QString shown(QWidget *screen, const QString &name)
{
    if (auto *check = control<QCheckBox>(screen, name)) return check->isChecked() ? kYes : kNo;
    return textOf(screen, name);
}

// A stored card with a text of its own in every field (a check box field holds "Sì"), so that a
// field loaded into the wrong control, or not loaded, shows. The fields the save checks read
// beyond their being filled hold valid values.
Fields everyField(const CardScreenCase &screen)
{
    const RecordLayout &layout = *screen.layout;
    Fields fields;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString name = QString::fromLatin1(layout.field(i).name);
        const QString text = QString(QLatin1Char('a' + i % 26)).repeated(qMin(3, layout.capacity(i)));
        fields.insert(name, controlOf(screen, i).startsWith(QLatin1String("chk")) ? kYes : text);
    }
    fields.insert(screen.validCard);
    return fields;
}

const QString kConflict =
    QStringLiteral("Attenzione: un'altra postazione ha modificato questa scheda dopo che è stata aperta. "
                   "Sovrascrivere comunque le modifiche dell'altra postazione?");
const QString kJournalFailure =
    QStringLiteral("Attenzione: la scheda non è stata salvata perché non è stato possibile aggiornare lo storico.");

// The expected text of a new card's control: empty unless the screen gives it a default.
QString newCardText(const CardScreenCase &screen, const QString &control, int storedCards)
{
    if (control.startsWith(QLatin1String("chk"))) return kNo;
    return QString(screen.newCard.value(control)).replace(QLatin1String("%n"), QString::number(storedCards + 1));
}

// A photo file as a saved card would have it.
bool writePhoto(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(240, 320, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image.save(path, "JPG");
}

} // namespace

class TestCardProtocol : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_program;
    QStringList m_immutable;

    const CardScreenCase *m_case = nullptr;
    QWidget *m_screen = nullptr;

    QString archivePath() const { return m_program->path(m_case->archive); }
    QByteArray archiveBytes() const { return fileBytes(archivePath()); }
    QByteArray recordBytes(qint64 position) const
    {
        const int size = m_case->layout->recordSize();
        return archiveBytes().mid((position - 1) * size, size);
    }
    CardScreen *card() const { return qobject_cast<CardScreen *>(m_screen); }
    QString position() const { return textOf(m_screen, QStringLiteral("lblPosizione")); }
    QString name() const { return textOf(m_screen, QStringLiteral("txt") + m_case->nameField); }
    QStringList stored(qint64 position) const { return storedTexts(archivePath(), *m_case->layout, position); }
    void fillComplete() const
    {
        for (auto it = m_case->complete.cbegin(); it != m_case->complete.cend(); ++it)
            control<QLineEdit>(m_screen, it.key())->setText(it.value());
    }
    bool appendNamed(const QStringList &names) const
    {
        QList<Fields> cards;
        for (const QString &n : names)
            cards.append({{m_case->nameField, n}});
        return appendRecords(archivePath(), *m_case->layout, cards);
    }
    // The name field's texts of the card's versions, newest first.
    QStringList versionNames(qint64 position) const
    {
        const history::CardHistory history = history::readCardHistory(archivePath(), *m_case->layout, position);
        QStringList names;
        for (const history::CardVersion &version : history.versions)
            names.append(RecordView(*m_case->layout, version.bytes.constData()).text(m_case->nameField));
        return names;
    }
    // What another office PC does to record `position` meanwhile: its own save, through its own
    // archive, journal entry included.
    QByteArray saveElsewhere(qint64 position, const QString &name) const
    {
        Record record(*m_case->layout, recordBytes(position));
        record.setText(m_case->nameField, name);
        Archive other(archivePath(), *m_case->layout);
        if (!other.OpenArchive(Archive::ForWriting) || !other.WriteRecord(position, record) || !other.CloseArchive())
            return {};
        return record.bytes();
    }
    // Opens the _data row's screen.
    bool open()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        m_screen = openCardScreen(*m_case);
        Messages::takeShown();
        return m_screen != nullptr;
    }

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
    }

    void cleanup()
    {
        if (!m_immutable.isEmpty()) setImmutable(std::exchange(m_immutable, {}), false);
        m_program.reset();
        m_screen = nullptr;
    }

    void browsingEdges_data() { addCardScreenRows(); }
    void browsingEdges()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        QVERIFY(appendNamed({"Uno", "Due", "Tre"}));
        QVERIFY(open());
        const auto step = [this](const char *button, const char *expectedPosition, const char *expectedName) {
            click(m_screen, QString::fromLatin1(button));
            QVERIFY(Messages::takeShown().isEmpty());
            QCOMPARE(position(), QString::fromLatin1(expectedPosition));
            QCOMPARE(name(), QString::fromLatin1(expectedName));
        };
        step("cmdPrimo", "1", "Uno");
        step("cmdIndietro", "1", "Uno"); // already on the first card: silent
        step("cmdAvanti", "2", "Due");
        step("cmdUltimo", "3", "Tre");
        step("cmdAvanti", "3", "Tre"); // already on the last card: silent
        step("cmdIndietro", "2", "Due");
        step("cmdNuovo", "", "");
        step("cmdIndietro", "1", "Uno"); // a new card leads back to the first
        step("cmdNuovo", "", "");
        step("cmdAvanti", "1", "Uno");
    }

    void emptyArchive_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        for (const char *screen : {"shooters", "weapons", "register"})
            for (const char *button : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"})
                QTest::addRow("%s %s", screen, button) << QString::fromLatin1(screen) << QString::fromLatin1(button);
    }
    void emptyArchive()
    {
        QFETCH(QString, button);
        QVERIFY(open());
        click(m_screen, button);
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kEmptyArchive));
        QCOMPARE(position(), QString());
        QVERIFY(QFile::exists(archivePath())); // opened, so created empty
        QCOMPARE(archiveBytes().size(), 0);
    }

    // Every field of a stored card reaches its control; New empties them all again.
    void loadThenNew_data() { addCardScreenRows(); }
    void loadThenNew()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        const RecordLayout &layout = *m_case->layout;
        const Fields card = everyField(*m_case);
        QVERIFY(appendRecords(archivePath(), layout, {card}));
        if (m_case->photo) QVERIFY(writePhoto(PhotoPath(*m_case->photo, QStringLiteral("1"))));
        QVERIFY(open());

        click(m_screen, QStringLiteral("cmdUltimo"));
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(position(), QStringLiteral("1"));
        if (m_case->photo) QVERIFY(!control<PhotoFrame>(m_screen, QStringLiteral("imgFoto"))->showsPlaceholder());
        for (int i = 0; i < layout.fieldCount(); ++i)
            QCOMPARE(shown(m_screen, controlOf(*m_case, i)), card.value(QString::fromLatin1(layout.field(i).name)));
        control<QWidget>(m_screen, m_case->enterOrder.at(2))->setFocus(); // neither the first field nor an amount

        click(m_screen, QStringLiteral("cmdNuovo"));
        for (int i = 0; i < layout.fieldCount(); ++i)
            QCOMPARE(shown(m_screen, controlOf(*m_case, i)), newCardText(*m_case, controlOf(*m_case, i), 1));
        QCOMPARE(position(), QString());
        QCOMPARE(focusName(m_screen), m_case->firstField);
        if (auto *photo = control<PhotoFrame>(m_screen, QStringLiteral("imgFoto"))) QVERIFY(photo->showsPlaceholder());
        QVERIFY(Messages::takeShown().isEmpty());
    }

    // The first save appends the card, the next ones write over it in place; New then appends.
    void saveAppendsThenOverwrites_data() { addCardScreenRows(); }
    void saveAppendsThenOverwrites()
    {
        QVERIFY(open());
        const int recordSize = m_case->layout->recordSize();
        const int nameIndex = m_case->layout->indexOf(m_case->nameField);
        const QString nameControl = QStringLiteral("txt") + m_case->nameField;
        fillComplete();
        const QString nameText = m_case->complete.value(nameControl);
        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("  ") + nameText + QStringLiteral("  "));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(archiveBytes().size(), recordSize);
        const QStringList first = stored(1);
        QCOMPARE(first.value(nameIndex), nameText); // stored trimmed

        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("Altro Nome"));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(archiveBytes().size(), recordSize);
        QStringList expected = first;
        expected[nameIndex] = QStringLiteral("Altro Nome");
        QCOMPARE(stored(1), expected);

        click(m_screen, QStringLiteral("cmdNuovo"));
        fillComplete();
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(archiveBytes().size(), 2 * recordSize);
        QCOMPARE(stored(1), expected);
    }

    // Another PC saved the card after this screen loaded it: the save asks first. No writes
    // nothing and keeps what was typed; Sì writes, and the other PC's version stays in the history.
    void saveOverAnotherPcsChange_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("overwrite");
        for (const char *screen : {"shooters", "weapons", "register"}) {
            QTest::addRow("%s, Sì", screen) << QString::fromLatin1(screen) << true;
            QTest::addRow("%s, No", screen) << QString::fromLatin1(screen) << false;
        }
    }
    void saveOverAnotherPcsChange()
    {
        QFETCH(bool, overwrite);
        QVERIFY(open());
        const QString nameControl = QStringLiteral("txt") + m_case->nameField;
        fillComplete();
        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("Prima"));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));

        const QByteArray others = saveElsewhere(1, QStringLiteral("Altra postazione"));
        QVERIFY(!others.isEmpty());
        const QByteArray journal = fileBytes(journalPath(archivePath()));
        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("Questa postazione"));
        Messages::queueAnswer(overwrite);
        click(m_screen, QStringLiteral("cmdSalva"));
        QList<ShownMessage> expected = said(MessageKind::Confirmation, kConflict);
        if (overwrite) expected += said(MessageKind::Information, kUpdated);
        QCOMPARE(Messages::takeShown(), expected);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(name(), QStringLiteral("Questa postazione"));
        if (!overwrite) {
            QCOMPARE(recordBytes(1), others);
            QCOMPARE(fileBytes(journalPath(archivePath())), journal);
            QCOMPARE(versionNames(1), (QStringList{"Altra postazione", "Prima"}));
            return;
        }
        QCOMPARE(stored(1).value(m_case->layout->indexOf(m_case->nameField)), QStringLiteral("Questa postazione"));
        QCOMPARE(versionNames(1), (QStringList{"Questa postazione", "Altra postazione", "Prima"}));
        // What was saved is now what the screen holds: the next save asks nothing.
        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("Ancora"));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
    }

    // A save of the other PC that left every text as it was is no conflict; nor is a new card
    // that another PC appended meanwhile.
    void noQuestionWithoutAChangedText_data() { addCardScreenRows(); }
    void noQuestionWithoutAChangedText()
    {
        QVERIFY(open());
        const QString nameControl = QStringLiteral("txt") + m_case->nameField;
        fillComplete();
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        const QString same = textOf(m_screen, nameControl);
        QVERIFY(!saveElsewhere(1, same).isEmpty());
        QVERIFY(appendNamed({"Nuova altrove"}));
        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("Mia"));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
        QCOMPARE(stored(1).value(m_case->layout->indexOf(m_case->nameField)), QStringLiteral("Mia"));
    }

    // A journal that cannot take the entry stops the save, of a new card and of a stored one:
    // the folder stays byte for byte as it was, the screen keeps the card, and the save says why.
    void unwritableJournalStopsTheSave_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("situation");
        for (const char *screen : {"shooters", "weapons", "register"}) {
            QTest::addRow("%s, read-only Storico", screen) << QString::fromLatin1(screen) << "readonly";
            QTest::addRow("%s, immutable journal", screen) << QString::fromLatin1(screen) << "immutable";
        }
    }
    void unwritableJournalStopsTheSave()
    {
        QFETCH(QString, situation);
        if (situation == QLatin1String("readonly") && ::geteuid() == 0)
            VELMORA_RUN_ROW_AS_NOBODY("unwritableJournalStopsTheSave");
        QVERIFY(open());
        const QString nameControl = QStringLiteral("txt") + m_case->nameField;
        fillComplete();
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        const QString journal = journalPath(archivePath());
        const QString storico = historyFolderOf(archivePath());
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(storico, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner);
        });
        if (situation == QLatin1String("readonly")) {
            QVERIFY(QFile::setPermissions(storico, QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY(QFile::setPermissions(journal, QFile::ReadOwner));
        } else {
            m_immutable = {journal};
            if (!setImmutable(m_immutable, true)) {
                m_immutable.clear();
                QSKIP("chattr cannot make the journal immutable here");
            }
        }
        const auto before = folderSnapshot(m_program->folder());
        const QList<ShownMessage> failure = said(MessageKind::Warning, kJournalFailure);

        control<QLineEdit>(m_screen, nameControl)->setText(QStringLiteral("Corretta"));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), failure);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(name(), QStringLiteral("Corretta"));

        click(m_screen, QStringLiteral("cmdNuovo"));
        fillComplete();
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), failure);
        QCOMPARE(position(), QString());
        QCOMPARE(folderSnapshot(m_program->folder()), before);
    }

    // Duplicate keeps the fields, drops position and attachments; the next save appends the copy.
    // The register has no Duplicate.
    void duplicateThenSaveAppendsACopy_data() { addCardScreenRows({"shooters", "weapons"}); }
    void duplicateThenSaveAppendsACopy()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        const RecordLayout &layout = *m_case->layout;
        QVERIFY(appendRecords(archivePath(), layout, {everyField(*m_case)}));
        QVERIFY(open());
        click(m_screen, QStringLiteral("cmdPrimo"));
        const QStringList original = stored(1);
        control<QWidget>(m_screen, m_case->enterOrder.at(2))->setFocus(); // neither the first field nor an amount

        click(m_screen, QStringLiteral("cmdDuplica"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kDuplicated));
        QCOMPARE(position(), QString());
        QCOMPARE(focusName(m_screen), m_case->duplicateFocus);
        QStringList expected = original;
        for (int i = 0; i < layout.fieldCount(); ++i) {
            const QString name = controlOf(*m_case, i);
            if (name.startsWith(QLatin1String("lbl"))) expected[i] = QString(); // attachments stay with the original
            QCOMPARE(shown(m_screen, name), expected.at(i));
        }
        if (auto *photo = control<PhotoFrame>(m_screen, QStringLiteral("imgFoto"))) QVERIFY(photo->showsPlaceholder());
        QCOMPARE(archiveBytes().size(), layout.recordSize()); // Duplicate itself writes nothing

        // The stored card passes any screen's save checks.
        for (auto it = m_case->complete.cbegin(); it != m_case->complete.cend(); ++it)
            if (control<QLineEdit>(m_screen, it.key())->text().isEmpty())
                control<QLineEdit>(m_screen, it.key())->setText(it.value());
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(archiveBytes().size(), 2 * layout.recordSize());
        QCOMPARE(stored(1), original);
        QCOMPARE(stored(2).size(), layout.fieldCount());
        for (int i = 0; i < layout.fieldCount(); ++i)
            QCOMPARE(stored(2).at(i), shown(m_screen, controlOf(*m_case, i)).trimmed());
    }

    void duplicateOfANewCardIsRefused_data() { addCardScreenRows({"shooters", "weapons"}); }
    void duplicateOfANewCardIsRefused()
    {
        QVERIFY(open());
        fillComplete();
        const QString nameControl = QStringLiteral("txt") + m_case->nameField;
        click(m_screen, QStringLiteral("cmdDuplica"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kDuplicateNew));
        QCOMPARE(name(), m_case->complete.value(nameControl));
        QVERIFY(archiveBytes().isEmpty());
    }

    // The card on view is the screen's own state: a text written into lblPosizione by anyone
    // else neither moves the browse nor redirects the save to another card.
    void positionIsNotReadFromTheLabel_data() { addCardScreenRows(); }
    void positionIsNotReadFromTheLabel()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        Fields first = everyField(*m_case);
        Fields second = first;
        first.insert(m_case->nameField, QStringLiteral("Uno"));
        second.insert(m_case->nameField, QStringLiteral("Due"));
        QVERIFY(appendRecords(archivePath(), *m_case->layout, {first, second}));
        QVERIFY(open());
        auto *lblPosizione = control<QLabel>(m_screen, QStringLiteral("lblPosizione"));

        click(m_screen, QStringLiteral("cmdPrimo"));
        lblPosizione->setText(QStringLiteral("2"));
        click(m_screen, QStringLiteral("cmdAvanti"));
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(name(), QStringLiteral("Due"));
        QCOMPARE(position(), QStringLiteral("2"));

        click(m_screen, QStringLiteral("cmdPrimo"));
        const QByteArray secondBytes = recordBytes(2);
        lblPosizione->setText(QStringLiteral("2"));
        control<QLineEdit>(m_screen, QStringLiteral("txt") + m_case->nameField)->setText(QStringLiteral("Uno bis"));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(stored(1).value(m_case->layout->indexOf(m_case->nameField)), QStringLiteral("Uno bis"));
        QCOMPARE(recordBytes(2), secondBytes);

        click(m_screen, QStringLiteral("cmdNuovo"));
        const QByteArray firstBytes = recordBytes(1);
        lblPosizione->setText(QStringLiteral("1"));
        fillComplete();
        click(m_screen, QStringLiteral("cmdSalva")); // still a new card: appended
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(position(), QStringLiteral("3"));
        QCOMPARE(recordBytes(1), firstBytes);
    }

    // The screen keeps the record of the card on view as it is in the file: as loaded, as the
    // last save wrote it (the register's card number renumbered under the lock included), and
    // nothing for a new card.
    void storedBytesAreTheFilesRecord_data() { addCardScreenRows(); }
    void storedBytesAreTheFilesRecord()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        QVERIFY(appendRecords(archivePath(), *m_case->layout, {everyField(*m_case)}));
        QVERIFY(open());
        QCOMPARE(card()->position(), std::nullopt);
        QVERIFY(card()->storedBytes().isEmpty());

        click(m_screen, QStringLiteral("cmdUltimo"));
        QCOMPARE(card()->position(), std::optional<qint64>(1));
        QCOMPARE(card()->storedBytes(), recordBytes(1));

        control<QLineEdit>(m_screen, QStringLiteral("txt") + m_case->nameField)->setText(QStringLiteral("Cambiato"));
        QCOMPARE(card()->storedBytes(), recordBytes(1)); // an unsaved edit is not the stored card
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
        QCOMPARE(card()->storedBytes(), recordBytes(1));
        QCOMPARE(stored(1).value(m_case->layout->indexOf(m_case->nameField)), QStringLiteral("Cambiato"));

        click(m_screen, QStringLiteral("cmdNuovo"));
        QCOMPARE(card()->position(), std::nullopt);
        QVERIFY(card()->storedBytes().isEmpty());
        fillComplete();
        // Another copy of the program adds a card meanwhile: the register's proposed number is
        // written as the position really taken.
        QVERIFY(appendNamed({"Altra copia"}));
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(card()->position(), std::optional<qint64>(3));
        QCOMPARE(card()->storedBytes(), recordBytes(3));
        if (screen == QLatin1String("register"))
            QCOMPARE(textOf(m_screen, QStringLiteral("txtNumScheda")), QStringLiteral("3/2026"));
    }

    // An archive that cannot be written: a save says so and leaves the card and the folder as
    // they were. One the program may still read (a folder and archive nobody may change, as on a
    // CD or a read-only share) is browsed as usual, and a save of a card read from it says so too;
    // one that cannot be read (a folder in its place) says so at every browse as well.
    void archiveFailure_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("blocking");
        for (const char *screen : {"shooters", "weapons", "register"}) {
            QTest::addRow("%s, folder and file immutable", screen) << QString::fromLatin1(screen) << "immutable";
            QTest::addRow("%s, a folder where the archive should be", screen)
                << QString::fromLatin1(screen) << "folder";
        }
    }
    void archiveFailure()
    {
        QFETCH(QString, blocking);
        QVERIFY(open());
        const bool readable = blocking == QLatin1String("immutable");
        if (readable) {
            QVERIFY(appendNamed({"Uno"}));
            m_immutable = {archivePath(), m_program->folder()};
            if (!setImmutable(m_immutable, true)) QSKIP("chattr cannot make the folder immutable here");
        } else {
            QFile::remove(archivePath());
            QVERIFY(QDir(m_program->folder()).mkdir(m_case->archive));
        }
        const auto before = folderSnapshot(m_program->folder());

        fillComplete();
        const QString nameControl = QStringLiteral("txt") + m_case->nameField;
        const ShownMessage failure{MessageKind::Error, archiveFailureMessage()};
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>{failure});
        QCOMPARE(position(), QString());
        QCOMPARE(name(), m_case->complete.value(nameControl));

        click(m_screen, QStringLiteral("cmdPrimo"));
        click(m_screen, QStringLiteral("cmdUltimo"));
        if (readable) {
            QVERIFY(Messages::takeShown().isEmpty());
            QCOMPARE(position(), QStringLiteral("1"));
            QCOMPARE(name(), QStringLiteral("Uno"));
            // The card read from the archive, made to pass the save checks, cannot be saved back
            // over itself either.
            for (const Fields *texts : {&m_case->complete, &m_case->newCard})
                for (auto it = texts->cbegin(); it != texts->cend(); ++it)
                    if (auto *edit = control<QLineEdit>(m_screen, it.key()); edit && edit->text().isEmpty())
                        edit->setText(QString(it.value()).replace(QLatin1String("%n"), QLatin1String("2")));
            click(m_screen, QStringLiteral("cmdSalva"));
            QCOMPARE(Messages::takeShown(), QList<ShownMessage>{failure});
            QCOMPARE(position(), QStringLiteral("1"));
        } else {
            QCOMPARE(Messages::takeShown(), (QList<ShownMessage>{failure, failure}));
            QCOMPARE(position(), QString());
            QCOMPARE(name(), m_case->complete.value(nameControl));
        }
        QCOMPARE(folderSnapshot(m_program->folder()), before);
        if (m_case->photo) QVERIFY(!QFileInfo::exists(m_program->path(QString::fromLatin1(m_case->photo->folder))));
    }
};

QTEST_MAIN(TestCardProtocol)
#include "tst_cardprotocol.moc"
