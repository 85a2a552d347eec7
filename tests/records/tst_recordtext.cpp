// What a field holds on disk after a write, and what a read gives back: the archives are shared
// with earlier installations, so the bytes themselves are checked, not only the round trip.
#include "records/Archive.h"
#include "records/Record.h"
#include "records/Text.h"
#include "records/Win1252.h"
#include "support/Files.h"
#include "support/Records.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::layoutNamed;

namespace {
// Length byte and text of one field, without the bytes after the text.
QByteArray storedField(const Record &record, int field)
{
    const int offset = record.layout().offset(field);
    const int length = static_cast<unsigned char>(record.bytes().at(offset));
    return record.bytes().mid(offset, 1 + length);
}

QByteArray afterText(const Record &record, int field)
{
    const int offset = record.layout().offset(field);
    const int length = static_cast<unsigned char>(record.bytes().at(offset));
    return record.bytes().mid(offset + 1 + length, record.layout().capacity(field) - length);
}

// The values the fixtures in tests/data/records were written from: "<field> n.<record> è €", stored
// cut to the field's capacity. After each text, record 1 holds random non-zero bytes and record 2
// the tail of an earlier, longer value, as an older program's reused buffer leaves them.
QString fixtureValue(const RecordLayout &layout, int field, int record)
{
    return QStringLiteral("%1 n.%2 è €").arg(QLatin1String(layout.field(field).name)).arg(record);
}
} // namespace

class TestRecordText : public QObject
{
    Q_OBJECT

private slots:
    void storedBytes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");

        const QString si = QStringLiteral("Sì");
        QTest::newRow("for sale yes") << "TSchedaArma"
                                      << "Segnala" << si << QByteArray("\x02\x53\xEC") << si;
        QTest::newRow("for sale no") << "TSchedaArma"
                                     << "Segnala"
                                     << "No" << QByteArray("\x02\x4E\x6F") << "No";
        QTest::newRow("paid yes") << "TSchedaAccesso"
                                  << "Pagato" << si << QByteArray("\x02\x53\xEC") << si;
        QTest::newRow("paid no") << "TSchedaAccesso"
                                 << "Pagato"
                                 << "No" << QByteArray("\x02\x4E\x6F") << "No";
        QTest::newRow("euro") << "TSchedaAccesso"
                              << "Pagamento" << QStringLiteral("€ 15") << QByteArray("\x04\x80 15")
                              << QStringLiteral("€ 15");
        QTest::newRow("latin-1 letters") << "TSchedaTiratore"
                                         << "Citta" << QStringLiteral("Forlì-Cesena È")
                                         << QByteArray("\x0E"
                                                       "Forl\xEC-Cesena \xC8")
                                         << QStringLiteral("Forlì-Cesena È");
        QTest::newRow("a breve") << "TSchedaTiratore"
                                 << "LuogoNasc" << QStringLiteral("Br\u0103ila")
                                 << QByteArray("\x06"
                                               "Braila")
                                 << "Braila";
        QTest::newRow("l stroke") << "TSchedaTiratore"
                                  << "LuogoNasc" << QStringLiteral("\u0141ód\u017A")
                                  << QByteArray("\x04"
                                                "L\xF3"
                                                "dz")
                                  << QStringLiteral("Lódz");
        QTest::newRow("s comma") << "TSchedaTiratore"
                                 << "Tiratore" << QStringLiteral("\u0218tefan Ion")
                                 << QByteArray("\x0A"
                                               "Stefan Ion")
                                 << "Stefan Ion";
        QTest::newRow("code page extras kept")
            << "TSchedaArma"
            << "Note" << QStringLiteral("\u0160\u017D\u0152…") << QByteArray("\x04\x8A\x8E\x8C\x85")
            << QStringLiteral("\u0160\u017D\u0152…");
        QTest::newRow("no fit") << "TSchedaTiratore"
                                << "Note" << QStringLiteral("Li \u4E2D")
                                << QByteArray("\x04"
                                              "Li ?")
                                << "Li ?";
        QTest::newRow("outside the BMP") << "TSchedaTiratore"
                                         << "Note" << QStringLiteral("a\U0001F600b")
                                         << QByteArray("\x03"
                                                       "a?b")
                                         << "a?b";
        QTest::newRow("blanks around") << "TSchedaTiratore"
                                       << "Tiratore"
                                       << "  Rossi Mario  "
                                       << QByteArray("\x0B"
                                                     "Rossi Mario")
                                       << "Rossi Mario";
        QTest::newRow("controls around") << "TSchedaTiratore"
                                         << "Tiratore"
                                         << "\t\r\n\x01Rossi\x1F \n"
                                         << QByteArray("\x05"
                                                       "Rossi")
                                         << "Rossi";
        QTest::newRow("blanks inside kept") << "TSchedaTiratore"
                                            << "Tiratore"
                                            << "De  Luca"
                                            << QByteArray("\x08"
                                                          "De  Luca")
                                            << "De  Luca";
        QTest::newRow("only blanks") << "TSchedaTiratore"
                                     << "Note"
                                     << " \t " << QByteArray("\x00", 1) << "";
        QTest::newRow("empty") << "TSchedaTiratore"
                               << "Note"
                               << "" << QByteArray("\x00", 1) << "";
        QTest::newRow("cut to one") << "TSchedaTiratore"
                                    << "Sesso"
                                    << "mf" << QByteArray("\x01m") << "m";
        QTest::newRow("cut to two") << "TSchedaArma"
                                    << "Segnala"
                                    << "Si si" << QByteArray("\x02Si") << "Si";
        // Cutting after the conversion can leave a blank at the end; reading trims it.
        QTest::newRow("cut before a blank") << "TSchedaAccesso"
                                            << "OraEnt"
                                            << "12:3 0"
                                            << QByteArray("\x05"
                                                          "12:3 ")
                                            << "12:3";
        QTest::newRow("cut counts bytes")
            << "TSchedaAccesso"
            << "Colpi01" << QStringLiteral("\u0132\u0132\u0132") << QByteArray("\x04IJIJ") << "IJIJ";
    }

    void storedBytes()
    {
        QFETCH(QString, record);
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        const RecordLayout &layout = layoutNamed(record);
        const int index = layout.indexOf(field);
        QVERIFY(index >= 0);

        Record r(layout, QByteArray(layout.recordSize(), '\xAA'));
        r.setText(index, input);
        QCOMPARE(storedField(r, index), bytes);
        QCOMPARE(afterText(r, index), QByteArray(layout.capacity(index) + 1 - bytes.size(), '\0'));
        QCOMPARE(r.text(index), readBack);
        QCOMPARE(r.text(field), readBack);
        // The neighbours are not touched.
        QCOMPARE(r.bytes().left(layout.offset(index)), QByteArray(layout.offset(index), '\xAA'));
        const int end = layout.offset(index) + layout.capacity(index) + 1;
        QCOMPARE(r.bytes().mid(end), QByteArray(layout.recordSize() - end, '\xAA'));
    }

    void trimming_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("trimmed");
        QTest::newRow("nothing to trim") << QByteArray("Rossi") << QByteArray("Rossi");
        QTest::newRow("blanks and controls") << QByteArray("\x00\t Rossi \r\n\x1F", 11) << QByteArray("Rossi");
        QTest::newRow("inside kept") << QByteArray(" De  Luca ") << QByteArray("De  Luca");
        QTest::newRow("only blanks") << QByteArray(" \t\x01") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // Code 127 and the Windows-1252 bytes above it are not blanks.
        QTest::newRow("delete and no-break space") << QByteArray("\x7F"
                                                                 "a\xA0")
                                                   << QByteArray("\x7F"
                                                                 "a\xA0");
        QTest::newRow("undefined bytes") << QByteArray("\x81 a \x9D") << QByteArray("\x81 a \x9D");
    }

    // Trimming stored bytes and trimming the decoded text give the same result.
    void trimming()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, trimmed);
        QCOMPARE(trimControlBytes(stored).toByteArray(), trimmed);
        QCOMPARE(trimControl(decodeWin1252(stored.constData(), stored.size())),
                 decodeWin1252(trimmed.constData(), trimmed.size()));
    }

    void caseOfAZOnly()
    {
        const QString mixed = QStringLiteral("azAZ àÀ \u0161\u0160 09");
        QCOMPARE(upperAZ(mixed), QStringLiteral("AZAZ àÀ \u0161\u0160 09"));
        QCOMPARE(lowerAZ(mixed), QStringLiteral("azaz àÀ \u0161\u0160 09"));
    }

    void longNoteKeepsItsStart()
    {
        QString note;
        for (int i = 0; i < 300; ++i)
            note += QChar(u'a' + i % 26);
        Record r(shooterLayout());
        r.setText(u"Note", note);
        const int index = shooterLayout().indexOf(u"Note");
        QCOMPARE(storedField(r, index), QByteArray(1, char(250)) + note.left(250).toLatin1());
        QCOMPARE(r.text(index), note.left(250));
    }

    void highBytes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codePoint");
        const int table[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        for (int i = 0; i < 32; ++i)
            QTest::addRow("0x%02X", 0x80 + i) << 0x80 + i << table[i];
    }

    // Bytes 0x80..0x9F are where Windows-1252 differs from Latin-1; the five undefined ones must
    // survive a read and a write unchanged.
    void highBytes()
    {
        QFETCH(int, byte);
        QFETCH(int, codePoint);
        const QByteArray stored = QByteArray("x") + char(byte) + "y";
        const QString decoded = decodeWin1252(stored.constData(), stored.size());
        QCOMPARE(decoded, QStringLiteral("x") + QChar(char16_t(codePoint)) + QStringLiteral("y"));
        QCOMPARE(encodeWin1252(decoded), stored);

        Record r(weaponLayout());
        const int note = weaponLayout().indexOf(u"Note");
        r.setText(note, decoded);
        QCOMPARE(storedField(r, note), QByteArray(1, char(3)) + stored);
        QCOMPARE(r.text(note), decoded);
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString decoded = decodeWin1252(all.constData(), all.size());
        QCOMPARE(decoded.size(), 256);
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80 || b >= 0xA0) QCOMPARE(int(decoded.at(b).unicode()), b);
        }
        QCOMPARE(encodeWin1252(decoded), all);
    }

    void lengthByteOverCapacity_data()
    {
        QTest::addColumn<int>("lengthByte");
        QTest::addColumn<QString>("expected");
        QTest::newRow("255") << 255 << "0123456789";
        QTest::newRow("11") << 11 << "0123456789";
        QTest::newRow("10") << 10 << "0123456789";
        QTest::newRow("4") << 4 << "0123";
        QTest::newRow("0") << 0 << "";
    }

    void lengthByteOverCapacity()
    {
        QFETCH(int, lengthByte);
        QFETCH(QString, expected);
        const RecordLayout &layout = shooterLayout();
        const int field = layout.indexOf(u"DataNasc"); // CountedText[10], followed by Cittadinanza
        QCOMPARE(layout.capacity(field), 10);
        QByteArray bytes(layout.recordSize(), '\0');
        bytes[layout.offset(field)] = char(lengthByte);
        bytes.replace(layout.offset(field) + 1, 10, "0123456789");
        bytes.replace(layout.offset(field + 1), 6, "\x05ITALY");
        const Record r(layout, bytes);
        QCOMPARE(r.text(field), expected);
        QCOMPARE(r.view().rawText(field), expected);
        QCOMPARE(r.text(field + 1), QStringLiteral("ITALY"));
    }

    void readTrimsButRawTextDoesNot()
    {
        const RecordLayout &layout = accessLayout();
        QByteArray bytes(layout.recordSize(), '\0');
        bytes.replace(layout.offset(5), 9, QByteArray("\x08 \tRossi "));
        const Record r(layout, bytes);
        QCOMPARE(r.text(5), QStringLiteral("Rossi"));
        QCOMPARE(r.view().rawText(5), QStringLiteral(" \tRossi "));
    }

    // A longer value written earlier through the same buffer leaves nothing behind.
    void shorterValueZeroesTheRest()
    {
        Record r(shooterLayout());
        const int armi = shooterLayout().indexOf(u"Armi");
        r.setText(armi, QString(250, u'x'));
        r.setText(armi, QStringLiteral("Beretta"));
        QCOMPARE(storedField(r, armi), QByteArray("\x07"
                                                  "Beretta"));
        QCOMPARE(afterText(r, armi), QByteArray(243, '\0'));
    }

    void shortBufferIsPadded()
    {
        const Record r(weaponLayout(), QByteArray("\x04"
                                                  "CZ75"));
        QCOMPARE(r.bytes().size(), weaponLayout().recordSize());
        QCOMPARE(r.text(0), QStringLiteral("CZ75"));
        QCOMPARE(r.text(1), QString());
    }

    void remainsAfterTextAreIgnored_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("record");
        QTest::newRow("shooters") << "shooters_with_remains.pro"
                                  << "TSchedaTiratore";
        QTest::newRow("weapons") << "weapons_with_remains.pro"
                                 << "TSchedaArma";
        QTest::newRow("register") << "register_with_remains.vis"
                                  << "TSchedaAccesso";
    }

    void remainsAfterTextAreIgnored()
    {
        QFETCH(QString, file);
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString legacy = dir.filePath(file);
        const QString clean = dir.filePath(QStringLiteral("clean_") + file);
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TEST_DATA "/records/") + file, legacy));

        // The same texts written by this program, zeros after each text.
        {
            Archive archive(clean, layout);
            QVERIFY(archive.OpenArchive(Archive::ForWriting));
            for (int p = 1; p <= 2; ++p) {
                Record r(layout);
                for (int f = 0; f < layout.fieldCount(); ++f)
                    r.setText(f, fixtureValue(layout, f, p));
                QVERIFY(archive.WriteRecord(p, r));
            }
            QVERIFY(archive.CloseArchive());
        }

        Archive old(legacy, layout);
        Archive fresh(clean, layout);
        QVERIFY(old.OpenArchive());
        QVERIFY(fresh.OpenArchive());
        QCOMPARE(old.RecordCount(), std::optional<qint64>(2));
        const QByteArray legacyBytes = test::fileBytes(legacy);
        for (int p = 1; p <= 2; ++p) {
            Record a(layout), b(layout);
            QVERIFY(old.ReadRecord(p, a));
            QVERIFY(fresh.ReadRecord(p, b));
            for (int f = 0; f < layout.fieldCount(); ++f) {
                QCOMPARE(a.text(f), trimControl(fixtureValue(layout, f, p).left(layout.capacity(f))));
                QCOMPARE(a.text(f), b.text(f));
                QCOMPARE(a.view().rawText(f), b.view().rawText(f));
                // The fixture really has something after every text that leaves room for it.
                QCOMPARE(afterText(b, f).count('\0'), afterText(b, f).size());
                if (!afterText(a, f).isEmpty()) QVERIFY(afterText(a, f).count('\0') < afterText(a, f).size());
            }
        }
        QVERIFY(old.CloseArchive());
        QVERIFY(fresh.CloseArchive());
        QCOMPARE(test::fileBytes(legacy), legacyBytes); // reading never writes
    }
};

QTEST_GUILESS_MAIN(TestRecordText)
#include "tst_recordtext.moc"
