// The attachment folder takes a document under its own name and hands out only names that stay
// inside it; a failed copy never leaves a short or missing file behind a name.
#include "support/Files.h"

#include "media/AttachmentFolder.h"
#include "records/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::writeFileBytes;

Q_DECLARE_METATYPE(velmora::AttachmentStep)

class TestAttachmentFolder : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString inProgram(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    QString inFolder(const QString &name) const { return QDir(attachmentFolderPath()).filePath(name); }
    QString outside(const QString &name, const QByteArray &bytes) const
    {
        QDir(m_dir->path()).mkpath(QStringLiteral("scansioni"));
        const QString path = inProgram(QStringLiteral("scansioni/") + name);
        return writeFileBytes(path, bytes) ? path : QString();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramFolder(m_dir->path());
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << "scan.pdf" << true << true;
        QTest::newRow("two dots inside") << "scan..pdf" << true << true;
        QTest::newRow("blanks inside") << "porto d'armi 2026.pdf" << true << true;
        QTest::newRow("accented, in the code page") << QString::fromUtf8("certificato città.jpg") << true << true;
        QTest::newRow("dot") << "." << false << false;
        QTest::newRow("parent") << ".." << false << false;
        QTest::newRow("slash") << "a/b" << false << false;
        QTest::newRow("parent path") << "../Archivio_Tiratori.pro" << false << false;
        QTest::newRow("backslash") << "a\\b" << false << false;
        QTest::newRow("drive") << "C:x" << false << false;
        QTest::newRow("stream") << "scan.pdf:nascosto" << false << false;
        QTest::newRow("control character") << QStringLiteral("scan\x01.pdf") << false << false;
        QTest::newRow("tab") << "scan\t.pdf" << false << false;
        QTest::newRow("empty") << "" << false << false;
        // Names Windows cannot hold: the folder moves between the two systems.
        QTest::newRow("device") << "CON" << false << false;
        QTest::newRow("device, lower case") << "nul" << false << false;
        QTest::newRow("device, extension") << "Aux.pdf" << false << false;
        QTest::newRow("device, two extensions") << "prn.tar.gz" << false << false;
        QTest::newRow("device, blank before the extension") << "com1 .txt" << false << false;
        QTest::newRow("serial port 9") << "COM9.jpg" << false << false;
        QTest::newRow("printer port 1") << "lpt1" << false << false;
        QTest::newRow("printer port 9") << "LPT9.doc" << false << false;
        QTest::newRow("dot at the end") << "scan.pdf." << false << false;
        QTest::newRow("less than") << "a<b.pdf" << false << false;
        QTest::newRow("greater than") << "a>b.pdf" << false << false;
        QTest::newRow("double quote") << "\"scan\".pdf" << false << false;
        QTest::newRow("bar") << "a|b.pdf" << false << false;
        QTest::newRow("question mark") << "scan?.pdf" << false << false;
        QTest::newRow("star") << "scan*.pdf" << false << false;
        // Device names only as the whole name before the extension.
        QTest::newRow("device name inside") << "console.pdf" << true << true;
        QTest::newRow("device name as extension") << "scan.con" << true << true;
        QTest::newRow("port beyond 9") << "COM10.pdf" << true << true;
        QTest::newRow("port without number") << "lpt.pdf" << true << true;
        QTest::newRow("dot at the start") << ".nascosto" << true << true;
        // Safe to open, but a card would store another name.
        QTest::newRow("blank at the end") << "scan.pdf " << true << false;
        QTest::newRow("beyond the code page") << QString::fromUtf8("ştampa.pdf") << true << false;
        QTest::newRow("250 characters") << QString(246, QLatin1Char('a')) + ".pdf" << true << true;
        QTest::newRow("251 characters") << QString(247, QLatin1Char('a')) + ".pdf" << true << false;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QFETCH(bool, storable);
        QCOMPARE(isSafeAttachmentName(name), safe);
        QCOMPARE(isStorableAttachmentName(name), storable);
        QCOMPARE(attachmentPath(name), safe ? inProgram(QStringLiteral("Documenti_Allegati/") + name) : QString());
    }

    void copiesUnderItsOwnName()
    {
        const QByteArray scan = QByteArray(200000, 'x') + "fine"; // more than one chunk
        const QString source = outside(QStringLiteral("scan.pdf"), scan);
        QVERIFY(!QFileInfo::exists(attachmentFolderPath()));
        QCOMPARE(attachmentStep(source), AttachmentStep::Copy);
        QVERIFY(copyIntoAttachments(source));
        QCOMPARE(fileBytes(inFolder(QStringLiteral("scan.pdf"))), scan);
        QCOMPARE(fileBytes(source), scan);

        // The same name again asks first; a yes replaces the folder's file.
        const QString newer = outside(QStringLiteral("scan.pdf"), "nuova");
        QCOMPARE(attachmentStep(newer), AttachmentStep::AskOverwrite);
        QVERIFY(copyIntoAttachments(newer));
        QCOMPARE(fileBytes(inFolder(QStringLiteral("scan.pdf"))), QByteArray("nuova"));
        QCOMPARE(QDir(attachmentFolderPath()).entryList(QDir::Files), QStringList{"scan.pdf"});
    }

    void theFoldersOwnFileIsNotCopied_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("its path") << "Documenti_Allegati/scan.pdf";
        QTest::newRow("through a dot-dot path") << "Documenti_Allegati/../Documenti_Allegati/scan.pdf";
        QTest::newRow("through a link to the folder") << "collegamento/scan.pdf";
    }

    void theFoldersOwnFileIsNotCopied()
    {
        QFETCH(QString, chosen);
        QVERIFY(QDir().mkpath(attachmentFolderPath()));
        QVERIFY(writeFileBytes(inFolder(QStringLiteral("scan.pdf")), "originale"));
        QVERIFY(QFile::link(attachmentFolderPath(), inProgram(QStringLiteral("collegamento"))));
        const QString source = inProgram(chosen);
        QCOMPARE(attachmentStep(source), AttachmentStep::AlreadyInFolder);
        QVERIFY(copyIntoAttachments(source));
        QCOMPARE(fileBytes(inFolder(QStringLiteral("scan.pdf"))), QByteArray("originale"));
    }

    void aNameTheCardCannotKeepIsRefused()
    {
        const QString source = outside(QStringLiteral("scan:1.pdf"), "x");
        QCOMPARE(attachmentStep(source), AttachmentStep::BadName);
        QVERIFY(!copyIntoAttachments(source));
        QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("scan:1.pdf"))));
    }

    void aFailedCopyLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("source missing") << "missing";
        QTest::newRow("source is a folder") << "folder";
        QTest::newRow("source is a device") << "device";
        QTest::newRow("folder cannot be created") << "blocked";
    }

    void aFailedCopyLeavesTheFolderAsItWas()
    {
        QFETCH(QString, failure);
        QString source = inProgram(QStringLiteral("scansioni/scan.pdf"));
        if (failure == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(source));
        else if (failure == QLatin1String("device"))
            source = QStringLiteral("/dev/zero");
        if (failure == QLatin1String("blocked")) {
            source = outside(QStringLiteral("scan.pdf"), "nuova");
            QVERIFY(writeFileBytes(attachmentFolderPath(), "un file al posto della cartella"));
        } else {
            QVERIFY(QDir().mkpath(attachmentFolderPath()));
            QVERIFY(writeFileBytes(inFolder(QFileInfo(source).fileName()), "originale"));
        }
        const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QVERIFY(!copyIntoAttachments(source));
        if (failure != QLatin1String("blocked"))
            QCOMPARE(fileBytes(inFolder(QFileInfo(source).fileName())), QByteArray("originale"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // No half-written copy is left in the folder either.
        if (failure != QLatin1String("blocked"))
            QCOMPARE(QDir(attachmentFolderPath()).entryList(QDir::Files).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAttachmentFolder)
#include "tst_attachmentfolder.moc"
