// The attachment window over the real shooter and weapon screens: slots in and out of the card,
// documents copied into Documenti_Allegati, names that would leave the folder or that Windows
// cannot hold refused.
#include "MediaWindows.h"

#include "support/Files.h"

#include "media/AllegaCartella.h"

#include <QPushButton>
#include <QScreen>
#include <QUrl>

using namespace velmora;
using namespace velmora::test;

namespace {
// The tests compare message texts whole, so the CRLF pairs and the accents are part of what the
// window has to say.
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");
const QString kInvalidName = QStringLiteral("Attenzione: il nome del file allegato non è valido.");
const QString kCopyFailed =
    QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.");

// The control name is the kind followed by the slot padded to two digits: "File" and 2 give
// txtFile02. Callers use the result without a null check, so the name has to exist in the window.
QLineEdit *slotField(QWidget *window, const char *kind, int slot)
{
    return control<QLineEdit>(window,
                              QStringLiteral("txt%1%2").arg(QLatin1String(kind)).arg(slot, 2, 10, QLatin1Char('0')));
}

// The results come in slot order, first to third. A button that is not found counts as disabled,
// so only a true entry also proves that the button is there.
QList<bool> openButtons(QWidget *window)
{
    QList<bool> enabled;
    for (const char *name : {"btnApri01", "btnApri02", "btnApri03"}) {
        auto *button = control<QPushButton>(window, QString::fromLatin1(name));
        enabled << (button && button->isEnabled());
    }
    return enabled;
}

// A file with its folder made first.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    // mkpath also succeeds when the folder is already there. If it fails, the && stops before any
    // write and the caller's QVERIFY reports it.
    return QDir().mkpath(QFileInfo(path).path()) && writeFileBytes(path, bytes);
}

// The keys are the card's field names, each slot being a FileNN and DescNN pair. Tests that need
// other values change a copy, since this set also serves as the expected result.
const Fields kAttachments = {
    {"File01", "porto_armi.pdf"},  {"Desc01", "Licenza di porto d'armi"},
    {"File02", "certificato.jpg"}, {"Desc02", "Certificato medico"},
    {"File03", "ricevuta.pdf"},    {"Desc03", "Ricevuta d'acquisto"},
};
} // namespace

// Each test arms whenModalOpens before it clicks cmdFile, because the handler has to work while
// the modal window holds up that click. The handler copies what it sees into locals, then closes
// the window with Annulla or Applica; the checks after the click read those locals, the card's
// labels, the stored record and the attachment folder.
class TestAllegaCartella : public QObject
{
    Q_OBJECT

    // The card screen's desk, the card given by `fields` stored as card 1 and on view.
    std::unique_ptr<CardDesk> onStoredCard(const QString &which, const Fields &fields)
    {
        // A null pointer reports failure here, because QVERIFY returns without a value and cannot
        // be used in a function that returns one. Every caller therefore checks the pointer before
        // using the desk.
        auto desk = std::make_unique<CardDesk>(which);
        if (!desk->ready()) return {};
        // The required fields go in first, so that a value given by the test replaces one with the
        // same key.
        Fields card = desk->requiredRecord();
        card.insert(fields);
        if (!desk->append({card})) return {};
        desk->click(QStringLiteral("cmdPrimo"));
        return desk;
    }

    QString folderFile(const CardDesk &desk, const QString &name) const
    {
        // The name is joined as it stands, with no check or clean-up, so the result is only as
        // sound as the name passed in.
        return desk.path(QStringLiteral("Documenti_Allegati/") + name);
    }

private slots:
    // Qt Test runs this after each data row, also when a check has failed halfway, so messages
    // left over from one row are not counted in the next.
    void cleanup() { Messages::takeShown(); }

    // The window shows the card's slots; Annulla gives nothing back, whatever was changed.
    void opensWithTheCardsSlots_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("stored");
        QTest::newRow("shooter card with attachments") << "shooter" << true;
        QTest::newRow("weapon card with attachments") << "weapon" << true;
        QTest::newRow("new shooter card") << "shooter" << false;
    }

    void opensWithTheCardsSlots()
    {
        QFETCH(QString, which);
        QFETCH(bool, stored);
        Fields fields = kAttachments;
        fields.insert("File02", QString()); // a slot with a description and no file
        auto desk = onStoredCard(which, stored ? fields : Fields{});
        QVERIFY(desk);
        if (!stored) desk->click(QStringLiteral("cmdNuovo"));

        // These outlive the window, which is gone once the click on cmdFile returns. readOnly
        // starts true and is and-ed over the three slots, so a single editable file name turns it
        // false.
        QString caption;
        QWidget *owner = nullptr;
        QSize size;
        QPoint centre;
        QStringList names, descriptions, captions;
        QList<bool> openable;
        bool readOnly = true;
        whenModalOpens([&](QWidget *window) {
            // A check that fails in here leaves only the lambda. The failure is recorded, but the
            // test function itself carries on after the click.
            QVERIFY(qobject_cast<TfrmAllegaCartella *>(window));
            caption = window->windowTitle();
            size = window->size();
            centre = window->frameGeometry().center();
            owner = window->parentWidget();
            for (int slot = 1; slot <= 3; ++slot) {
                names << slotField(window, "File", slot)->text();
                descriptions << slotField(window, "Desc", slot)->text();
                readOnly = readOnly && slotField(window, "File", slot)->isReadOnly();
            }
            // The labels run in pairs, name then description: slot 2 has lblCampo03 and
            // lblCampo04.
            for (int n = 1; n <= 6; ++n)
                captions
                    << control<QLabel>(window, QStringLiteral("lblCampo%1").arg(n, 2, 10, QLatin1Char('0')))->text();
            openable = openButtons(window);
            // The edits come after all the readings, so they cannot disturb them. They touch a
            // description and a file name, the two kinds of value that Annulla has to drop.
            slotField(window, "Desc", 1)->setText(QStringLiteral("cambiata"));
            click(window, QStringLiteral("imgCancella03"));
            click(window, QStringLiteral("btnAnnulla"));
        });
        desk->click(QStringLiteral("cmdFile"));

        QCOMPARE(caption, QStringLiteral(" Allega file"));
        QCOMPARE(size, QSize(634, 534));
        // The two offsets together may come to 2 pixels, since the centre of a rectangle is
        // rounded to whole pixels.
        QVERIFY((centre - desk->screen()->screen()->availableGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(owner, desk->screen()); // the card screen whose slots it shows
        QVERIFY(readOnly);
        QCOMPARE(captions,
                 (QStringList{
                     QString::fromUtf8("Nome 1° file allegato:"), QString::fromUtf8("Descrizione 1° file allegato:"),
                     QString::fromUtf8("Nome 2° file allegato:"), QString::fromUtf8("Descrizione 2° file allegato:"),
                     QString::fromUtf8("Nome 3° file allegato:"), QString::fromUtf8("Descrizione 3° file allegato:")}));
        if (stored) {
            QCOMPARE(names, (QStringList{"porto_armi.pdf", "", "ricevuta.pdf"}));
            QCOMPARE(descriptions,
                     (QStringList{"Licenza di porto d'armi", "Certificato medico", "Ricevuta d'acquisto"}));
            // Slot 2 has a description but no file, so its button is disabled: the file name alone
            // decides.
            QCOMPARE(openable, (QList<bool>{true, false, true}));
        } else {
            QCOMPARE(names, (QStringList{"", "", ""}));
            QCOMPARE(openable, (QList<bool>{false, false, false}));
        }
        // The card's own labels show whether anything came back: neither "cambiata" nor the
        // cleared third slot may appear here.
        QCOMPARE(desk->label(QStringLiteral("lblDesc01")), stored ? fields.value("Desc01") : QString());
        QCOMPARE(desk->label(QStringLiteral("lblFile03")), stored ? fields.value("File03") : QString());
        // The window has the card screen as its parent, so one that was merely hidden would still
        // be found here and would pile up with each opening.
        QVERIFY(desk->screen()->findChildren<TfrmAllegaCartella *>().isEmpty());
    }

    // A name from a card opens only as a file of the attachment folder, through the shell as a
    // file URL; a name that would reach anything else is refused. A chosen file with such a name
    // is refused before anything is copied.
    void attachmentNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("browsable"); // a file of that name can be chosen on this system
        QTest::newRow("scan.pdf") << "scan.pdf" << true << true;
        // Two dots inside a longer name are harmless; only a name that is ".." as a whole steps up
        // a folder. A plain search for ".." would wrongly refuse this row.
        QTest::newRow("scan..pdf") << "scan..pdf" << true << true;
        // In a URL a bare # starts the fragment and a bare % starts an escape, so a path pasted in
        // unescaped would come back cut short or be rejected.
        QTest::newRow("characters a URL escapes") << "scan #1 100%.pdf" << true << true;
        QTest::newRow("..") << ".." << false << false;
        // On disk this would be a file b inside a folder a, never a single file name, so there is
        // nothing to choose.
        QTest::newRow("a/b") << "a/b" << false << false;
        // Linux takes the backslash and the colon as ordinary characters, so these files can be
        // created and chosen. On Windows the first separates folders and the second follows a
        // drive letter.
        QTest::newRow("a\\b") << "a\\b" << false << true;
        QTest::newRow("C:x") << "C:x" << false << true;
        // The hex escape ends at the dot, which is no hex digit. A letter from a to f placed there
        // would become part of the character's code.
        QTest::newRow("control character") << QStringLiteral("scan\x07.pdf") << false << true;
        // Names a Linux folder holds and Windows does not: the folder moves between the two.
        QTest::newRow("device name") << "CON" << false << true;
        // Windows reserves device names in any letter case and also with an extension, so
        // comparing the whole name with LPT1 would not be enough.
        QTest::newRow("device name, extension, lower case") << "lpt1.pdf" << false << true;
        QTest::newRow("dot at the end") << "scan." << false << true;
        QTest::newRow("question mark") << "scan?.pdf" << false << true;
        QTest::newRow("less than") << "a<b.pdf" << false << true;
        QTest::newRow("bar") << "a|b.pdf" << false << true;
    }

    void attachmentNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QFETCH(bool, browsable);
        // Slot 1 carries the name under test for opening. Slot 2 starts with another name, so that
        // a refused choice can be seen to leave it alone.
        auto desk = onStoredCard(QStringLiteral("shooter"), {{"File01", name}, {"File02", "vecchio.pdf"}});
        QVERIFY(desk);
        // The document lies outside the attachment folder, so choosing it calls for a copy.
        const QString source = desk->path(QStringLiteral("scansioni/") + name);
        if (browsable) QVERIFY(writeFile(source, "documento"));

        QStringList requests;
        QList<ShownMessage> openSaid, browseSaid;
        QString slotAfterBrowse;
        whenModalOpens([&](QWidget *window) {
            QCOMPARE(slotField(window, "File", 1)->text(), name);
            // The test has put no file of this name in the attachment folder yet, so for a valid
            // name the request has to go out on the name alone.
            click(window, QStringLiteral("btnApri01"));
            // Messages are taken between the two clicks, because opening and browsing give the
            // same warning and each has to be checked separately.
            openSaid = Messages::takeShown();
            requests = Shell::takeRequests();
            if (browsable) {
                Dialogs::queueFileName(source);
                click(window, QStringLiteral("btnSfoglia02"));
                browseSaid = Messages::takeShown();
                slotAfterBrowse = slotField(window, "File", 2)->text();
            }
            click(window, QStringLiteral("btnAnnulla"));
        });
        desk->click(QStringLiteral("cmdFile"));

        if (valid) {
            QVERIFY(openSaid.isEmpty());
            QCOMPARE(requests.size(), 1);
            // Strict parsing rejects a URL that is not properly escaped. The name "scan #1
            // 100%.pdf" has to arrive as scan%20%231%20100%25.pdf, which toLocalFile turns back
            // into the name on disk.
            const QUrl url(requests.first(), QUrl::StrictMode);
            QCOMPARE(url.scheme(), QStringLiteral("file"));
            QCOMPARE(url.toLocalFile(), folderFile(*desk, name));
        } else {
            QCOMPARE(openSaid, said(MessageKind::Warning, kInvalidName));
            QVERIFY(requests.isEmpty());
        }
        if (!browsable) return;
        if (valid) {
            QVERIFY(browseSaid.isEmpty());
            QCOMPARE(slotAfterBrowse, name);
            // The window was closed with Annulla, yet the file is there: the copy is made at the
            // moment of choosing, not on Applica.
            QCOMPARE(fileBytes(folderFile(*desk, name)), QByteArray("documento"));
        } else {
            QCOMPARE(browseSaid, said(MessageKind::Warning, kInvalidName));
            QCOMPARE(slotAfterBrowse, QStringLiteral("vecchio.pdf"));
            // The folder itself must be absent, so the name has to be refused before the folder is
            // created, not just before the copy.
            QVERIFY(!QFileInfo::exists(desk->path(QStringLiteral("Documenti_Allegati"))));
        }
    }

    // A name the folder already holds: the question, then Yes replaces the folder's file and No
    // keeps it; the slot takes the name either way.
    void overwriteQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QByteArray>("inFolder");
        QTest::newRow("yes") << true << QByteArray("nuovo");
        QTest::newRow("no") << false << QByteArray("vecchio");
    }

    void overwriteQuestion()
    {
        QFETCH(bool, answer);
        QFETCH(QByteArray, inFolder);
        auto desk = onStoredCard(QStringLiteral("weapon"), {{"File01", "altro.pdf"}});
        QVERIFY(desk);
        // The two files share a name and differ in their bytes, which tell afterwards which one
        // the folder holds.
        QVERIFY(writeFile(folderFile(*desk, "scan.pdf"), "vecchio"));
        QVERIFY(writeFile(desk->path("scansioni/scan.pdf"), "nuovo"));
        QString slot;
        QList<ShownMessage> shown;
        whenModalOpens([&](QWidget *window) {
            // Both the answer and the file name are queued before the click, since the dialog and
            // the question come up while the click is still being handled.
            Messages::queueAnswer(answer);
            Dialogs::queueFileName(desk->path("scansioni/scan.pdf"));
            click(window, QStringLiteral("btnSfoglia01"));
            shown = Messages::takeShown();
            slot = slotField(window, "File", 1)->text();
            click(window, QStringLiteral("btnAnnulla"));
        });
        desk->click(QStringLiteral("cmdFile"));
        QCOMPARE(shown, said(MessageKind::Confirmation, kOverwrite));
        QCOMPARE(slot, QStringLiteral("scan.pdf"));
        // Annulla takes back the slot but not the copy: after a Yes the folder keeps the new bytes
        // although the card still names altro.pdf.
        QCOMPARE(fileBytes(folderFile(*desk, "scan.pdf")), inFolder);
        QCOMPARE(desk->label(QStringLiteral("lblFile01")), QStringLiteral("altro.pdf")); // Annulla
    }

    // Browsing that copies nothing: a cancelled dialog, or the folder's own file (no question).
    void browsingWithoutACopy_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("slot");
        QTest::newRow("dialog cancelled") << ""
                                          << "altro.pdf";
        QTest::newRow("the folder's own file") << "Documenti_Allegati/scan.pdf"
                                               << "scan.pdf";
    }

    void browsingWithoutACopy()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, slot);
        auto desk = onStoredCard(QStringLiteral("shooter"), {{"File01", "altro.pdf"}});
        QVERIFY(desk);
        QVERIFY(writeFile(folderFile(*desk, "scan.pdf"), "originale"));
        // Copying the file onto itself would leave the same bytes, so the modification time is
        // kept as a second witness.
        const QDateTime modified = QFileInfo(folderFile(*desk, "scan.pdf")).lastModified();
        QString shownSlot;
        whenModalOpens([&](QWidget *window) {
            // A cancelled dialog gives an empty name. Passing the empty row through path() would
            // turn it into a location in the desk's folder instead.
            Dialogs::queueFileName(chosen.isEmpty() ? QString() : desk->path(chosen));
            click(window, QStringLiteral("btnSfoglia01"));
            shownSlot = slotField(window, "File", 1)->text();
            click(window, QStringLiteral("btnAnnulla"));
        });
        desk->click(QStringLiteral("cmdFile"));
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(shownSlot, slot);
        QCOMPARE(fileBytes(folderFile(*desk, "scan.pdf")), QByteArray("originale"));
        QCOMPARE(QFileInfo(folderFile(*desk, "scan.pdf")).lastModified(), modified);
        QCOMPARE(QDir(desk->path("Documenti_Allegati")).entryList(QDir::Files), QStringList{"scan.pdf"});
    }

    // A copy that fails is reported, and the slot keeps the name it had.
    void aFailedCopyKeepsTheEarlierName_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("folder cannot be created") << "blocked";
        QTest::newRow("chosen file is a folder") << "folder";
        QTest::newRow("chosen file gone") << "missing";
    }

    void aFailedCopyKeepsTheEarlierName()
    {
        QFETCH(QString, failure);
        auto desk = onStoredCard(QStringLiteral("shooter"), {{"File01", "vecchio.pdf"}});
        QVERIFY(desk);
        const QString source = desk->path("scansioni/scan.pdf");
        // A plain file takes the name of the attachment folder, so the folder cannot be made. In
        // the "missing" row neither branch runs and the chosen path simply does not exist.
        if (failure == QLatin1String("blocked")) {
            QVERIFY(writeFile(source, "nuovo"));
            QVERIFY(writeFile(desk->path("Documenti_Allegati"), "un file al posto della cartella"));
        } else if (failure == QLatin1String("folder")) {
            // This makes a folder that is itself called scan.pdf, so the chosen path exists but
            // cannot be copied as a file.
            QVERIFY(QDir().mkpath(source));
        }
        QString slot;
        QList<ShownMessage> shown;
        whenModalOpens([&](QWidget *window) {
            Dialogs::queueFileName(source);
            click(window, QStringLiteral("btnSfoglia01"));
            shown = Messages::takeShown();
            slot = slotField(window, "File", 1)->text();
            // Applica, not Annulla: the label checked below then shows what the slot really held,
            // where Annulla would bring back the earlier name in any case.
            click(window, QStringLiteral("btnApplica"));
        });
        desk->click(QStringLiteral("cmdFile"));
        QCOMPARE(shown, said(MessageKind::Warning, kCopyFailed));
        QCOMPARE(slot, QStringLiteral("vecchio.pdf"));
        QCOMPARE(desk->label(QStringLiteral("lblFile01")), QStringLiteral("vecchio.pdf"));
        QVERIFY(!QFileInfo(folderFile(*desk, "scan.pdf")).isFile());
    }

    // Two cards attaching files of one name share the one file of the folder.
    void twoCardsShareOneName()
    {
        // The desk starts without the stored card of the other tests, because both cards here are
        // made through cmdNuovo and saved as 1 and 2.
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        QVERIFY(writeFile(desk.path("scansioni/primo/scan.pdf"), "primo"));
        QVERIFY(writeFile(desk.path("scansioni/secondo/scan.pdf"), "secondo"));
        QStringList opened;
        QList<ShownMessage> asked;
        for (const QString &from : {QStringLiteral("primo"), QStringLiteral("secondo")}) {
            desk.click(QStringLiteral("cmdNuovo"));
            whenModalOpens([&](QWidget *window) {
                // An answer is queued in both rounds though only the second asks. Both are No, so
                // it does not matter which of them the question takes.
                Messages::queueAnswer(false); // the second card keeps the file the first brought
                Dialogs::queueFileName(desk.path("scansioni/" + from + "/scan.pdf"));
                click(window, QStringLiteral("btnSfoglia01"));
                click(window, QStringLiteral("btnApri01"));
                click(window, QStringLiteral("btnApplica"));
            });
            desk.click(QStringLiteral("cmdFile"));
            // Messages and requests are gathered before the save, so that asked holds only what
            // the attachment window said.
            asked << Messages::takeShown();
            opened << Shell::takeRequests();
            // The required fields are filled in after the window has closed, so the attachment has
            // to survive further editing of the card before it is stored.
            desk.fillRequired();
            QVERIFY(desk.save());
        }
        QCOMPARE(desk.stored(1).value("File01"), QStringLiteral("scan.pdf"));
        QCOMPARE(desk.stored(2).value("File01"), QStringLiteral("scan.pdf"));
        QCOMPARE(asked, said(MessageKind::Confirmation, kOverwrite)); // for the second card only
        QCOMPARE(opened.size(), 2);
        // Both cards send the same URL, so the second one opens the document brought by the first.
        QCOMPARE(opened.at(0), opened.at(1));
        QCOMPARE(QDir(desk.path("Documenti_Allegati")).entryList(QDir::Files), QStringList{"scan.pdf"});
        QCOMPARE(fileBytes(folderFile(desk, "scan.pdf")), QByteArray("primo"));
    }

    // Clear slot 2, apply, save: File02 is stored empty, its description and the other slots
    // stay, and the document stays in the folder.
    void clearSlotTwoThenApplyAndSave_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("shooter") << "shooter";
        QTest::newRow("weapon") << "weapon";
    }

    void clearSlotTwoThenApplyAndSave()
    {
        QFETCH(QString, which);
        auto desk = onStoredCard(which, kAttachments);
        QVERIFY(desk);
        // Only the document of the slot to be cleared is written. The other slots need no file,
        // since their buttons go by the name.
        QVERIFY(writeFile(folderFile(*desk, "certificato.jpg"), "foto"));
        QList<bool> openable;
        whenModalOpens([&](QWidget *window) {
            click(window, QStringLiteral("imgCancella02"));
            openable = openButtons(window);
            click(window, QStringLiteral("btnApplica"));
        });
        desk->click(QStringLiteral("cmdFile"));
        // The list was read before Applica, so clearing a slot has to disable its button at once.
        QCOMPARE(openable, (QList<bool>{true, false, true}));
        QCOMPARE(desk->label(QStringLiteral("lblFile02")), QString());
        QVERIFY(desk->save());

        Fields expected = kAttachments;
        expected.insert("File02", QString());
        const Fields stored = desk->stored(1);
        // Only the six attachment fields are compared; the rest of the stored record is not looked
        // at here.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(stored.value(it.key()), it.value());
        QCOMPARE(fileBytes(folderFile(*desk, "certificato.jpg")), QByteArray("foto"));
    }

    // The description is free text in the window; the card's Save trims it and cuts it to 250.
    void aLongDescriptionIsCutAtSave()
    {
        CardDesk desk(QStringLiteral("weapon"));
        QVERIFY(desk.ready());
        QString description;
        // Thirty blocks of ten characters make 300. Each block starts with the last digit of its
        // number, so a wrong cut shows in the text: the first 250 characters end with block 24,
        // "4ABCDEFGHI".
        for (int n = 0; n < 30; ++n)
            description += QStringLiteral("%1ABCDEFGHI").arg(n % 10);
        QCOMPARE(description.size(), 300);
        whenModalOpens([&](QWidget *window) {
            slotField(window, "Desc", 1)->setText(QStringLiteral("  ") + description + QStringLiteral("  "));
            click(window, QStringLiteral("btnApplica"));
        });
        desk.click(QStringLiteral("cmdFile"));
        QCOMPARE(desk.label(QStringLiteral("lblDesc01")), description);
        desk.fillRequired();
        QVERIFY(desk.save());
        // This also fixes the order, trim first and cut second. Cutting the 304 characters first
        // would keep the two leading spaces and leave only 248 characters of the description.
        QCOMPARE(desk.stored(1).value("Desc01"), description.left(250));
    }
};

// The macro supplies main and runs the private slots as tests. The moc output is included after it
// because a class with Q_OBJECT declared in a .cpp file has no header through which its
// meta-object code could be compiled.
QTEST_MAIN(TestAllegaCartella)
#include "tst_allegacartella.moc"
