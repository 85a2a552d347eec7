// Card photos live next to the archives, named after the card's position; every failure falls
// back to the placeholder without a word.
#include "records/PhotoFiles.h"
#include "records/ProgramFolder.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::makeFifo;
using velmora::test::writeFileBytes;

namespace {
const PhotoKind &kindNamed(const QString &name)
{
    return name == QLatin1String("weapon") ? kWeaponPhotos : kShooterPhotos;
}

QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

class TestPhotoFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QImage m_placeholder = picture(30, 40, Qt::cyan);

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        setProgramFolder(m_dir.path());
    }

    void paths_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("file");
        QTest::newRow("shooter 3") << "shooter"
                                   << "3"
                                   << "Anagrafica/Scheda_Tiratore_3.jpg";
        QTest::newRow("shooter 30") << "shooter"
                                    << "30"
                                    << "Anagrafica/Scheda_Tiratore_30.jpg";
        QTest::newRow("weapon 12") << "weapon"
                                   << "12"
                                   << "Schedario/Arma_12.jpg";
        QTest::newRow("trimmed position") << "weapon"
                                          << " 7\t"
                                          << "Schedario/Arma_7.jpg";
    }

    void paths()
    {
        QFETCH(QString, kind);
        QFETCH(QString, position);
        QFETCH(QString, file);
        QCOMPARE(PhotoPath(kindNamed(kind), position), m_dir.filePath(file));
    }

    void positionsThreeAndThirtyHaveDistinctPhotos()
    {
        QVERIFY(SavePhoto(kShooterPhotos, QStringLiteral("3"), picture(20, 10, Qt::red)));
        QVERIFY(SavePhoto(kShooterPhotos, QStringLiteral("30"), picture(10, 20, Qt::blue)));
        QCOMPARE(LoadPhoto(kShooterPhotos, QStringLiteral("3"), m_placeholder).size(), QSize(20, 10));
        QCOMPARE(LoadPhoto(kShooterPhotos, QStringLiteral("30"), m_placeholder).size(), QSize(10, 20));
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Anagrafica"))).entryList(QDir::Files).size(), 2);
    }

    void missingPhotoGivesPlaceholderAndCreatesFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("folder");
        QTest::newRow("shooter") << "shooter"
                                 << "Anagrafica";
        QTest::newRow("weapon") << "weapon"
                                << "Schedario";
    }

    void missingPhotoGivesPlaceholderAndCreatesFolder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, folder);
        const QString path = m_dir.filePath(folder);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(LoadPhoto(kindNamed(kind), QStringLiteral("5"), m_placeholder), m_placeholder);
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
    }

    void savedPhotoLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("shooter portrait") << "shooter" << QSize(307, 394);
        QTest::newRow("weapon landscape") << "weapon" << QSize(567, 378);
        QTest::newRow("large") << "weapon" << QSize(1600, 1200);
    }

    void savedPhotoLoadsAtItsSize()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        const PhotoKind &k = kindNamed(kind);
        QVERIFY(SavePhoto(k, QStringLiteral("1"), picture(size.width(), size.height(), Qt::darkGreen)));
        QVERIFY(fileBytes(PhotoPath(k, QStringLiteral("1"))).startsWith("\xFF\xD8\xFF")); // JPEG
        const QImage loaded = LoadPhoto(k, QStringLiteral("1"), m_placeholder);
        QCOMPARE(loaded.size(), size);
        QVERIFY(qAbs(qGreen(loaded.pixel(size.width() / 2, size.height() / 2)) - 128) < 12);
    }

    void saveReplacesTheFile()
    {
        QVERIFY(SavePhoto(kWeaponPhotos, QStringLiteral("2"), picture(50, 50, Qt::black)));
        QVERIFY(SavePhoto(kWeaponPhotos, QStringLiteral("2"), picture(80, 60, Qt::white)));
        QCOMPARE(LoadPhoto(kWeaponPhotos, QStringLiteral("2"), m_placeholder).size(), QSize(80, 60));
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Schedario"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("Arma_2.jpg")});
    }

    // JPEG has no transparency: a transparent placeholder comes back on white, not on black.
    void transparentPartsBecomeWhite()
    {
        QImage pistol(40, 20, QImage::Format_ARGB32);
        pistol.fill(Qt::transparent);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                pistol.setPixel(x, y, qRgb(0, 0, 0));
        QVERIFY(SavePhoto(kWeaponPhotos, QStringLiteral("4"), pistol));
        const QImage loaded = LoadPhoto(kWeaponPhotos, QStringLiteral("4"), m_placeholder);
        QCOMPARE(loaded.size(), pistol.size());
        QVERIFY(qGray(loaded.pixel(35, 15)) > 240);
        QVERIFY(qGray(loaded.pixel(2, 2)) < 20);
    }

    void unreadableFilesGivePlaceholder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("Questo non e' un'immagine.\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut JPEG header") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    }

    void unreadableFilesGivePlaceholder()
    {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Anagrafica"))));
        const QString path = PhotoPath(kShooterPhotos, QStringLiteral("8"));
        QVERIFY(writeFileBytes(path, content));
        QCOMPARE(LoadPhoto(kShooterPhotos, QStringLiteral("8"), m_placeholder), m_placeholder);
        QCOMPARE(fileBytes(path), content);
    }

    void notAFileGivesPlaceholder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fifo");
        // Opening a FIFO for reading waits for a writer: the card's display froze on it.
        QTest::newRow("shooter, fifo") << "shooter" << true;
        QTest::newRow("weapon, fifo") << "weapon" << true;
        QTest::newRow("shooter, folder") << "shooter" << false;
    }

    void notAFileGivesPlaceholder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fifo);
        const PhotoKind &k = kindNamed(kind);
        QVERIFY(QDir().mkpath(m_dir.filePath(QString::fromLatin1(k.folder))));
        const QString path = PhotoPath(k, QStringLiteral("6"));
        QVERIFY(fifo ? makeFifo(path) : QDir().mkpath(path));
        QCOMPARE(LoadPhoto(k, QStringLiteral("6"), m_placeholder), m_placeholder);
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }

    void folderThatCannotBeMadeFails()
    {
        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("Schedario")), "file"));
        QCOMPARE(LoadPhoto(kWeaponPhotos, QStringLiteral("1"), m_placeholder), m_placeholder);
        QVERIFY(!SavePhoto(kWeaponPhotos, QStringLiteral("1"), picture(10, 10, Qt::red)));
        QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("Schedario"))), QByteArray("file"));
    }

    void nullPictureIsNotSaved()
    {
        QVERIFY(!SavePhoto(kShooterPhotos, QStringLiteral("1"), QImage()));
        QVERIFY(!QFileInfo::exists(PhotoPath(kShooterPhotos, QStringLiteral("1"))));
    }
};

QTEST_GUILESS_MAIN(TestPhotoFiles)
#include "tst_photofiles.moc"
