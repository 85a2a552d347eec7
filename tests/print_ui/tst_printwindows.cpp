// The card prints opened from the real card screens, printed to PDF through the dialog seam.

#include "print/CardPrintLayouts.h"
#include "support/CardScreens.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/CardScreen.h"
#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"
#include "records/RecordLayout.h"

#include <QLineEdit>
#include <QPushButton>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// Drives the print windows of the shooter, weapon and register cards as a user would, and judges
// the result by reading back the PDF that was printed. A test opens a card screen, queues the
// print dialog's answer, then lets runWindow click the print button and press a button in the
// modal window that appears. The answer has to be queued first, because the window asks for it
// while runWindow is still running. These values travel through the data rows as int, and targetOf
// turns them into object names. The program fixture is rebuilt for each row, so no row sees
// another's archives or PDFs.
enum Screen { Shooter, ShooterPreview, Weapon, Register };

// Object names of the card screen, the button clicked on it and the window that button must open.
// The pointers refer to string literals, so a Target can be copied and returned without owning
// anything.
struct Target
{
    const char *screen;
    const char *button;
    const char *window;
};

Target targetOf(int screen)
{
    // Both shooter cases use the same screen and differ only in button and window. Register is
    // reached through default, so a new Screen value without its own case would silently be tested
    // as the register.
    switch (screen) {
    case Shooter:
        return {"TfrmTiratori", "cmdStampa", "TfrmStampaTiratori"};
    case ShooterPreview:
        return {"TfrmTiratori", "cmdAnteprima", "TfrmAnteprimaTiratori"};
    case Weapon:
        return {"TfrmArmi", "cmdStampa", "TfrmStampaArma"};
    default:
        return {"TfrmRegistro", "cmdStampa", "TfrmStampaRegistro"};
    }
}

// Compared character by character with the message shown, so the order \n\r\n\r is part of the
// expectation.
const QString kPreviewFailure = QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è "
                                               "andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni "
                                               "della foto.");
// Expected from the shooter, weapon and register print windows; the preview window has its own
// wording above.
const QString kPrintWindowFailure = QStringLiteral(
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");

// Types the card's texts into the screen, each field into the edit the screen shows it in; false
// when the screen has no edit for one of them.
bool fill(QWidget *screen, const Values &values)
{
    // The binding leads from a field name to its index in the layout, and from that index to the
    // name of the control showing it. The screen passed in has to be a CardScreen.
    const CardBinding &binding = qobject_cast<CardScreen *>(screen)->binding();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int index = binding.layout().indexOf(it.key());
        // A field name the layout does not know gives a negative index and so a null edit, which
        // ends in the same warning as a field without a control.
        auto *edit = index >= 0 ? test::control<QLineEdit>(screen, binding.control(index)) : nullptr;
        if (!edit) {
            qWarning("no edit for %s", qPrintable(it.key()));
            return false;
        }
        // The text is only put on the screen and never saved, so a print that shows it must have
        // read the screen.
        edit->setText(it.value());
    }
    return true;
}
} // namespace

// QtTest runs init and cleanup around each data row, not just around each test, so every row
// starts logged in with a new fixture.
class TestPrintWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsWhatTheScreenShows_data();
    void printsWhatTheScreenShows();
    void unsavedEditIsPrinted_data();
    void unsavedEditIsPrinted();
    void photoComesFromTheScreen_data();
    void photoComesFromTheScreen();
    void nothingPrintedWhenCancelled_data();
    void nothingPrintedWhenCancelled();
    void failingPrinterWarns_data();
    void failingPrinterWarns();
    void fullDiskWarns_data();
    void fullDiskWarns();

private:
    // The card screen of `screen`, open and active.
    QWidget *open(int screen);
    // Clicks the screen's print button and, in the window it opens, `action`; true when the
    // window opened and was closed afterwards.
    bool runWindow(int screen, const QString &action);

    // Made in init and released in cleanup. The PDFs and the prepared archives are placed through
    // it, so its paths are good only within one row.
    std::unique_ptr<ProgramFixture> m_area;
};

void TestPrintWindows::init()
{
    // The weapon sheet's expected "Stampa eseguita" line repeats this date and time. Changing one
    // means changing the other.
    m_area = std::make_unique<ProgramFixture>(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)));
    QVERIFY(ProgramFixture::logIn());
    // Drops whatever the login showed, so that a later takeShown holds only the messages of the
    // test itself.
    Messages::takeShown();
}

void TestPrintWindows::cleanup()
{
    m_area.reset();
}

QWidget *TestPrintWindows::open(int screen)
{
    // The register is opened for a year and not from a tile. The same 2026 names the archive file
    // in unsavedEditIsPrinted and the expected sheet.
    if (screen == Register) return test::openRegister(QStringLiteral("2026"));
    const QString tile = screen == Weapon ? QStringLiteral("02") : QStringLiteral("01");
    const QString name = QLatin1String(targetOf(screen).screen);
    // A tile that does not open gives null, which the tests check before they go on.
    return ProgramFixture::openTile(tile, name) ? ProgramFixture::screen(name) : nullptr;
}

bool TestPrintWindows::runWindow(int screen, const QString &action)
{
    const Target target = targetOf(screen);
    bool opened = false;
    bool closed = false;
    // The click below stays inside the modal window's event loop until that window closes, so its
    // answer has to be scheduled beforehand. The timer fires in that loop, and the locals captured
    // by reference are still alive then.
    QTimer::singleShot(0, this, [&] {
        QWidget *window = QApplication::activeModalWidget();
        // With no modal window, or another one, opened stays false and runWindow reports failure.
        if (!window || window->objectName() != QLatin1String(target.window)) return;
        opened = true;
        auto *button = window->findChild<QPushButton *>(action);
        if (button) QTest::mouseClick(button, Qt::LeftButton);
        // Read before the fallback close, so a window that its own button left open counts as not
        // closed. The close that follows only ends the modal loop, which would otherwise keep the
        // test hanging.
        closed = !window->isVisible();
        if (window->isVisible()) window->close();
    });
    test::click(ProgramFixture::screen(QLatin1String(target.screen)), QLatin1String(target.button));
    return opened && closed;
}

void TestPrintWindows::printsWhatTheScreenShows_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("shooter card") << int(Shooter);
    QTest::newRow("shooter preview") << int(ShooterPreview);
    QTest::newRow("weapon sheet") << int(Weapon);
    QTest::newRow("register sheet") << int(Register);
}

void TestPrintWindows::printsWhatTheScreenShows()
{
    QFETCH(int, screen);
    QWidget *card = open(screen);
    QVERIFY(card);
    const Values values = screen == Weapon ? weaponSample() : screen == Register ? registerSample() : shooterSample();
    QVERIFY(fill(card, values));

    const QString pdf = m_area->path(QStringLiteral("stampa.pdf"));
    // The preview window's button is also called btnStampa but leads to a preview, so its answer
    // is queued separately from the print dialog's.
    if (screen == ShooterPreview)
        Dialogs::queuePreview(pdf);
    else
        Dialogs::queuePdfPrinter(pdf);
    QVERIFY(runWindow(screen, QStringLiteral("btnStampa")));
    QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    // Exactly one preview for the preview row and none for the others, so a print window that went
    // through the preview would fail here.
    QCOMPARE(Dialogs::takePreviewCount(), screen == ShooterPreview ? 1 : 0);

    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    // The expected placement is computed from the same values that were typed in.
    const QList<Placed> layout =
        screen == Weapon
            ? weaponCardLayout(values, QStringLiteral("Stampa eseguita in data 15/12/2026 alle ore 09:05:07"))
        : screen == Register ? registerSheetLayout(values, QStringLiteral("2026")) // the year the register is open on
                             : shooterCardLayout(values);
    const QString wrong = misplaced(words, layout);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(!pageText(words).contains(QStringLiteral("FINE"))); // the long value is cut
}

// The print takes the text the screen shows, trimmed; a character Windows-1252 lacks prints as
// typed, not in the best-fit form a save would store.
void TestPrintWindows::unsavedEditIsPrinted_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // The blanks at both ends let the row show that the print trims the text.
    const QString edit = QStringLiteral("  Modificato Adesso  ");
    const QString beyond = QStringLiteral("Łukasz Nowak");
    QTest::newRow("shooter card") << int(Shooter) << QStringLiteral("Tiratore") << edit;
    QTest::newRow("weapon sheet") << int(Weapon) << QStringLiteral("Arma") << edit;
    QTest::newRow("register sheet") << int(Register) << QStringLiteral("Tiratore") << edit;
    QTest::newRow("shooter card, beyond Windows-1252") << int(Shooter) << QStringLiteral("Tiratore") << beyond;
    QTest::newRow("register sheet, beyond Windows-1252") << int(Register) << QStringLiteral("Tiratore") << beyond;
}

void TestPrintWindows::unsavedEditIsPrinted()
{
    QFETCH(int, screen);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    // The archive has to be the one the screen opens; for the register that is the file of the
    // year open() asks for.
    const QString file = screen == Shooter  ? kShooterArchive
                         : screen == Weapon ? kWeaponArchive
                                            : QStringLiteral("2026.vis");
    const RecordLayout &layout = screen == Shooter  ? shooterLayout()
                                 : screen == Weapon ? weaponLayout()
                                                    : accessLayout();
    // Appended before the screen opens, so that cmdPrimo has a record to load.
    QVERIFY(m_area->append(file, layout, {{{field, QStringLiteral("Salvato Primo")}}}));
    QWidget *card = open(screen);
    QVERIFY(card);
    test::click(card, QStringLiteral("cmdPrimo"));
    auto *edit = test::control<QLineEdit>(card, QStringLiteral("txt") + field);
    // Makes sure the stored name really was on the screen before it is typed over. Without this,
    // its absence from the paper would prove nothing.
    QCOMPARE(edit->text(), QStringLiteral("Salvato Primo"));
    edit->setText(typed);

    const QString pdf = m_area->path(QStringLiteral("modifica.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    QVERIFY(runWindow(screen, QStringLiteral("btnStampa")));
    QList<PdfWord> words;
    VELMORA_READ_PDF(words, readPdfWords(pdf));
    QVERIFY2(!phraseBox(words, typed.trimmed()).isNull(), qPrintable(pageText(words)));
    // The stored name must be gone, which shows that the print did not go back to the archive.
    QVERIFY(!pageText(words).contains(QStringLiteral("Salvato")));
}

void TestPrintWindows::photoComesFromTheScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("withPhoto");
    // The box is in millimetres inside a 10 mm page margin, which the test adds when it looks up
    // pixels. The shooter box has its centre at (95, 81), which is (105, 91) on the paper.
    QTest::addColumn<QRectF>("photoBox");
    QTest::newRow("shooter photo") << int(Shooter) << true << QRectF(1, 11, 188, 140);
    QTest::newRow("shooter placeholder") << int(Shooter) << false << QRectF(1, 11, 188, 140);
    QTest::newRow("weapon photo") << int(Weapon) << true << QRectF(1, 14, 188, 112);
    QTest::newRow("weapon placeholder") << int(Weapon) << false << QRectF(1, 14, 188, 112);
}

void TestPrintWindows::photoComesFromTheScreen()
{
    QFETCH(int, screen);
    QFETCH(bool, withPhoto);
    QFETCH(QRectF, photoBox);
    QWidget *card = open(screen);
    QVERIFY(card);
    auto *imgFoto = test::control<PhotoFrame>(card, QStringLiteral("imgFoto"));
    QVERIFY(imgFoto);
    // At 4:1 the photo is wider in shape than either box, so the width limits it. In the 188 x 140
    // shooter box it becomes 188 x 47, with its top at 81 - 23.5 = 57.5.
    QImage photo(400, 100, QImage::Format_RGB32);
    photo.fill(QColor(0xE0, 0x10, 0x10));
    if (withPhoto) imgFoto->setPicture(photo);
    // Guards the setup: a picture that was not taken over would leave the placeholder in place.
    QCOMPARE(imgFoto->showsPlaceholder(), !withPhoto);

    const QString pdf = m_area->path(QStringLiteral("foto.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    QVERIFY(runWindow(screen, QStringLiteral("btnStampa")));
    const int dpi = 40;
    QImage page;
    VELMORA_READ_PDF(page, readPdfPageImage(pdf, dpi));

    // What the paper shows in the photo box is the screen's picture scaled to fit, centred.
    QSizeF size = (withPhoto ? photo : imgFoto->placeholder()).size();
    size.scale(photoBox.size(), Qt::KeepAspectRatio);
    const QRectF expected(photoBox.center() - QPointF(size.width(), size.height()) / 2, size);
    const QImage shown = (withPhoto ? photo : imgFoto->placeholder()).scaled(8, 8);
    // Compares the centres of an 8 x 8 grid over the picture, away from its blended edges. For x =
    // 0 in the shooter box that is 1 + 0.5 * 188 / 8 = 12.75 mm, and (10 + 12.75) * 40 / 25.4
    // rounds to pixel 36.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const QPointF mm(expected.left() + (x + 0.5) * expected.width() / 8,
                             expected.top() + (y + 0.5) * expected.height() / 8);
            const QColor printed =
                page.pixelColor(qRound((10 + mm.x()) * dpi / 25.4), qRound((10 + mm.y()) * dpi / 25.4));
            const QColor wanted = shown.pixelColor(x, y);
            const int diff = qAbs(printed.red() - wanted.red()) + qAbs(printed.green() - wanted.green()) +
                             qAbs(printed.blue() - wanted.blue());
            // The limit is for the three channel differences added together. Placeholder rows are
            // not compared point by point; the centre check below covers them.
            if (withPhoto) QVERIFY2(diff < 30, qPrintable(printed.name() + QLatin1Char(' ') + wanted.name()));
        }
    const QColor centre = page.pixelColor(qRound((10 + photoBox.center().x()) * dpi / 25.4),
                                          qRound((10 + photoBox.center().y()) * dpi / 25.4));
    // The photo's colour has red 224 and green 16, so it passes both limits. In the placeholder
    // rows the same test must be false, which catches a photo printed where none was set.
    QCOMPARE(centre.red() > 200 && centre.green() < 40, withPhoto);
}

void TestPrintWindows::nothingPrintedWhenCancelled_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("action");
    QTest::newRow("shooter, print dialog cancelled") << int(Shooter) << QStringLiteral("btnStampa");
    QTest::newRow("shooter, Annulla") << int(Shooter) << QStringLiteral("btnAnnulla");
    QTest::newRow("preview, Annulla") << int(ShooterPreview) << QStringLiteral("btnAnnulla");
    QTest::newRow("weapon, print dialog cancelled") << int(Weapon) << QStringLiteral("btnStampa");
    QTest::newRow("register, print dialog cancelled") << int(Register) << QStringLiteral("btnStampa");
    QTest::newRow("register, Annulla") << int(Register) << QStringLiteral("btnAnnulla");
}

void TestPrintWindows::nothingPrintedWhenCancelled()
{
    QFETCH(int, screen);
    QFETCH(QString, action);
    QVERIFY(open(screen));
    // A PDF printer waits in case the window prints anyway; the print dialog's answer is "cancel"
    // when the window asks for it first.
    const QString pdf = m_area->path(QStringLiteral("annullata.pdf"));
    if (action == QLatin1String("btnStampa")) Dialogs::queuePdfPrinter(QString());
    Dialogs::queuePdfPrinter(pdf);
    // runWindow is true only if the action itself closed the window, so cancelling the print
    // dialog has to close the print window too.
    QVERIFY(runWindow(screen, action));
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    QCOMPARE(Dialogs::takePreviewCount(), 0);
}

void TestPrintWindows::failingPrinterWarns_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("warning");
    QTest::newRow("shooter card") << int(Shooter) << kPrintWindowFailure;
    QTest::newRow("shooter preview") << int(ShooterPreview) << kPreviewFailure;
    QTest::newRow("weapon sheet") << int(Weapon) << kPrintWindowFailure;
    QTest::newRow("register sheet") << int(Register) << kPrintWindowFailure;
}

void TestPrintWindows::failingPrinterWarns()
{
    QFETCH(int, screen);
    QFETCH(QString, warning);
    QVERIFY(open(screen));
    // The folder "manca" is never made, so the PDF cannot be created at all.
    const QString pdf = m_area->path(QStringLiteral("manca/stampa.pdf"));
    if (screen == ShooterPreview)
        Dialogs::queuePreview(pdf);
    else
        Dialogs::queuePdfPrinter(pdf);
    QVERIFY(runWindow(screen, QStringLiteral("btnStampa")));
    // The whole list is compared, so a second message would fail the test as surely as a missing
    // one.
    QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, warning));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestPrintWindows::fullDiskWarns_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<qint64>("room"); // bytes the disk still takes
    // Room for the start of the PDF but not for all of it, so writing fails midway; the next row
    // lets no byte through.
    QTest::newRow("shooter card, disk fills up") << int(Shooter) << qint64(4096);
    QTest::newRow("shooter card, disk already full") << int(Shooter) << qint64(0);
    QTest::newRow("weapon sheet, disk fills up") << int(Weapon) << qint64(4096);
    QTest::newRow("register sheet, disk fills up") << int(Register) << qint64(4096);
}

// A PDF the disk could not take whole is a failed print, though Qt's writer reports nothing.
void TestPrintWindows::fullDiskWarns()
{
    QFETCH(int, screen);
    QFETCH(qint64, room);
    QVERIFY(open(screen));
    const QString pdf = m_area->path(QStringLiteral("pieno.pdf"));
    Dialogs::queuePdfPrinter(pdf);
    bool ran = false;
    {
        // The limit lasts as long as this object. The block ends it right after the print, so the
        // checks below run with the disk back to normal, and ran is declared outside to survive
        // it.
        const DiskFullAfter disk(room);
        QVERIFY(disk.active());
        ran = runWindow(screen, QStringLiteral("btnStampa"));
    }
    QVERIFY(ran);
    // The file was created, so the failure came while writing and not on opening as in
    // failingPrinterWarns. The size check then shows that the limit really held.
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY(QFileInfo(pdf).size() <= room);
    QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kPrintWindowFailure));
}

// The tests click real widgets, so they need the QApplication this macro creates.
QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
