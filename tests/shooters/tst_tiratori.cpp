/*
 * Drives the shooter card screen as an operator would and checks both what it shows and what it
 * leaves on disk. Tests that need existing cards append records to the archive first, then click
 * the screen's buttons; saves are checked against the raw bytes of the archive and the photo
 * files. Windows opened from the screen are handled by a callback registered before the click, and
 * the choice made there must come back to the screen as its current position. Messages and shell
 * requests are recorded, and reading them also clears them, so each step is compared with just its
 * own.
 */
#include "ShooterScreen.h"

#include "support/MessageTexts.h"

#include "records/Archive.h"
#include "search/TrovaTiratori.h"
#include "shooters/CertScaduti.h"
#include "shooters/TessereScadute.h"

#include <QCursor>
#include <QEnterEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

using namespace velmora;
using namespace velmora::test;

namespace {

// The 26 input fields in the order Enter visits them.
const QStringList kInputFields = {
    "txtTiratore", "txtSesso",   "txtDataNasc",  "txtCittadinanza", "txtLuogoNasc",   "txtIndirizzo", "txtCitta",
    "txtCap",      "txtNazione", "txtCodFisc",   "txtGruppo",       "txtProfessione", "txtStudio",    "txtEnte",
    "txtEmail",    "txtTel",     "txtCel",       "txtTessera",      "txtQuota",       "txtInizioTes", "txtFineTes",
    "txtArmi",     "txtPorto",   "txtInizioPor", "txtFinePor",      "txtNote",
};
// These labels are kept apart from the input fields because Duplicate treats the two differently:
// it blanks the attachments and keeps what was typed.
const QStringList kAttachmentLabels = {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"};

// Stored record p's field as it lies in the file: length byte, then the text.
QByteArray storedField(const QByteArray &file, qint64 position, const char *field)
{
    const RecordLayout &layout = shooterLayout();
    // Positions count from 1, as on the screen, while file offsets count from 0. With records of
    // 3349 bytes, record 1 starts at 0 and record 2 at 3349, and the field's offset within the
    // record is added to that.
    const qint64 start =
        (position - 1) * layout.recordSize() + layout.offset(layout.indexOf(QString::fromLatin1(field)));
    // The cast to an unsigned byte matters for texts longer than 127 bytes, whose length would
    // read as negative where char is signed.
    const int length = quint8(file.at(start));
    // Returns the text alone, leaving out the length byte and whatever follows the text in the
    // field's fixed space.
    return file.mid(start + 1, length);
}

} // namespace

// The session is shared by the test functions, but it is started and stopped around each one and
// each data row. No test may count on records or photos left by another; those that need cards
// append their own.
class TestTiratori : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leavingAndComingBackShowsABlankCard_data();
    void leavingAndComingBackShowsABlankCard();
    void saveChecks_data();
    void saveChecks();
    void saveAppendsThenOverwrites();
    void duplicateThenSaveAppendsACopy();
    void emailButtonSendsOneEncodedRequest();
    void searchShowsTheChosenCardHere();
    void expiryListShowsTheChosenCard_data();
    void expiryListShowsTheChosenCard();
    void statusLineHints();
    void openingTextWaitsForARealMove();
    void certificateMarkAndPhotoCaption();

private:
    // Fixes the program's day at 17/03/2026. The expiry tests depend on it: 01/03/2026 has to be
    // past and 31/12/2026 still to come.
    ShooterScreen m_session{QDateTime(QDate(2026, 3, 17), QTime(10, 30))};
};

void TestTiratori::init()
{
    QVERIFY(m_session.start());
    // Opening the screen must show no message. The check also leaves the record empty for the
    // comparisons in the tests.
    QVERIFY(Messages::takeShown().isEmpty());
}

void TestTiratori::cleanup()
{
    m_session.stop();
}

// Both ways out must have the same effect: the value close stands for closing the window itself,
// and the other value is the name of the button to click.
void TestTiratori::leavingAndComingBackShowsABlankCard_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("title bar") << QStringLiteral("close");
    QTest::newRow("exit button") << QStringLiteral("cmdEsci");
}

// The screen is first filled with a card, a photo and an unsaved note, so that each thing found
// blank afterwards was really cleared. Otherwise a screen that had stayed empty would pass.
void TestTiratori::leavingAndComingBackShowsABlankCard()
{
    QFETCH(QString, way);
    QVERIFY(m_session.appendCards({{{"Tiratore", "Bianchi Anna"}, {"Quota", "20,00"}, {"File01", "tessera.pdf"}},
                                   {{"Tiratore", "Verdi Luca"}, {"Quota", "30,00"}}}));
    QVERIFY(m_session.writePhoto(2, Qt::red));
    m_session.click("cmdUltimo");
    QCOMPARE(m_session.position(), QStringLiteral("2"));
    QCOMPARE(m_session.text("txtTiratore"), QStringLiteral("Verdi Luca"));
    QVERIFY(!m_session.photo()->showsPlaceholder());
    m_session.edit("txtNote")->setText(QStringLiteral("non salvata"));

    // close() returns false if the window refuses to close, so this also proves that the unsaved
    // note does not hold the operator back.
    if (way == QLatin1String("close"))
        QVERIFY(m_session.screen()->close());
    else
        m_session.click(way);
    QVERIFY(m_session.menu()->isVisible());
    QVERIFY(!m_session.screen()->isVisible());

    QVERIFY(m_session.openFromStartMenu());
    // The fee is the one field that a blank card does not leave empty: it starts at 0,00.
    for (const QString &name : kInputFields)
        QCOMPARE(m_session.text(name), name == QLatin1String("txtQuota") ? QStringLiteral("0,00") : QString());
    // An empty position means that the card on view is not in the archive yet, which is why a save
    // from here appends.
    QCOMPARE(m_session.position(), QString());
    QVERIFY(m_session.photo()->showsPlaceholder());
    QCOMPARE(QApplication::focusWidget(), m_session.edit("txtTiratore"));
    // No question or warning about the unsaved note may have appeared on the way out or back.
    QVERIFY(Messages::takeShown().isEmpty());
}

// Each row names the one field left blank and the whole message expected for it: the common
// beginning followed by what that field asks for.
void TestTiratori::saveChecks_data()
{
    QTest::addColumn<QString>("emptyField");
    QTest::addColumn<QString>("message");
    const QString start = kSaveNeeds;
    QTest::newRow("name") << "txtTiratore" << start + "cognome e nome del tiratore.";
    QTest::newRow("sex") << "txtSesso" << start + "il sesso del tiratore (M o F).";
    QTest::newRow("medical certificate") << "txtStudio" << start + "la data di scadenza del certificato medico.";
    QTest::newRow("card number") << "txtTessera" << start + "il numero di tessera del tiratore.";
    QTest::newRow("fee") << "txtQuota" << start + "la quota versata dal tiratore.";
    QTest::newRow("card issued") << "txtInizioTes" << start + "la data di rilascio della tessera.";
    QTest::newRow("card expiry") << "txtFineTes" << start + "la data di scadenza della tessera.";
}

void TestTiratori::saveChecks()
{
    QFETCH(QString, emptyField);
    QFETCH(QString, message);
    // The required fields are all filled first and one is blanked afterwards, so the warning can
    // be traced to that field.
    m_session.fillRequired();
    // Blanks only count as empty; the fields after it are filled, so the first failing check is this one.
    m_session.edit(emptyField)->setText(QStringLiteral("  "));
    // The focus is moved elsewhere before saving, so finding it on the blank field afterwards
    // shows that the save put it there.
    m_session.edit("txtNote")->setFocus();

    m_session.click("cmdSalva");
    QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, message));
    QCOMPARE(QApplication::focusWidget(), m_session.edit(emptyField));
    // A refused save must change nothing: the card gets no position, the archive stays empty and
    // no photo file is written.
    QCOMPARE(m_session.position(), QString());
    QVERIFY(m_session.archiveBytes().isEmpty());
    QVERIFY(!QFile::exists(m_session.photoPath(1)));
}

// The same card is saved twice. The first save has no position and appends record 1; the second
// finds position 1 and must rewrite that record in place, which the unchanged file size of 3349
// bytes proves.
void TestTiratori::saveAppendsThenOverwrites()
{
    m_session.fillRequired();
    m_session.edit("txtNote")->setText(QStringLiteral("  prima nota  "));
    m_session.click("cmdSalva");
    QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
    QCOMPARE(m_session.position(), QStringLiteral("1"));

    QByteArray file = m_session.archiveBytes();
    QCOMPARE(file.size(), 3349);
    // The offsets here are written out as numbers instead of being taken from shooterLayout(), so
    // a change to the layout that would make existing archives unreadable fails this test.
    QCOMPARE(quint8(file.at(0)), quint8(11));
    QCOMPARE(file.mid(1, 11), QByteArray("Rossi Mario"));
    QCOMPARE(storedField(file, 1, "Sesso"), QByteArray("M"));
    // The literal is split after the length byte because a hexadecimal escape takes in the hex
    // digits that follow: written in one piece, the 31 of the date would become part of the
    // escape. The 11 bytes are the length, 10, and ten characters.
    QCOMPARE(file.mid(589, 11), QByteArray("\x0A"
                                           "31/12/2026"));
    QCOMPARE(file.mid(944, 7), QByteArray("\x06"
                                          "T-0042"));
    QCOMPARE(file.mid(995, 6), QByteArray("\x05"
                                          "35,00"));
    QCOMPARE(file.mid(1046, 11), QByteArray("\x0A"
                                            "01/01/2026"));
    QCOMPARE(file.mid(1057, 11), QByteArray("\x0A"
                                            "31/12/2026"));
    // The note was entered with two blanks on either side and is stored trimmed: 10 characters,
    // which is also the length byte.
    QCOMPARE(file.mid(1592, 11), QByteArray("\x0A"
                                            "prima nota"));
    QCOMPARE(quint8(file.at(831)), quint8(0));  // Email left empty
    QCOMPARE(quint8(file.at(1843)), quint8(0)); // no attachment
    // The save writes the photo file as well. An image that could not be loaded has size 0 x 0, so
    // the comparison also proves that the file is readable.
    QVERIFY(QImage(m_session.photoPath(1)).size() == QSize(307, 394));

    m_session.edit("txtTiratore")->setText(QStringLiteral("Rossi Maria"));
    m_session.edit("txtSesso")->setText(QStringLiteral("F"));
    m_session.click("cmdSalva");
    QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kUpdated));
    QCOMPARE(m_session.position(), QStringLiteral("1"));
    file = m_session.archiveBytes();
    QCOMPARE(file.size(), 3349);
    QCOMPARE(storedField(file, 1, "Tiratore"), QByteArray("Rossi Maria"));
    QCOMPARE(storedField(file, 1, "Sesso"), QByteArray("F"));
    // The note was not touched between the two saves, so it must survive the rewriting of the
    // record.
    QCOMPARE(storedField(file, 1, "Note"), QByteArray("prima nota"));
}

// The original has attachments and a red photo, the things a copy must not inherit, besides
// ordinary fields that it must keep. The screen is checked right after Duplicate, and the two
// stored records are compared after the save.
void TestTiratori::duplicateThenSaveAppendsACopy()
{
    QVERIFY(m_session.appendCards({{{"Tiratore", "Bianchi Anna"},
                                    {"Sesso", "F"},
                                    {"Studio", "30/06/2026"},
                                    {"Tessera", "A-7"},
                                    {"Quota", "20,00"},
                                    {"InizioTes", "01/01/2026"},
                                    {"FineTes", "31/12/2026"},
                                    {"Porto", "TAV 1234"},
                                    {"File01", "tessera.pdf"},
                                    {"Desc01", "scansione della tessera"},
                                    {"File03", "certificato.pdf"}}}));
    QVERIFY(m_session.writePhoto(1, Qt::red));
    // The photo's bytes are kept so that the end of the test can show that saving the copy did not
    // rewrite the original's file.
    const QByteArray originalPhoto = fileBytes(m_session.photoPath(1));
    m_session.click("cmdPrimo");
    QCOMPARE(m_session.text("lblFile01"), QStringLiteral("tessera.pdf"));
    QVERIFY(!m_session.photo()->showsPlaceholder());
    // Puts the focus away from the name, so that the later check proves that Duplicate moved it
    // there.
    m_session.edit("txtPorto")->setFocus();

    m_session.click("cmdDuplica");
    QCOMPARE(Messages::takeShown(),
             said(MessageKind::Information,
                  QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                                 "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio.")));
    // Duplicate clears the position, and that is what makes the next save append record 2 instead
    // of overwriting record 1.
    QCOMPARE(m_session.position(), QString());
    for (const QString &name : kAttachmentLabels)
        QCOMPARE(m_session.text(name), QString());
    QVERIFY(m_session.photo()->showsPlaceholder());
    QCOMPARE(QApplication::focusWidget(), m_session.edit("txtTiratore"));
    QCOMPARE(m_session.text("txtPorto"), QStringLiteral("TAV 1234"));
    QCOMPARE(m_session.archiveBytes().size(), 3349); // Duplicate itself writes nothing

    m_session.edit("txtTessera")->setText(QStringLiteral("A-8"));
    m_session.click("cmdSalva");
    QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
    QCOMPARE(m_session.position(), QStringLiteral("2"));
    QCOMPARE(m_session.archiveBytes().size(), 2 * 3349);

    // The expected copy is built from what is stored for the original, with the new card number
    // and blank attachments. Comparing whole records shows that no other field was lost or
    // changed.
    QStringList expected = m_session.storedTexts(1);
    const RecordLayout &layout = shooterLayout();
    expected[layout.indexOf(u"Tessera")] = QStringLiteral("A-8");
    for (const char *attachment : {"File01", "File02", "File03", "Desc01", "Desc02", "Desc03"})
        expected[layout.indexOf(QString::fromLatin1(attachment))] = QString();
    QCOMPARE(m_session.storedTexts(2), expected);

    // The copy starts with the placeholder as its photo; the original's photo is untouched.
    const QImage copyPhoto(m_session.photoPath(2));
    QCOMPARE(copyPhoto.size(), QSize(307, 394));
    const QColor centre = copyPhoto.pixelColor(5, 5);
    // The original's photo is pure red, 255 with no green, so it would fail both halves of this
    // condition; a pixel passes if it has less than 200 of red or more than 100 of green.
    QVERIFY2(centre.red() < 200 || centre.green() > 100, "the copy must not carry the original's red photo");
    QCOMPARE(fileBytes(m_session.photoPath(1)), originalPhoto);
}

void TestTiratori::emailButtonSendsOneEncodedRequest()
{
    QLineEdit *txtEmail = m_session.edit("txtEmail");
    txtEmail->setFocus();
    // The address is typed key by key instead of set, so the field's own handling of the keyboard
    // takes part: the blanks typed at either end do not appear in its text.
    QTest::keyClicks(txtEmail, QStringLiteral(" rossi@tiro.it?cc=verdi@tiro.it&body=\"ciao\" "));
    QCOMPARE(txtEmail->text(), QStringLiteral("rossi@tiro.it?cc=verdi@tiro.it&body=\"ciao\""));
    m_session.click("btnEmail");
    // In a mailto address, ? and & begin further fields such as cc or body, so they are encoded
    // and the whole text stays one recipient. The quotation marks are encoded too, since a bare
    // one would end the quoted request early; the @ stays as it is.
    QCOMPARE(Shell::takeRequests(), QStringList{"\"mailto:rossi@tiro.it%3Fcc%3Dverdi@tiro.it%26body%3D%22ciao%22\""});

    txtEmail->clear();
    m_session.click("btnEmail");
    // With an empty field the button still sends a request, with no recipient in it.
    QCOMPARE(Shell::takeRequests(), QStringList{"\"mailto:\""});
    QVERIFY(Messages::takeShown().isEmpty());
}

// The moves are ordered so that a hint is on show before each step that must clear it; moving
// straight to the background or the photo would prove nothing if the line were already empty.
void TestTiratori::statusLineHints()
{
    auto *panInfo = m_session.control<QLabel>("panInfo");
    auto *cmdSalva = m_session.control<QWidget>("cmdSalva");
    QTest::mouseMove(cmdSalva, cmdSalva->rect().center());
    QCOMPARE(panInfo->text(), QStringLiteral("Salva la scheda in archivio."));

    // The strip of panel between the photo and the fields is background.
    QWidget *panel = m_session.control<QWidget>("panPrincipale");
    const QPoint gap(331, 300);
    // These two checks make sure the point is bare panel and lies within the screen. If the layout
    // changes and a control comes to cover it, the test fails here and not with a puzzling hint
    // below.
    QCOMPARE(panel->childAt(gap), nullptr);
    QVERIFY(m_session.screen()->rect().contains(panel->mapTo(m_session.screen(), gap)));
    QTest::mouseMove(panel, gap);
    QCOMPARE(panInfo->text(), QString());

    auto *btnCancFoto = m_session.control<QWidget>("btnCancFoto");
    QTest::mouseMove(btnCancFoto, btnCancFoto->rect().center());
    QCOMPARE(panInfo->text(), QStringLiteral("Cancella la foto."));
    QWidget *photo = m_session.photo();
    QTest::mouseMove(photo, photo->rect().center());
    QCOMPARE(panInfo->text(), QString());
}

// The screen appears under a mouse standing over its background: the enter, and a move at the
// very point the mouse stands, are no move of the operator's; the opening text stays until the
// mouse really moves.
void TestTiratori::openingTextWaitsForARealMove()
{
    const QString opening = QStringLiteral("Pronto per archiviare una nuova scheda...");
    auto *panInfo = m_session.control<QLabel>("panInfo");
    QWidget *panel = m_session.control<QWidget>("panPrincipale");
    const QPoint gap(331, 300);
    QCOMPARE(panInfo->text(), opening);
    // The screen is closed before the cursor is placed, so that it then reopens beneath a mouse
    // that is already standing there.
    m_session.click("cmdEsci");
    const QPoint global = panel->mapToGlobal(gap);
    QCursor::setPos(global);
    QVERIFY(m_session.openFromStartMenu());
    // The screen must reopen in the same spot, or the cursor would no longer be over the chosen
    // point of the panel.
    QCOMPARE(panel->mapToGlobal(gap), global);
    QCOMPARE(panel->childAt(gap), nullptr);

    // The two events are built by hand and sent directly, because they must carry exactly the
    // position where the cursor already stands. sendEvent delivers them at once, so the text can
    // be compared straight afterwards.
    QEnterEvent enter(gap, gap, global);
    QApplication::sendEvent(panel, &enter);
    QMouseEvent still(QEvent::MouseMove, QPointF(gap), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &still);
    QCOMPARE(panInfo->text(), opening);

    // Twelve pixels down is still background, but it is a real change of position, so now the
    // opening text goes.
    QTest::mouseMove(panel, gap + QPoint(0, 12));
    QCOMPARE(panInfo->text(), QString());
}

// The card chosen in the search is the one shown here, its photo with it.
void TestTiratori::searchShowsTheChosenCardHere()
{
    QVERIFY(
        m_session.appendCards({{{"Tiratore", "Uno"}, {"Tessera", "T-1"}}, {{"Tiratore", "Due"}, {"Tessera", "T-2"}}}));
    QVERIFY(m_session.writePhoto(2, Qt::blue));
    bool isSearch = false;
    int lines = -1;
    // The callback works the search window while the click on cmdTrova is still being handled; the
    // results are compared after that click returns. The starting values, false and -1, remain if
    // the callback was not run.
    whenModalOpens([&](QWidget *window) {
        isSearch = qobject_cast<TfrmTrovaTiratori *>(window) != nullptr;
        if (!isSearch) return;
        // The lower-case t-2 must find the stored T-2 and leave out T-1, so the first line of the
        // list is record 2.
        window->findChild<QLineEdit *>(QStringLiteral("txtTessera"))->setText(QStringLiteral("t-2"));
        click(window, QStringLiteral("btnCerca"));
        auto *lstRecords = window->findChild<QListView *>(QStringLiteral("lstRecords"));
        lines = lstRecords->model()->rowCount();
        const QModelIndex first = lstRecords->model()->index(0, 0);
        // The double-click is sent to the viewport because visualRect gives viewport coordinates,
        // and that is the widget in which the list view receives the mouse.
        QTest::mouseDClick(lstRecords->viewport(), Qt::LeftButton, {}, lstRecords->visualRect(first).center());
        QCoreApplication::processEvents(); // the double-click is handled once the click is over
    });
    m_session.click("cmdTrova");
    QVERIFY(isSearch);
    QCOMPARE(lines, 1);
    QCOMPARE(m_session.position(), QStringLiteral("2"));
    QCOMPARE(m_session.text("txtTiratore"), QStringLiteral("Due"));
    QVERIFY(!m_session.photo()->showsPlaceholder());
}

// Each row pairs a button with the date field that its list must look at.
void TestTiratori::expiryListShowsTheChosenCard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expiredField");
    QTest::newRow("membership cards") << "cmdScadute"
                                      << "FineTes";
    QTest::newRow("medical certificates") << "cmdScadCert"
                                          << "Studio";
}

// Today is 17/03/2026: only the second card has expired; a double-click on its line shows it here.
void TestTiratori::expiryListShowsTheChosenCard()
{
    QFETCH(QString, button);
    QFETCH(QString, expiredField);
    // The second card names expiredField twice, and the test relies on the later value,
    // 01/03/2026, being the one stored. Its other date stays valid, so a button that looked at the
    // wrong field would list nothing.
    QVERIFY(m_session.appendCards(
        {{{"Tiratore", "Uno"}, {"Studio", "31/12/2026"}, {"FineTes", "31/12/2026"}},
         {{"Tiratore", "Due"}, {"Studio", "31/12/2026"}, {"FineTes", "31/12/2026"}, {expiredField, "01/03/2026"}},
         {{"Tiratore", "Tre"}, {"Studio", "31/12/2026"}, {"FineTes", "31/12/2026"}}}));
    QVERIFY(m_session.writePhoto(2, Qt::blue));
    QString list;
    int lines = -1;
    whenModalOpens([&](QWidget *window) {
        // Records the window's name, or an empty one if there is no window, so that a wrong list
        // shows up in the comparison below. Without a list view the callback stops, and lines
        // stays at -1.
        list = window ? window->objectName() : QString();
        auto *lstRecords = window ? window->findChild<QListView *>(QStringLiteral("lstRecords")) : nullptr;
        if (!lstRecords) return;
        lines = lstRecords->model()->rowCount();
        const QModelIndex first = lstRecords->model()->index(0, 0);
        QTest::mouseDClick(lstRecords->viewport(), Qt::LeftButton, {}, lstRecords->visualRect(first).center());
        QCoreApplication::processEvents(); // the double-click is handled once the click is over
    });
    m_session.click(button);
    QCOMPARE(list, button == QLatin1String("cmdScadute") ? QStringLiteral("TfrmTessereScadute")
                                                         : QStringLiteral("TfrmCertScaduti"));
    QCOMPARE(lines, 1);
    QCOMPARE(m_session.position(), QStringLiteral("2"));
    QCOMPARE(m_session.text("txtTiratore"), QStringLiteral("Due"));
    QVERIFY(!m_session.photo()->showsPlaceholder());
}

void TestTiratori::certificateMarkAndPhotoCaption()
{
    // The red cross stands just before the label of the medical certificate.
    auto *icoStudio = m_session.control<QLabel>(QStringLiteral("icoStudio"));
    auto *titStudio = m_session.control<QLabel>(QStringLiteral("titStudio"));
    // Both labels must have been found before they are used below.
    QVERIFY(icoStudio && titStudio);
    QVERIFY(!icoStudio->pixmap().isNull());
    QCOMPARE(titStudio->text(), QStringLiteral("Scadenza certificato medico:"));
    QVERIFY(icoStudio->geometry().right() < titStudio->x());
    // The two vertical spans overlap when the cross ends no higher than the label begins and
    // begins no lower than the label ends. This puts them on the same row without requiring equal
    // heights or exact alignment.
    QVERIFY(icoStudio->geometry().bottom() >= titStudio->y() && icoStudio->y() <= titStudio->geometry().bottom());
    QCOMPARE(m_session.control<PictureButton>(QStringLiteral("btnCaricaFoto"))->caption(), QStringLiteral("Carica"));
}

QTEST_MAIN(TestTiratori)
#include "tst_tiratori.moc"
