// The scrambler and the password store in unins000.dll: the stored value must stay readable by
// every installation, and a change must not disturb anything else in the file.
#include "app/Crypt.h"
#include "app/PasswordStore.h"
#include "records/ProgramFolder.h"
#include "support/Files.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::makeFifo;
using velmora::test::writeFileBytes;

namespace {
QString textOfCodes(int length, int first)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t((first + i * 37) % 256 == 0 ? 1 : (first + i * 37) % 256));
    return text;
}
} // namespace

class TestPasswordStore : public QObject
{
    Q_OBJECT

private slots:
    // Worked out by hand from the published steps with the program's constants: a change of
    // constant or of step would lock every installation out.
    void knownValues_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter") << "A"
                                    << "1D";
        QTest::newRow("initial password") << "VELMORA"
                                          << "0AA7DD3044FFAE";
        QTest::newRow("low byte only") << QStringLiteral("Sì€") << "0F16B6";
    }

    void knownValues()
    {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QCOMPARE(ScramblePassword(plain), scrambled);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("1") << textOfCodes(1, 200);
        QTest::newRow("16") << textOfCodes(16, 128);
        QTest::newRow("255") << textOfCodes(255, 1);
        QTest::newRow("all high codes") << textOfCodes(128, 128);
        QTest::newRow("password") << "SEGRETO 2026!";
    }

    void roundTrip()
    {
        QFETCH(QString, plain);
        const QString hex = ScramblePassword(plain);
        QCOMPARE(hex.size(), 2 * plain.size());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(hex).hasMatch());
        QCOMPARE(UnscramblePassword(hex), std::optional<QString>(plain));
        QCOMPARE(UnscramblePassword(hex.toLower()), std::optional<QString>(plain));
        // An odd last digit is ignored, whatever it is.
        QCOMPARE(UnscramblePassword(hex + QLatin1Char('7')), std::optional<QString>(plain));
        QCOMPARE(UnscramblePassword(hex + QLatin1Char('Z')), std::optional<QString>(plain));
    }

    void codesAboveByteKeepLowBits()
    {
        QCOMPARE(UnscramblePassword(ScramblePassword(QStringLiteral("\u0141"))), std::optional<QString>(u"\u0041"_qs));
    }

    void nonHexPairFails_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::newRow("letter G") << "0AG7";
        QTest::newRow("blank") << "0A 7";
        QTest::newRow("prefix") << "0x1D";
        QTest::newRow("sign") << "+1";
        QTest::newRow("accented") << QStringLiteral("É1D");
        QTest::newRow("full-width digit") << QStringLiteral("\uFF111D");
    }

    void nonHexPairFails()
    {
        QFETCH(QString, hex);
        QCOMPARE(UnscramblePassword(hex), std::nullopt);
    }

    void missingValueReadsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("other section") << QByteArray("[Altro]\r\nValore=1D\r\n") << true;
        QTest::newRow("no key") << QByteArray("[Accesso]\r\nUtente=1D\r\n") << true;
        QTest::newRow("key before any section") << QByteArray("Valore=1D\r\n[Accesso]\r\n") << true;
        QTest::newRow("key after the section") << QByteArray("[Accesso]\r\n[Altro]\r\nValore=1D\r\n") << true;
    }

    void missingValueReadsEmpty()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("unins000.dll"));
        if (exists) QVERIFY(writeFileBytes(ini, content));
        const PasswordStore store(ini);
        QCOMPARE(store.readValue(), std::optional<QString>(QString()));
        QCOMPARE(store.check(QStringLiteral("A")), PasswordCheck::NoPassword);
    }

    void readsTheValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::newRow("windows lines") << QByteArray("[Accesso]\r\nValore=0AA7DD3044FFAE\r\n") << true;
        QTest::newRow("unix lines") << QByteArray("[Accesso]\nValore=0AA7DD3044FFAE\n") << true;
        QTest::newRow("no final line break") << QByteArray("[Accesso]\r\nValore=0AA7DD3044FFAE") << true;
        QTest::newRow("other case and blanks") << QByteArray("[ accesso ]\r\n  valore = 0AA7DD3044FFAE \r\n") << true;
        QTest::newRow("among others") << QByteArray("; note\r\n[Altro]\r\nValore=1D\r\n\r\n[Accesso]\r\n"
                                                    "Utente=x\r\nValore=0AA7DD3044FFAE\r\n[Fine]\r\nValore=1D\r\n")
                                      << true;
        QTest::newRow("lower-case digits") << QByteArray("[Accesso]\r\nValore=0aa7dd3044ffae\r\n") << true;
        QTest::newRow("odd last digit") << QByteArray("[Accesso]\r\nValore=0AA7DD3044FFAE5\r\n") << true;
        QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=0AA7DD3044FFXY\r\n") << false;
        QTest::newRow("blank inside") << QByteArray("[Accesso]\r\nValore=0AA7 DD3044FFAE\r\n") << false;
    }

    void readsTheValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("unins000.dll"));
        QVERIFY(writeFileBytes(ini, content));
        const PasswordStore store(ini);
        const auto answer = [&](bool accepted) {
            if (!readable) return PasswordCheck::Damaged;
            return accepted ? PasswordCheck::Accepted : PasswordCheck::Wrong;
        };
        QCOMPARE(store.check(QStringLiteral("VELMORA")), answer(true));
        QCOMPARE(store.check(QStringLiteral("velmora")), answer(true));
        QCOMPARE(store.check(QStringLiteral("VELMOR")), answer(false));
        QCOMPARE(fileBytes(ini), content); // reading never rewrites
    }

    void matches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "SEGRETO" << true;
        QTest::newRow("lower case") << "segreto" << true;
        QTest::newRow("mixed case") << "SeGrEtO" << true;
        QTest::newRow("blanks around") << "  segreto \t" << true;
        QTest::newRow("blank inside") << "SEG RETO" << false;
        QTest::newRow("one more letter") << "SEGRETOO" << false;
        QTest::newRow("one less letter") << "SEGRET" << false;
        QTest::newRow("other letter") << "SEGRETA" << false;
        // Kept as a blank byte, U+0120 is part of the text once the trim is done.
        QTest::newRow("U+0120 after the password") << "SEGRETO\u0120" << false;
        QTest::newRow("U+010D after the password") << "SEGRETO\u010D" << false;
        QTest::newRow("nothing") << "" << false;
    }

    // An empty store, or one whose value is blank, accepts nothing, however little is typed.
    void emptyStoreAcceptsNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("typed");
        QTest::newRow("no file, U+0100") << QByteArray() << "\u0100";
        QTest::newRow("no file, blanks") << QByteArray() << "   ";
        QTest::newRow("no file, nothing") << QByteArray() << "";
        QTest::newRow("blank value, U+0120")
            << ("[Accesso]\r\nValore=" + ScramblePassword(QStringLiteral(" ")).toLatin1() + "\r\n") << "\u0120";
    }

    void emptyStoreAcceptsNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("unins000.dll"));
        if (!contents.isEmpty()) QVERIFY(writeFileBytes(ini, contents));
        QCOMPARE(PasswordStore(ini).check(typed), PasswordCheck::NoPassword);
    }

    void matches()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const PasswordStore store(dir.filePath(QStringLiteral("unins000.dll")));
        QVERIFY(store.change(QStringLiteral("segreto")));
        QCOMPARE(store.check(typed), accepted ? PasswordCheck::Accepted : PasswordCheck::Wrong);
    }

    // Only a-z change case: an accented letter typed in small letters does not match its capital.
    void accentedLettersKeepTheirCase()
    {
        QTemporaryDir dir;
        const PasswordStore store(dir.filePath(QStringLiteral("unins000.dll")));
        QVERIFY(store.change(QStringLiteral("  città ")));
        QCOMPARE(UnscramblePassword(*store.readValue()), std::optional<QString>(u"CITTà"_qs));
        QCOMPARE(store.check(QStringLiteral("città")), PasswordCheck::Accepted);
        QCOMPARE(store.check(QStringLiteral("CITTÀ")), PasswordCheck::Wrong);
    }

    void changeKeepsTheRest_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // "@" stands for the new scrambled value
        QTest::newRow("no file") << QByteArray() << QByteArray("[Accesso]\r\nValore=@\r\n");
        QTest::newRow("value replaced in place")
            << QByteArray("; note\r\n[Altro]\r\nValore=1D\r\n\r\n[Accesso]\r\nUtente=x\r\nValore=0AA7\r\nAltro=2\r\n"
                          "\r\n[Fine]\r\nValore=1D\r\n")
            << QByteArray("; note\r\n[Altro]\r\nValore=1D\r\n\r\n[Accesso]\r\nUtente=x\r\nValore=@\r\nAltro=2\r\n"
                          "\r\n[Fine]\r\nValore=1D\r\n");
        QTest::newRow("section added") << QByteArray("[Altro]\r\nChiave=1\r\n")
                                       << QByteArray("[Altro]\r\nChiave=1\r\n[Accesso]\r\nValore=@\r\n");
        QTest::newRow("key added to its section")
            << QByteArray("[Accesso]\r\nUtente=x\r\n\r\n[Altro]\r\nChiave=1\r\n")
            << QByteArray("[Accesso]\r\nUtente=x\r\nValore=@\r\n\r\n[Altro]\r\nChiave=1\r\n");
        QTest::newRow("unix lines stay") << QByteArray("[Altro]\nK=\xE8\n[Accesso]\nValore=00\n")
                                         << QByteArray("[Altro]\nK=\xE8\n[Accesso]\nValore=@\n");
        // Mixed line ends: reading and writing split the file alike, so the change is the value read;
        // the lines take the first line end of the file.
        QTest::newRow("LF before CR LF") << QByteArray("; nota\n[Accesso]\r\nValore=00\r\n[Altro]\nK=1\n")
                                         << QByteArray("; nota\n[Accesso]\nValore=@\n[Altro]\nK=1\n");
        QTest::newRow("CR LF before LF") << QByteArray("[Altro]\r\nK=1\r\n[Accesso]\nValore=00\n")
                                         << QByteArray("[Altro]\r\nK=1\r\n[Accesso]\r\nValore=@\r\n");
        QTest::newRow("lone CR") << QByteArray("[Accesso]\rValore=00\r") << QByteArray("[Accesso]\rValore=@\r");
    }

    void changeKeepsTheRest()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const QString ini = dir.filePath(QStringLiteral("unins000.dll"));
        if (!before.isEmpty()) QVERIFY(writeFileBytes(ini, before));
        const PasswordStore store = PasswordStore::inProgramFolder();
        QVERIFY(store.change(QStringLiteral(" nuova ")));
        QCOMPARE(fileBytes(ini), QByteArray(after).replace('@', ScramblePassword(QStringLiteral("NUOVA")).toLatin1()));
        QCOMPARE(store.check(QStringLiteral("Nuova")), PasswordCheck::Accepted);
    }

    void unusableStoreFails_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("folder") << false;
        // Opening a FIFO for reading waits for a writer: the login froze on it.
        QTest::newRow("fifo") << true;
    }

    // No regular file where the store should be: nothing can be read or written, nothing waits,
    // and what is there is left alone.
    void unusableStoreFails()
    {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("unins000.dll"));
        QVERIFY(fifo ? makeFifo(ini) : QDir().mkpath(ini));
        const PasswordStore store(ini);
        QCOMPARE(store.readValue(), std::nullopt);
        QCOMPARE(store.check(QStringLiteral("A")), PasswordCheck::NoPassword);
        QVERIFY(!store.change(QStringLiteral("A")));
        QVERIFY(QFileInfo(ini).exists() && !QFileInfo(ini).isFile());
        QCOMPARE(QFileInfo(ini).isDir(), !fifo);
    }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
