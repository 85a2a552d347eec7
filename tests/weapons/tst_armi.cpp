/*
 * Tests the weapon card window in the running program, from its controls down to the bytes of the
 * archive. Before each test or data row, init() starts a program on a fresh folder, logs in and
 * opens the window through its tile; cleanup() ends it. The tests fill fields or append records to
 * the archive file, press the window's buttons, and then compare the messages shown, the position
 * label and the stored bytes. Messages pile up until takeShown() collects them, so a test takes
 * them right after the action it checks.
 */
#include "support/MessageTexts.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "kit/PictureButton.h"
#include "records/RecordLayout.h"
#include "weapons/Armi.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kArchive = QStringLiteral("Schedario_Armi.pro");
// The archive is a bare run of records with no header, so its size is the number of cards times
// this.
constexpr int kRecordSize = 3385;
// Offset of the mark's length byte within a record. It follows the price, which starts at 1860
// with a length byte and room for 15 characters: 1860 + 1 + 15 = 1876. In the second card it lies
// at 3385 + 1876 = 5261.
constexpr int kSegnala = 1876;

// A card that passes every save check.
const QList<QPair<QString, QString>> kComplete = {
    {"txtMunizioni", "Pistola"},
    {"txtArma", "Beretta 92 FS"},
    {"txtCalibro", "9x21"},
    {"txtProprietario", "Rossi Mario"},
};
} // namespace

class TestArmi : public QObject
{
    Q_OBJECT

private:
    // Empty between tests; while it is set, the program runs and the seams are in test mode.
    std::unique_ptr<ProgramFixture> m_program;
    // Not owned: the window belongs to the running program, so the pointer is good only from
    // init() to cleanup().
    QWidget *m_screen = nullptr;

    // Null when the window has no such edit. The tests use the result unchecked, so a control
    // renamed in the window must be renamed here too.
    QLineEdit *field(const QString &name) const { return control<QLineEdit>(m_screen, name); }
    QCheckBox *chkSegnala() const { return control<QCheckBox>(m_screen, QStringLiteral("chkSegnala")); }
    // Empty while the card on view is a new one not yet in the archive, otherwise its position
    // counted from 1.
    QString position() const { return control<QLabel>(m_screen, QStringLiteral("lblPosizione"))->text(); }
    void fill(const QList<QPair<QString, QString>> &values)
    {
        for (const auto &[name, text] : values)
            field(name)->setText(text);
    }
    // A failed click() marks the test as failed but does not stop it, so the checks after a save
    // still run.
    void save() { click(m_screen, QStringLiteral("cmdSalva")); }

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
        QVERIFY(ProgramFixture::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
        m_screen = ProgramFixture::screen(QStringLiteral("TfrmArmi"));
        QVERIFY(!ProgramFixture::startMenu()->isVisible());
        // Throws away whatever was shown during login and opening, so that the first takeShown()
        // of a test holds only what its own actions caused.
        Messages::takeShown();
    }

    // The old fixture has to go before init() makes the next one. Assigning over it would build
    // the new program first and then run the old destructor, which stops the program and takes the
    // seams and the clock out of test mode under the new fixture.
    void cleanup() { m_program.reset(); }

    void opensOnAnEmptyNewCard()
    {
        QCOMPARE(m_screen->windowTitle(), QStringLiteral(" Velmora - Schedario Armi"));
        QVERIFY(m_screen->windowState() & Qt::WindowMaximized);
        QCOMPARE(field("txtPrezzo")->text(), QStringLiteral("0,00"));
        // The mask leaves out the vertical part of the alignment, which would make the comparison
        // fail.
        QCOMPARE(field("txtPrezzo")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(focusName(m_screen), QStringLiteral("txtMunizioni"));
        const QList<QPair<QString, int>> capacities = {
            {"txtMunizioni", 250},  {"txtArma", 50},      {"txtAccessori", 250},   {"txtCalibro", 50},
            {"txtAnno", 50},        {"txtMatricola", 50}, {"txtPeso", 50},         {"txtComponenti", 250},
            {"txtDimensioni", 250}, {"txtLuogo", 250},    {"txtProprietario", 50}, {"txtCodFisc", 16},
            {"txtRecapito", 30},    {"txtNote", 250},     {"txtPrezzo", 15},
        };
        // The price is left out of the emptiness check because a new card shows 0,00 there, as
        // checked above.
        for (const auto &[name, capacity] : capacities) {
            QCOMPARE(field(name)->maxLength(), capacity);
            if (name != QLatin1String("txtPrezzo")) QVERIFY2(field(name)->text().isEmpty(), qPrintable(name));
        }
    }

    // Each row fills one field more than the row before, so the message must name the first field
    // still missing and the focus must land on it. The last row gives an owner made of spaces,
    // which has to count as missing.
    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString start = kSaveNeeds;
        QTest::newRow("nothing") << QStringList{} << start + "il tipo di arma."
                                 << "txtMunizioni";
        QTest::newRow("type only") << QStringList{"txtMunizioni"} << start + "la marca e il modello dell'arma."
                                   << "txtArma";
        QTest::newRow("no calibre") << QStringList{"txtMunizioni", "txtArma"} << start + "il calibro dell'arma."
                                    << "txtCalibro";
        QTest::newRow("no owner") << QStringList{"txtMunizioni", "txtArma", "txtCalibro"}
                                  << start + "il proprietario dell'arma."
                                  << "txtProprietario";
        QTest::newRow("blank owner") << QStringList{"txtMunizioni", "txtArma", "txtCalibro", "txtProprietario=   "}
                                     << start + "il proprietario dell'arma."
                                     << "txtProprietario";
    }

    void saveChecks()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        for (const QString &entry : filled) {
            // An entry is a field name, or name=text to set a given text. "txtProprietario=   "
            // splits into the name and three spaces, while "txtArma" alone gets "x".
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            field(name)->setText(entry.contains(QLatin1Char('=')) ? entry.section(QLatin1Char('='), 1) : "x");
        }
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, message));
        QCOMPARE(focusName(m_screen), focus);
        // A refused save must leave no trace: the card still has no position and the archive holds
        // no bytes.
        QVERIFY(position().isEmpty());
        QCOMPARE(m_program->bytes(kArchive).size(), 0);
    }

    void clearedValueIsSavedAsZero()
    {
        fill(kComplete);
        field("txtPrezzo")->setFocus();
        field("txtPrezzo")->clear();
        save();
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(field("txtPrezzo")->text(), QStringLiteral("0,00"));
        QCOMPARE(position(), QStringLiteral("1"));
        const QByteArray record = m_program->bytes(kArchive);
        QCOMPARE(record.size(), kRecordSize);
        // A text is stored as a length byte followed by its characters, here 4 and then 0,00. The
        // literal is split because a hex escape takes in all hex digits that follow, so the first
        // 0 of the price would become part of it.
        QCOMPARE(record.mid(1860, 5), QByteArray("\x04"
                                                 "0,00",
                                                 5));
    }

    void forSaleMarkBytes()
    {
        fill(kComplete);
        chkSegnala()->setChecked(true);
        save();
        click(m_screen, QStringLiteral("cmdNuovo"));
        // A new card must not inherit the tick of the one just saved; otherwise the second record
        // would be marked for sale too.
        QVERIFY(!chkSegnala()->isChecked());
        fill(kComplete);
        save();
        const QByteArray file = m_program->bytes(kArchive);
        QCOMPARE(file.size(), 2 * kRecordSize);
        // Length 2, then S and ì as the single byte EC: the archive holds one byte for each
        // character, not UTF-8. The second card holds length 2 and No.
        QCOMPARE(file.mid(kSegnala, 3), QByteArray("\x02\x53\xEC"));
        QCOMPARE(file.mid(kRecordSize + kSegnala, 3), QByteArray("\x02\x4E\x6F"));
    }

    // A mark written by another tool ("X") shows unticked whatever the card before showed, and a
    // save keeps it unless the operator clicks the box.
    void otherMarkShowsUntickedAndIsKept_data()
    {
        // With no click the foreign X must survive, stored as length 1 and X. One click stores Sì.
        // Two clicks leave the box unticked as it was at first, yet store No: once the operator
        // has used the box, its state replaces the old mark.
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("after a card for sale, untouched") << QStringLiteral("Sì") << 0 << QByteArray("\x01X");
        QTest::newRow("after a card not for sale, untouched") << QStringLiteral("No") << 0 << QByteArray("\x01X");
        QTest::newRow("ticked by the operator") << QStringLiteral("No") << 1 << QByteArray("\x02S\xEC");
        QTest::newRow("ticked and cleared again") << QStringLiteral("Sì") << 2 << QByteArray("\x02No");
    }
    void otherMarkShowsUntickedAndIsKept()
    {
        QFETCH(QString, first);
        QFETCH(int, clicks);
        QFETCH(QByteArray, stored);
        // The first card is there to put the box in a known state before the second comes on view.
        // It lacks most fields, which does no harm as it is never saved; the second has all that
        // the save checks ask for.
        QVERIFY(m_program->append(kArchive, weaponLayout(),
                                  {{{"Arma", "Prima"}, {"Segnala", first}},
                                   {{"Munizioni", "Pistola"},
                                    {"Arma", "Seconda"},
                                    {"Calibro", "9x21"},
                                    {"Proprietario", "Rossi"},
                                    {"Prezzo", "100,00"},
                                    {"Segnala", "X"}}}));
        click(m_screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(chkSegnala()->isChecked(), first == QStringLiteral("Sì"));
        click(m_screen, QStringLiteral("cmdAvanti"));
        QCOMPARE(position(), QStringLiteral("2"));
        QVERIFY(!chkSegnala()->isChecked());
        // Changes another field, so that the save rewrites the card even in the rows without
        // clicks.
        field("txtNote")->setText(QStringLiteral("Revisionata"));
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(chkSegnala(), Qt::LeftButton);
        save();
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Information,
                      QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")));
        // Compares just the length byte and the characters it covers, not the rest of the field.
        QCOMPARE(m_program->bytes(kArchive).mid(kRecordSize + kSegnala, stored.size()), stored);
    }

    // A value stored by another tool in a form the field would not produce, too long for the
    // keys even, is shown and saved back as it is unless the operator edits it.
    void storedValueIsSavedAsStored()
    {
        QVERIFY(m_program->append(kArchive, weaponLayout(),
                                  {{{"Munizioni", "Pistola"},
                                    {"Arma", "Beretta"},
                                    {"Calibro", "9x21"},
                                    {"Proprietario", "Rossi"},
                                    {"Prezzo", "1234567890123"}}}));
        click(m_screen, QStringLiteral("cmdPrimo"));
        QLineEdit *txtPrezzo = field("txtPrezzo");
        QCOMPARE(txtPrezzo->text(), QStringLiteral("1234567890123"));
        txtPrezzo->setFocus();
        // Tab takes the focus out of the price without an edit, and passing through the field must
        // not reformat the text.
        QTest::keyClick(txtPrezzo, Qt::Key_Tab);
        QCOMPARE(txtPrezzo->text(), QStringLiteral("1234567890123"));
        field("txtNote")->setText(QStringLiteral("Revisionata"));
        save();
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Information,
                      QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")));
        // The length byte 0D is 13, for the 13 digits, which makes the 14 bytes compared.
        QCOMPARE(m_program->bytes(kArchive).mid(1860, 14), QByteArray("\x0D") + "1234567890123");
    }

    void newCardWithoutPhotoSavesThePlaceholder()
    {
        // With one card already stored the new one becomes the second, so the photo's name,
        // Arma_2.jpg, is seen to follow the position of the card.
        QVERIFY(m_program->append(kArchive, weaponLayout(), {{{"Arma", "Gia' presente"}}}));
        fill(kComplete);
        save();
        QCOMPARE(position(), QStringLiteral("2"));
        const QImage saved(m_program->path(QStringLiteral("Schedario/Arma_2.jpg")));
        // QImage is null when the file is absent or can't be decoded, so this covers both.
        QVERIFY(!saved.isNull());
        auto *frame = control<PhotoFrame>(m_screen, QStringLiteral("imgFoto"));
        QVERIFY(frame->showsPlaceholder());
        // Only the sizes are compared: JPEG is lossy, so the pixels read back need not equal those
        // of the placeholder.
        QCOMPARE(saved.size(), frame->placeholder().size());
        QCOMPARE(frame->placeholder().size(), QSize(567, 378));
    }

    void wordedButtons_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("attachments") << "cmdFile"
                                     << "Allega file";
        QTest::newRow("load photo") << "btnCaricaFoto"
                                    << "Carica foto";
    }

    void wordedButtons()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        // The fetched variable named control hides the function template, hence the qualified
        // call.
        auto *button = test::control<PictureButton>(m_screen, control);
        QCOMPARE(button->caption(), caption);
        // The whole caption fits beside or below its picture.
        QVERIFY(button->width() >= button->sizeHint().width());
    }

    void forSaleMarkHasItsTag()
    {
        auto *tag = control<QLabel>(m_screen, QStringLiteral("icoVendita"));
        QVERIFY(tag);
        // geometry() is relative to a widget's parent, so this comparison means something only
        // while the tag and panVendita are children of the same widget. The tag must lie wholly
        // inside the panel.
        QVERIFY(tag->parentWidget()
                    ->findChild<QWidget *>(QStringLiteral("panVendita"))
                    ->geometry()
                    .contains(tag->geometry()));
        QVERIFY(!tag->pixmap().isNull());
    }

    void hints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        const QList<QPair<const char *, const char *>> hints = {
            {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
            {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
            {"cmdSalva", "Salva la scheda in archivio."},
            {"cmdTrova", "Trova una scheda in archivio."},
            {"cmdFile", "Allega file alla scheda."},
            {"cmdStampa", "Stampa la scheda."},
            {"cmdPrimo", "Visualizza la prima scheda in archivio."},
            {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
            {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
            {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
            {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
            {"cmdSegnalati", "Visualizza il riepilogo delle armi in vendita."},
            {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
            {"cmdEsci", "Esci da questa schermata di lavoro."},
            {"btnCaricaFoto", "Carica una foto esistente."},
            {"btnSalvaFoto", "Salva la foto su disco."},
            {"btnCancFoto", "Cancella la foto."},
            {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
            {"chkSegnala", "Spunta questa casella per annotare che l'arma è in vendita."},
            {"impCacciatore", "Importa i dati dall'archivio anagrafico dei cacciatori."},
            {"btnCodFisc", "Controlla il codice fiscale."},
        };
        // The hints contain accented letters and are decoded as UTF-8; control names are plain
        // ASCII. The name also serves as the row's name, so a failure tells which control it was.
        for (const auto &[control, hint] : hints)
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(hint);
    }

    void hints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QCOMPARE(hintOver(m_screen, control), hint);
        // Moving on to the photo, which has no hint, must clear the line; a hint left over from
        // the control before would show here.
        QVERIFY(hintOver(m_screen, QStringLiteral("imgFoto")).isEmpty());
    }

    void everyWindowIsWired()
    {
        // Checks that these buttons are enabled, without pressing them.
        for (const char *ready : {"cmdTrova", "cmdSegnalati", "impCacciatore", "btnCaricaFoto", "btnSalvaFoto",
                                  "cmdGuida", "btnCodFisc", "cmdEsporta", "cmdFile", "btnZoomFoto", "cmdStampa"})
            QVERIFY2(control(m_screen, QString::fromLatin1(ready))->isEnabled(), ready);
    }

    void exitShowsTheStartMenuAndReturnGivesANewCard()
    {
        // The stored card has a name and a tick, so anything left over from it would show in the
        // new card after the return.
        QVERIFY(m_program->append(kArchive, weaponLayout(), {{{"Arma", "Benelli"}, {"Segnala", "Sì"}}}));
        click(m_screen, QStringLiteral("cmdPrimo"));
        QCOMPARE(position(), QStringLiteral("1"));
        click(m_screen, QStringLiteral("cmdEsci"));
        QVERIFY(ProgramFixture::startMenu()->isVisible());
        QVERIFY(!m_screen->isVisible());

        // m_screen is not fetched again: leaving hides the window, and the tile brings the same
        // one back, reset to an empty card.
        QVERIFY(ProgramFixture::openTile(QStringLiteral("02"), QStringLiteral("TfrmArmi")));
        QVERIFY(position().isEmpty());
        QVERIFY(field("txtArma")->text().isEmpty());
        QVERIFY(!chkSegnala()->isChecked());
        QCOMPARE(focusName(m_screen), QStringLiteral("txtMunizioni"));
    }
};

// Real widgets, focus and mouse events are needed, so this runs with a full QApplication.
QTEST_MAIN(TestArmi)
#include "tst_armi.moc"
