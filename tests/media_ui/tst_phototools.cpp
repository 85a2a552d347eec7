// The photo tools of both card screens: load, save to disk, delete and zoom, driven on the real
// screens, with the photo files checked on disk.
#include "MediaWindows.h"

#include "support/MessageTexts.h"

#include "kit/CardForm.h"
#include "media/Zoom.h"

#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QScreen>

#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kFixtures = QStringLiteral(VELMORA_TEST_DATA "/media/");
const QColor kRed(0xD1, 0x3B, 0x2E);
const QColor kBlue(0x1F, 0x4E, 0x79);

QByteArray formatOf(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// The box of the pixels of `image` that are not black: what a picture drawn over black covers.
QRect drawnArea(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

// The box of the pixels of `picture` that are not fully transparent (all of a photo; the pistol
// of the weapon placeholder).
QRect opaqueArea(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
    return box;
}

bool near(const QRect &a, const QRect &b)
{
    return qAbs(a.left() - b.left()) <= 3 && qAbs(a.top() - b.top()) <= 3 && qAbs(a.right() - b.right()) <= 3 &&
           qAbs(a.bottom() - b.bottom()) <= 3;
}
} // namespace

class TestPhotoTools : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Messages::takeShown(); }

    void screens_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("shooter") << "shooter";
        QTest::newRow("weapon") << "weapon";
    }

    // A bitmap loaded and the card saved: the photo file is a JPEG of the bitmap, named .jpg.
    void bitmapBecomesAJpegPhotoFile_data() { screens_data(); }
    void bitmapBecomesAJpegPhotoFile()
    {
        QFETCH(QString, which);
        CardDesk desk(which);
        QVERIFY(desk.ready());
        Dialogs::queueFileName(kFixtures + "quarti.bmp");
        desk.click(QStringLiteral("btnCaricaFoto"));
        QVERIFY(alike(desk.photo()->picture(), quarters({64, 48}, kRed, kBlue)));
        QVERIFY(!QFileInfo::exists(desk.photoPath())); // nothing written before the save

        desk.fillRequired();
        QVERIFY(desk.save());
        const QString photoFile = desk.photoPath();
        QCOMPARE(formatOf(photoFile), QByteArray("jpeg"));
        QVERIFY(alike(QImage(photoFile), quarters({64, 48}, kRed, kBlue)));
    }

    // A chosen file that is no picture shows the placeholder and leaves the photo file alone; a
    // FIFO is not waited on (a plain open for reading waits for a writer for ever).
    void aFileThatIsNoPictureShowsThePlaceholder_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("shooter, not a picture") << "shooter" << false;
        QTest::newRow("weapon, not a picture") << "weapon" << false;
        QTest::newRow("shooter, a FIFO") << "shooter" << true;
        QTest::newRow("weapon, a FIFO") << "weapon" << true;
    }

    void aFileThatIsNoPictureShowsThePlaceholder()
    {
        QFETCH(QString, which);
        QFETCH(bool, fifo);
        CardDesk desk(which);
        QVERIFY(desk.ready());
        const QString chosen = fifo ? desk.path(QStringLiteral("condotto.jpg")) : kFixtures + "non_una_foto.jpg";
        if (fifo) QVERIFY(makeFifo(chosen));
        Dialogs::queueFileName(chosen);
        desk.click(QStringLiteral("btnCaricaFoto"));
        QVERIFY(desk.photo()->showsPlaceholder());
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(QFileInfo::exists(chosen));
    }

    // Deleting shows the placeholder only: browsing away and back brings the photo back, and
    // its file is untouched.
    void deleteThenBrowseAwayKeepsThePhoto_data() { screens_data(); }
    void deleteThenBrowseAwayKeepsThePhoto()
    {
        QFETCH(QString, which);
        CardDesk desk(which);
        QVERIFY(desk.ready());
        QVERIFY(desk.append({desk.requiredRecord(), desk.requiredRecord()}));
        QVERIFY(QDir().mkpath(QFileInfo(desk.photoPath()).path()));
        QVERIFY(quarters({80, 60}, kRed, kBlue).save(desk.photoPath(), "JPG"));
        const QByteArray photoBytes = fileBytes(desk.photoPath());

        desk.click(QStringLiteral("cmdPrimo"));
        QVERIFY(alike(desk.photo()->picture(), quarters({80, 60}, kRed, kBlue)));
        desk.click(QStringLiteral("btnCancFoto"));
        QVERIFY(desk.photo()->showsPlaceholder());
        desk.click(QStringLiteral("cmdAvanti"));
        QCOMPARE(desk.label(QStringLiteral("lblPosizione")), QStringLiteral("2"));
        desk.click(QStringLiteral("cmdIndietro"));
        QCOMPARE(desk.label(QStringLiteral("lblPosizione")), QStringLiteral("1"));
        QVERIFY(alike(desk.photo()->picture(), quarters({80, 60}, kRed, kBlue)));
        QCOMPARE(fileBytes(desk.photoPath()), photoBytes);
    }

    // Saving to disk writes a JPEG where the operator says; a file that cannot be written keeps
    // the photo on view, says so and leaves the folder as it was: no FIFO written into (nor waited
    // on), no file cut short by a full disk.
    void saveToDisk_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("target");
        QTest::addColumn<qint64>("room"); // bytes a file may still take; -1: no limit
        QTest::addColumn<bool>("written");
        QTest::newRow("shooter, a new file") << "shooter"
                                             << "copia.jpg" << qint64(-1) << true;
        QTest::newRow("weapon, over an existing file") << "weapon"
                                                       << "esistente.jpg" << qint64(-1) << true;
        QTest::newRow("shooter, no such folder") << "shooter"
                                                 << "manca/copia.jpg" << qint64(-1) << false;
        QTest::newRow("weapon, a folder of that name") << "weapon"
                                                       << "cartella.jpg" << qint64(-1) << false;
        QTest::newRow("shooter, a FIFO of that name") << "shooter"
                                                      << "condotto.jpg" << qint64(-1) << false;
        QTest::newRow("weapon, a full disk, a new file") << "weapon"
                                                         << "copia.jpg" << qint64(200) << false;
        QTest::newRow("shooter, a full disk over an existing file") << "shooter"
                                                                    << "esistente.jpg" << qint64(200) << false;
    }

    void saveToDisk()
    {
        QFETCH(QString, which);
        QFETCH(QString, target);
        QFETCH(qint64, room);
        QFETCH(bool, written);
        CardDesk desk(which);
        QVERIFY(desk.ready());
        QVERIFY(writeFileBytes(desk.path(QStringLiteral("esistente.jpg")), "una foto di prima"));
        QVERIFY(QDir().mkpath(desk.path(QStringLiteral("cartella.jpg"))));
        QVERIFY(makeFifo(desk.path(QStringLiteral("condotto.jpg"))));
        // A reader on the FIFO, so that a program that opens it for writing does not wait for ever
        // but shows what it did: bytes in the pipe.
        const int reader = ::open(QFile::encodeName(desk.path(QStringLiteral("condotto.jpg"))).constData(),
                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        const auto closeReader = qScopeGuard([reader] { ::close(reader); });
        Dialogs::queueFileName(kFixtures + "quarti.bmp");
        desk.click(QStringLiteral("btnCaricaFoto"));
        const QImage loaded = desk.photo()->picture();
        const QMap<QString, QByteArray> before = folderSnapshot(desk.folder());

        Dialogs::queueFileName(desk.path(target));
        {
            std::optional<DiskFullAfter> full;
            if (room >= 0) {
                full.emplace(room);
                if (!full->active()) QSKIP("the file size limit cannot be set here");
            }
            desk.click(QStringLiteral("btnSalvaFoto"));
        }
        QCOMPARE(desk.photo()->picture(), loaded);
        if (written) {
            QVERIFY(Messages::takeShown().isEmpty());
            QCOMPARE(formatOf(desk.path(target)), QByteArray("jpeg"));
            QVERIFY(alike(QImage(desk.path(target)), loaded));
        } else {
            QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kPhotoFileNotSaved));
            QCOMPARE(folderSnapshot(desk.folder()), before);
            char byte;
            QCOMPARE(::read(reader, &byte, 1), ssize_t(0)); // nothing went into the FIFO
        }
        // Cancelling the dialog writes nothing and says nothing.
        Dialogs::queueFileName({});
        desk.click(QStringLiteral("btnSalvaFoto"));
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(desk.photo()->picture(), loaded);
    }

    // "Salva" writes the format the name's extension says; any other name becomes a JPEG with
    // ".jpg" added.
    void saveWritesTheFormatOfTheName_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpg") << "shooter"
                             << "foto.jpg"
                             << "foto.jpg" << QByteArray("jpeg");
        QTest::newRow("JPEG, upper case") << "weapon"
                                          << "FOTO.JPEG"
                                          << "FOTO.JPEG" << QByteArray("jpeg");
        QTest::newRow("bmp") << "shooter"
                             << "foto.bmp"
                             << "foto.bmp" << QByteArray("bmp");
        QTest::newRow("png") << "weapon"
                             << "foto.png"
                             << "foto.png" << QByteArray("png");
        QTest::newRow("Png, mixed case") << "shooter"
                                         << "foto.Png"
                                         << "foto.Png" << QByteArray("png");
        QTest::newRow("another extension") << "weapon"
                                           << "foto.gif"
                                           << "foto.gif.jpg" << QByteArray("jpeg");
        QTest::newRow("no extension") << "shooter"
                                      << "foto"
                                      << "foto.jpg" << QByteArray("jpeg");
        QTest::newRow("a dot in the folder only") << "weapon"
                                                  << "copie.2026/foto"
                                                  << "copie.2026/foto.jpg" << QByteArray("jpeg");
    }

    void saveWritesTheFormatOfTheName()
    {
        QFETCH(QString, which);
        QFETCH(QString, chosen);
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        CardDesk desk(which);
        QVERIFY(desk.ready());
        QVERIFY(QDir().mkpath(desk.path(QStringLiteral("copie.2026"))));
        Dialogs::queueFileName(kFixtures + "quarti.bmp");
        desk.click(QStringLiteral("btnCaricaFoto"));
        const QMap<QString, QByteArray> before = folderSnapshot(desk.folder());

        Dialogs::queueFileName(desk.path(chosen));
        desk.click(QStringLiteral("btnSalvaFoto"));
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(formatOf(desk.path(file)), format);
        QVERIFY(alike(QImage(desk.path(file)), quarters({64, 48}, kRed, kBlue)));
        // That one file and nothing else.
        QMap<QString, QByteArray> after = folderSnapshot(desk.folder());
        QVERIFY(after.remove(desk.path(file)) == 1);
        QCOMPARE(after, before);
    }

    // Zoom on a card without a photo: the placeholder as large as the screen allows, proportions
    // kept and centred; a click closes the window.
    void zoomShowsThePlaceholderScaledToFit_data() { screens_data(); }
    void zoomShowsThePlaceholderScaledToFit()
    {
        QFETCH(QString, which);
        CardDesk desk(which);
        QVERIFY(desk.ready());
        const QImage placeholder = desk.photo()->placeholder();
        struct Seen
        {
            bool opened = false;
            QString caption;
            bool maximised = false;
            QSize panel;
            QImage picture;
            QImage drawn;
            bool closedByClick = false;
        } seen;
        whenModalOpens([&](QWidget *window) {
            auto *zoom = qobject_cast<TfrmZoom *>(window);
            if (!zoom) return;
            seen.opened = true;
            seen.caption = zoom->windowTitle();
            seen.maximised = zoom->windowState() & Qt::WindowMaximized;
            auto *panContainer = zoom->findChild<QWidget *>(QStringLiteral("panContainer"));
            auto *imgFoto = zoom->findChild<PhotoFrame *>(QStringLiteral("imgFoto"));
            if (!panContainer || !imgFoto) return;
            seen.panel = panContainer->size();
            seen.picture = imgFoto->picture();
            // Drawn over black, so that the picture's own area shows.
            QImage drawn(imgFoto->size(), QImage::Format_RGB32);
            drawn.fill(Qt::black);
            imgFoto->render(&drawn, {}, {}, QWidget::DrawChildren);
            seen.drawn = drawn;
            QTest::mouseClick(imgFoto, Qt::LeftButton, {}, imgFoto->rect().center());
            seen.closedByClick = !zoom->isVisible();
        });
        desk.click(QStringLiteral("btnZoomFoto"));

        QVERIFY(seen.opened);
        QCOMPARE(seen.caption, QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
        QVERIFY(seen.maximised);
        const QSize screen = desk.screen()->screen()->size();
        QCOMPARE(seen.panel, QSize(screen.width() - 60, screen.height() - 90));
        QCOMPARE(seen.picture, placeholder);
        // Scaled to fit, proportions kept, centred: the drawn part is where the placeholder's own
        // opaque part lands.
        const QSize fitted = placeholder.size().scaled(seen.panel, Qt::KeepAspectRatio);
        const double scale = double(fitted.width()) / placeholder.width();
        const QPoint offset((seen.panel.width() - fitted.width()) / 2, (seen.panel.height() - fitted.height()) / 2);
        const QRect opaque = opaqueArea(placeholder);
        const QRect expected(offset + QPoint(qRound(opaque.left() * scale), qRound(opaque.top() * scale)),
                             QSize(qRound(opaque.width() * scale), qRound(opaque.height() * scale)));
        const QRect area = drawnArea(seen.drawn);
        QVERIFY2(near(area, expected), qPrintable(QStringLiteral("drawn at %1,%2 %3x%4, expected %5,%6 %7x%8")
                                                      .arg(area.x())
                                                      .arg(area.y())
                                                      .arg(area.width())
                                                      .arg(area.height())
                                                      .arg(expected.x())
                                                      .arg(expected.y())
                                                      .arg(expected.width())
                                                      .arg(expected.height())));
        QVERIFY(fitted.width() == seen.panel.width() || fitted.height() == seen.panel.height());
        QVERIFY(seen.closedByClick);
        QVERIFY(desk.screen()->findChildren<TfrmZoom *>().isEmpty());
    }

    // The zoom shows the picture on view, loaded but not yet saved.
    void zoomShowsThePhotoOnView()
    {
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        Dialogs::queueFileName(kFixtures + "quarti.bmp");
        desk.click(QStringLiteral("btnCaricaFoto"));
        QImage zoomed;
        whenModalOpens([&](QWidget *window) {
            if (auto *imgFoto = window ? window->findChild<PhotoFrame *>(QStringLiteral("imgFoto")) : nullptr)
                zoomed = imgFoto->picture();
            if (auto *panel = window ? window->findChild<QWidget *>(QStringLiteral("panContainer")) : nullptr)
                QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(1, 1));
        });
        desk.click(QStringLiteral("btnZoomFoto"));
        QCOMPARE(zoomed, desk.photo()->picture());
        QVERIFY(desk.screen()->findChildren<TfrmZoom *>().isEmpty());
    }
};

QTEST_MAIN(TestPhotoTools)
#include "tst_phototools.moc"
