#include "ShooterScreen.h"

#include "support/MessageTexts.h"

#include "kit/Dialogs.h"

#include <QImageWriter>

using namespace velmora;
using namespace velmora::test;

// When a save writes a card's photo file: only for a new card or a picture the operator changed,
// so that a photo the program cannot show is never replaced by the placeholder.
namespace {
const QString kPhotoNotSaved =
    QStringLiteral("Attenzione: la scheda è stata salvata in archivio, ma non è stato possibile salvare la foto.");
const QSize kPlaceholderSize(307, 394);

QString fixture(const QString &name)
{
    return QStringLiteral(VELMORA_TEST_DATA "/photos/") + name;
}

// A photo as another program would have written it: a pattern at the best quality, whose
// bytes a second JPEG encoding would not reproduce.
bool writeOriginal(const QString &path)
{
    QImage image(120, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 2, y, (x * y) % 256));
    QImageWriter writer(path, "jpg");
    writer.setQuality(100);
    return writer.write(image);
}
} // namespace

class TestCardPhoto : public QObject
{
    Q_OBJECT

private:
    ShooterScreen m_session{QDateTime(QDate(2026, 3, 17), QTime(10, 30))};

    // Card 1 stored with a photo file, shown on the screen.
    bool showStoredCard(const QString &photoSource)
    {
        if (!m_session.appendCards({{{"Tiratore", "Rossi Mario"},
                                     {"Sesso", "M"},
                                     {"Studio", "31/12/2026"},
                                     {"Tessera", "T-1"},
                                     {"Quota", "35,00"},
                                     {"InizioTes", "01/01/2026"},
                                     {"FineTes", "31/12/2026"}}}))
            return false;
        QDir(m_session.folder()).mkpath(QStringLiteral("Anagrafica"));
        const bool photo = photoSource.isEmpty() ? writeOriginal(m_session.photoPath(1))
                                                 : QFile::copy(photoSource, m_session.photoPath(1));
        if (!photo) return false;
        m_session.click(QStringLiteral("cmdPrimo"));
        return m_session.position() == QStringLiteral("1");
    }

    void correctAndSave(const QString &message)
    {
        m_session.edit(QStringLiteral("txtNote"))->setText(QStringLiteral("Corretta"));
        m_session.click(QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, message));
        QCOMPARE(m_session.storedTexts(1).value(shooterLayout().indexOf(u"Note")), QStringLiteral("Corretta"));
    }

private slots:
    void init()
    {
        QVERIFY(m_session.start());
        Messages::takeShown();
    }

    void cleanup() { m_session.stop(); }

    void undecodablePhotoSurvivesASave_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("not a picture") << fixture(QStringLiteral("non_immagine.jpg"));
        QTest::newRow("beyond the reader's size limit") << fixture(QStringLiteral("troppo_grande.png"));
    }

    void undecodablePhotoSurvivesASave()
    {
        QFETCH(QString, file);
        QVERIFY(showStoredCard(file));
        QVERIFY(m_session.photo()->showsPlaceholder());
        correctAndSave(kUpdated);
        QCOMPARE(fileBytes(m_session.photoPath(1)), fileBytes(file));
    }

    // What the operator did to the photo of a stored card, and what the save leaves in its file.
    void storedPhotoIsWrittenOnlyWhenChanged_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QSize>("written"); // invalid: the original file untouched
        QTest::newRow("nothing") << QString() << QString() << QSize();
        QTest::newRow("a picture loaded") << "btnCaricaFoto"
                                          << "nuova.png" << QSize(90, 60);
        QTest::newRow("a load that failed")
            << "btnCaricaFoto" << fixture(QStringLiteral("non_immagine.jpg")) << QSize();
        QTest::newRow("a load cancelled") << "btnCaricaFoto" << QString() << QSize();
        QTest::newRow("the photo deleted") << "btnCancFoto" << QString() << kPlaceholderSize;
        // The failed load changes nothing: the delete still holds.
        QTest::newRow("deleted, then a load that failed")
            << "btnCancFoto,btnCaricaFoto" << fixture(QStringLiteral("non_immagine.jpg")) << kPlaceholderSize;
    }

    void storedPhotoIsWrittenOnlyWhenChanged()
    {
        QFETCH(QString, tool);
        QFETCH(QString, chosen);
        QFETCH(QSize, written);
        QVERIFY(showStoredCard(QString()));
        QVERIFY(!m_session.photo()->showsPlaceholder());
        const QByteArray original = fileBytes(m_session.photoPath(1));

        if (chosen == QStringLiteral("nuova.png")) {
            chosen = QDir(m_session.folder()).filePath(chosen);
            QImage picture(written, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(chosen));
        }
        for (const QString &name : tool.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (name == QStringLiteral("btnCaricaFoto")) Dialogs::queueFileName(chosen);
            m_session.click(name);
        }
        correctAndSave(kUpdated);

        if (!written.isValid()) {
            QCOMPARE(fileBytes(m_session.photoPath(1)), original);
        } else {
            QCOMPARE(QImage(m_session.photoPath(1)).size(), written);
            // Saved once, the picture is the file's: a second save leaves it alone.
            const QByteArray saved = fileBytes(m_session.photoPath(1));
            QVERIFY(QFile::remove(m_session.photoPath(1)));
            correctAndSave(kUpdated);
            QVERIFY(!QFile::exists(m_session.photoPath(1)));
            QVERIFY(!saved.isEmpty());
        }
    }

    // A photo file that cannot be written (a folder holds its name): the card is in the archive,
    // and the operator is told that its photo is not.
    void unwritablePhotoIsReported_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new card") << false;
        QTest::newRow("stored card with a new picture") << true;
    }

    void unwritablePhotoIsReported()
    {
        QFETCH(bool, stored);
        if (stored) {
            QVERIFY(showStoredCard(QString()));
            QVERIFY(QFile::remove(m_session.photoPath(1)));
            m_session.click(QStringLiteral("btnCancFoto"));
            m_session.edit(QStringLiteral("txtNote"))->setText(QStringLiteral("Corretta"));
        } else {
            m_session.fillRequired();
        }
        QVERIFY(QDir().mkpath(m_session.photoPath(1)));
        m_session.click(QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kPhotoNotSaved));
        QCOMPARE(m_session.position(), QStringLiteral("1"));
        QCOMPARE(m_session.archiveBytes().size(), 3349);
        QCOMPARE(m_session.storedTexts(1).value(shooterLayout().indexOf(u"Tessera")),
                 stored ? QStringLiteral("T-1") : QStringLiteral("T-0042"));
        QVERIFY(m_session.photo()->showsPlaceholder());
    }

    // The placeholder of a new card is still written, so the new position never shows the photo
    // a lost card of an earlier run left under its number.
    void newCardWritesItsPicture()
    {
        QDir(m_session.folder()).mkpath(QStringLiteral("Anagrafica"));
        QVERIFY(writeOriginal(m_session.photoPath(1)));
        m_session.fillRequired();
        m_session.click(QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kInserted));
        QCOMPARE(QImage(m_session.photoPath(1)).size(), kPlaceholderSize);
    }
};

QTEST_MAIN(TestCardPhoto)
#include "tst_cardphoto.moc"
