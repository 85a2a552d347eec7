// A control greyed because its window is missing is a promise the program does not keep. Every
// screen is visited as a user reaches it, and none of its named buttons may be disabled.
#include "CheckScreens.h"

#include <QAbstractButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class TestNoGreyed : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_area = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
    }
    void cleanup() { m_area.reset(); }

    void screens_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::newRow("start menu") << ""
                                    << "TfrmAvvio";
        QTest::newRow("shooters") << "01"
                                  << "TfrmTiratori";
        QTest::newRow("weapons") << "02"
                                 << "TfrmArmi";
        QTest::newRow("year menu") << "03"
                                   << "TfrmMenuRegistro";
        QTest::newRow("register") << "03"
                                  << "TfrmRegistro";
        QTest::newRow("access summary") << "04"
                                        << "TfrmMenuRiepilogo";
    }

    void screens()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        QWidget *shown = openScreen(tile, screen);
        QVERIFY(shown);
        QStringList disabled;
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            if (!button->objectName().isEmpty() && !button->isEnabled())
                disabled << screen + QLatin1Char('/') + button->objectName();
        QCOMPARE(disabled, QStringList());
    }

private:
    std::unique_ptr<ProgramFixture> m_area;
};

QTEST_MAIN(TestNoGreyed)
#include "tst_nogreyed.moc"
