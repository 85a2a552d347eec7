/*
 * Checks the pictures built into the program at three levels: the resource files themselves, the
 * screens that show them, and the button widget that draws them. The file tests list the resource
 * folder and load the entries directly, while the screen test builds the program through its
 * fixture and looks up what each button or label ended up with. The button tests create the widget
 * alone and judge its colours by grabbing its pixels. Qt Test runs the private slots, and the
 * factory at the end hands the whole class over as a plain QObject.
 */
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include "kit/Look.h"
#include "kit/PictureButton.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

using velmora::PictureButton;

namespace {
QStringList pictureFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/pictures"), QDir::Files);
    while (it.hasNext())
        files.append(QFileInfo(it.next()).fileName());
    // The iterator promises no order, so sorting makes the first failing file the same on each
    // run.
    files.sort();
    return files;
}

// The largest difference between the colour channels of any pixel: 0 for pure greys.
int largestColourfulness(const QImage &image)
{
    int most = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = QColor::fromRgba(rgb.pixel(x, y));
            // Nearly transparent pixels are skipped because at low alpha the rounding of the
            // channels can fake a tint. An image with nothing but such pixels gives 0.
            if (c.alpha() < 32) continue;
            // For a pixel of 200, 120, 90 the differences are 80, 30 and 110, so it counts as 110.
            most =
                qMax(most, qMax(qAbs(c.red() - c.green()), qMax(qAbs(c.green() - c.blue()), qAbs(c.red() - c.blue()))));
        }
    return most;
}
} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsReadableAndListed()
    {
        const QStringList files = pictureFiles();
        // Without this floor an empty resource folder would pass, since the loop below would have
        // nothing to check.
        QVERIFY(files.size() > 40);
        QFile readme(QStringLiteral(VELMORA_PICTURES_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString list = QString::fromUtf8(readme.readAll());
        for (const QString &file : files) {
            if (file.endsWith(QLatin1String(".svg")))
                QVERIFY2(QSvgRenderer(QStringLiteral(":/pictures/") + file).isValid(), qPrintable(file));
            else
                QVERIFY2(!QImage(QStringLiteral(":/pictures/") + file).isNull(), qPrintable(file));
            // The backticks belong to the search, so a name that is only the tail of a longer
            // listed name does not count as listed.
            QVERIFY2(list.contains(QLatin1Char('`') + file + QLatin1Char('`')), qPrintable(file + " not in README"));
        }
    }

    void picturesHaveTheirDesignSizes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("shooter placeholder") << "placeholder_tiratore.svg" << QSize(307, 394);
        QTest::newRow("weapon placeholder") << "placeholder_arma.svg" << QSize(567, 378);
        QTest::newRow("login logo") << "logo_password.svg" << QSize(328, 160);
        QTest::newRow("change logo") << "logo_cambia_password.svg" << QSize(353, 148);
        QTest::newRow("corner icon") << "info.svg" << QSize(30, 30);
        QTest::newRow("small button") << "email.svg" << QSize(22, 22);
    }
    void picturesHaveTheirDesignSizes()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QCOMPARE(QSvgRenderer(QStringLiteral(":/pictures/") + file).defaultSize(), size);
    }

    // A picture named wrongly in a screen's table would leave an empty place, without an error.
    void everyPictureOfTheMainScreensIsDrawn()
    {
        velmora::test::ProgramFixture program;
        const QStringList screens = {"TfrmPassword", "TfrmCambiaPassword", "TfrmAvvio",   "TfrmTiratori",
                                     "TfrmArmi",     "TfrmMenuRegistro",   "TfrmRegistro"};
        for (const QString &name : screens) {
            QWidget *screen = velmora::test::ProgramFixture::screen(name);
            QVERIFY2(screen, qPrintable(name));
            // The search goes through nested children too, so buttons inside panels are covered.
            for (const PictureButton *button : screen->findChildren<PictureButton *>())
                QVERIFY2(
                    QFile::exists(velmora::look::picturePath(button->picture())),
                    qPrintable(name + QLatin1Char(' ') + button->objectName() + QLatin1Char(' ') + button->picture()));
            for (const QLabel *label : screen->findChildren<QLabel *>()) {
                const QString control = label->objectName();
                // Only labels named with these prefixes must hold a picture; the others are passed
                // over.
                if (control.startsWith(QLatin1String("img")) || control.startsWith(QLatin1String("ico")))
                    QVERIFY2(!label->pixmap().isNull(), qPrintable(name + QLatin1Char(' ') + control));
            }
        }
    }

    void clickablePictureBehavesLikeAButton()
    {
        QWidget window;
        auto *button = new PictureButton(QStringLiteral("cmdSalva"), QStringLiteral("salva.svg"), &window);
        button->setGeometry(0, 0, 40, 40);
        window.show();
        // The spy has to exist before the click, as it records only signals sent after it is
        // connected.
        QSignalSpy clicked(button, &PictureButton::clicked);
        QCOMPARE(button->objectName(), QStringLiteral("cmdSalva"));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(largestColourfulness(button->grab().toImage()) > 60);

        button->setEnabled(false);
        QTest::mouseClick(button, Qt::LeftButton);
        // The spy keeps its earlier entry, so a count still at 1 means the disabled button sent
        // nothing.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        // The limit is 12 rather than 0, which leaves room for slight tints in a picture drawn
        // grey; the enabled one had to exceed 60.
        QVERIFY(largestColourfulness(button->grab().toImage()) < 12);
    }

    void captionTakesRoomBesideThePicture()
    {
        PictureButton plain(QStringLiteral("cmdStampa"), QStringLiteral("stampa.svg"));
        PictureButton below(QStringLiteral("btnZoom"), QStringLiteral("foto_zoom.svg"));
        below.setCaption(QStringLiteral("Zoom"));
        PictureButton right(QStringLiteral("btnZoom2"), QStringLiteral("foto_zoom.svg"));
        right.setCaption(QStringLiteral("Zoom"), PictureButton::CaptionPlace::Right);
        // The bare size comes from the same picture file as the two captioned buttons, so any
        // growth is due to the caption alone.
        const QSize picture = PictureButton(QStringLiteral("x"), QStringLiteral("foto_zoom.svg")).sizeHint();
        QVERIFY(below.sizeHint().height() > picture.height());
        QVERIFY(right.sizeHint().width() > picture.width());
        QCOMPARE(plain.caption(), QString());
        QCOMPARE(right.caption(), QStringLiteral("Zoom"));
    }

    void unknownPictureDrawsNothingAndStillClicks()
    {
        // This relies on no resource being called manca.svg.
        PictureButton button(QStringLiteral("imgX"), QStringLiteral("manca.svg"));
        button.resize(20, 20);
        QSignalSpy clicked(&button, &PictureButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(velmora::look::pixmap(QStringLiteral("manca.svg"), QSize(20, 20)).isNull());
    }
};

// The caller owns the returned test object.
std::unique_ptr<QObject> makePicturesTest()
{
    return std::make_unique<PicturesTest>();
}

#include "tst_pictures.moc"
