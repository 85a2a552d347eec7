// What the shell opener hands on: a web address typed without its scheme gets "https://", while
// file paths, mail links and full addresses go out as their callers built them.
#include "kit/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using velmora::Shell;

class TestShell : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_startFolder;

    QString inDir(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile guide(inDir(QStringLiteral("Guida.pdf")));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        // A bare file name is taken from the working folder, as the shell would.
        m_startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        Shell::setTestMode(true);
    }

    void cleanupTestCase()
    {
        Shell::setTestMode(false);
        QDir::setCurrent(m_startFolder);
    }

    void requests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("request");
        const QString guide = inDir(QStringLiteral("Guida.pdf"));
        const QString quoted = QLatin1Char('"') + guide + QLatin1Char('"');
        QTest::newRow("with scheme") << "https://www.esempio.it"
                                     << "https://www.esempio.it";
        QTest::newRow("with another scheme and a path") << "http://esempio.it/orari?giorno=1"
                                                        << "http://esempio.it/orari?giorno=1";
        QTest::newRow("without scheme") << "www.esempio.it"
                                        << "https://www.esempio.it";
        QTest::newRow("without scheme, upper case") << "WWW.Esempio.IT"
                                                    << "https://WWW.Esempio.IT";
        QTest::newRow("without scheme, a page") << "esempio.it/contatti.html"
                                                << "https://esempio.it/contatti.html";
        QTest::newRow("without scheme, a port") << "www.tiro-esempio.it:8080/"
                                                << "https://www.tiro-esempio.it:8080/";
        QTest::newRow("mail link") << "mailto:info@esempio.it"
                                   << "mailto:info@esempio.it";
        QTest::newRow("mail link in quotes") << "\"mailto:info@esempio.it?subject=Software Velmora\""
                                             << "\"mailto:info@esempio.it?subject=Software Velmora\"";
        QTest::newRow("mail address") << "info@esempio.it"
                                      << "info@esempio.it";
        QTest::newRow("local file in quotes") << quoted << quoted;
        QTest::newRow("local file") << guide << guide;
        QTest::newRow("local file by its bare name") << "Guida.pdf"
                                                     << "Guida.pdf";
        QTest::newRow("Windows file path") << "C:\\Velmora\\Guida.pdf"
                                           << "C:\\Velmora\\Guida.pdf";
        QTest::newRow("Windows share") << "\\\\ufficio\\velmora\\Guida.pdf"
                                       << "\\\\ufficio\\velmora\\Guida.pdf";
        QTest::newRow("file URL") << "file:///opt/velmora/Guida.pdf"
                                  << "file:///opt/velmora/Guida.pdf";
        QTest::newRow("a single word") << "localhost"
                                       << "localhost";
    }

    void requests()
    {
        QFETCH(QString, text);
        QFETCH(QString, request);
        Shell::OpenDocument(text);
        QCOMPARE(Shell::takeRequests(), QStringList{request});
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
