// Pseudo-random files, records and texts (fixed seeds, so a failure repeats): whatever an archive
// holds, reading it must not crash and must stay within the fields, and whatever text is typed,
// a field must hold a trimmed, converted text that fits.
#include "records/Archive.h"
#include "records/Record.h"
#include "records/Text.h"
#include "records/Win1252.h"
#include "support/Files.h"
#include "support/Records.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::layoutNamed;
using velmora::test::writeFileBytes;

namespace {
constexpr int kFiles = 300;
constexpr int kTexts = 12000;

QByteArray randomBytes(QRandomGenerator &rng, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(rng.bounded(256));
    return bytes;
}

bool isTrimmed(const QString &text)
{
    return text.isEmpty() || (text.front().unicode() > 32 && text.back().unicode() > 32);
}

// A character from one of the groups typing, pasting or an old file can bring: controls and
// blanks, ASCII, Latin-1, the Windows-1252 extras, and (unless the text is to stay within the code
// page) characters it lacks: any BMP code unit, lone surrogates included, and characters outside
// the BMP as surrogate pairs.
void appendRandomCharacter(QRandomGenerator &rng, QString &text, bool codePageOnly)
{
    static const char16_t codePageExtras[] = {0x20AC, 0x201A, 0x0192, 0x2026, 0x0160, 0x0152,
                                              0x017D, 0x2122, 0x0178, 0x0081, 0x008D, 0x009D};
    static const char16_t foreign[] = {0x0103, 0x0142, 0x0218, 0x4E2D, 0x2028, 0xFEFF, 0x0085, 0x2002};
    switch (rng.bounded(codePageOnly ? 5 : 8)) {
    case 0:
        text += QChar(char16_t(rng.bounded(33)));
        break;
    case 1:
    case 2:
        text += QChar(char16_t(rng.bounded(32, 127)));
        break;
    case 3:
        text += QChar(char16_t(rng.bounded(0xA0, 0x100)));
        break;
    case 4:
        text += QChar(codePageExtras[rng.bounded(int(std::size(codePageExtras)))]);
        break;
    case 5:
        text += QChar(foreign[rng.bounded(int(std::size(foreign)))]);
        break;
    case 6:
        text += QChar(char16_t(rng.bounded(0x100, 0x10000)));
        break;
    default: {
        const char32_t c = char32_t(rng.bounded(0x10000, 0x110000));
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    }
    }
}

QString randomText(QRandomGenerator &rng, bool codePageOnly)
{
    // Mostly short texts, some around and beyond the 250-character fields and the 255 limit.
    const int length = rng.bounded(4) == 0 ? rng.bounded(240, 320) : rng.bounded(60);
    QString text;
    while (text.size() < length)
        appendRandomCharacter(rng, text, codePageOnly);
    return text;
}

// True when every character is in the code page itself, so nothing is replaced on the way.
bool representable(const QString &text)
{
    const QByteArray bytes = encodeWin1252(text);
    return decodeWin1252(bytes.constData(), bytes.size()) == text;
}

void addLayoutRows()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("shooters") << "TSchedaTiratore";
    QTest::newRow("weapons") << "TSchedaArma";
    QTest::newRow("register") << "TSchedaAccesso";
}

// What every field of a record read from anywhere must satisfy.
void checkFields(const RecordView &view)
{
    const RecordLayout &layout = view.layout();
    for (int f = 0; f < layout.fieldCount(); ++f) {
        const int capacity = layout.capacity(f);
        const QString raw = view.rawText(f);
        const QString text = view.text(f);
        QVERIFY(raw.size() <= capacity);
        QVERIFY(text.size() <= raw.size());
        QVERIFY(isTrimmed(text));
        QCOMPARE(text, trimControl(raw));
        QCOMPARE(encodeWin1252(raw).size(), raw.size()); // every byte read comes back as one byte
    }
}
} // namespace

class TestRecordFuzz : public QObject
{
    Q_OBJECT

private slots:
    void archivesOfRandomBytes_data() { addLayoutRows(); }
    void archivesOfRandomBytes()
    {
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        const int size = layout.recordSize();
        QRandomGenerator rng(20260101u + quint32(size));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fuzz.pro"));
        for (int i = 0; i < kFiles; ++i) {
            const qsizetype length = rng.bounded(5 * size);
            const QByteArray bytes = randomBytes(rng, length);
            QVERIFY(writeFileBytes(path, bytes));

            Archive archive(path, layout);
            QVERIFY(archive.OpenArchive());
            const qint64 count = length / size;
            QCOMPARE(archive.RecordCount(), std::optional<qint64>(count));
            qint64 next = 1;
            QVERIFY(archive.ReadAll([&](qint64 p, const RecordView &view) {
                if (p != next++) return false;
                checkFields(view);
                return !QTest::currentTestFailed();
            }));
            QCOMPARE(next, count + 1);
            for (qint64 p = 1; p <= count; ++p) {
                Record r(layout);
                QVERIFY(archive.ReadRecord(p, r));
                QCOMPARE(r.bytes(), bytes.mid((p - 1) * size, size));
                // Saving what was read shows the same texts again.
                Record saved(layout);
                for (int f = 0; f < layout.fieldCount(); ++f)
                    saved.setText(f, r.text(f));
                for (int f = 0; f < layout.fieldCount(); ++f)
                    QCOMPARE(saved.text(f), r.text(f));
            }
            Record r(layout);
            QVERIFY(!archive.ReadRecord(count + 1, r));
            QVERIFY(archive.CloseArchive());
        }
    }

    void recordsOfRandomBytes_data() { addLayoutRows(); }
    void recordsOfRandomBytes()
    {
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        QRandomGenerator rng(7u + quint32(layout.recordSize()));
        for (int i = 0; i < 2000; ++i) {
            // Any buffer length: a short one is padded, a long one cut to the record.
            const Record r(layout, randomBytes(rng, rng.bounded(2 * layout.recordSize())));
            QCOMPARE(r.bytes().size(), layout.recordSize());
            checkFields(r.view());
            if (QTest::currentTestFailed()) return;
        }
    }

    void bytesSurviveDecoding()
    {
        QRandomGenerator rng(1252);
        for (int i = 0; i < 2000; ++i) {
            const QByteArray bytes = randomBytes(rng, rng.bounded(300));
            const QString text = decodeWin1252(bytes.constData(), bytes.size());
            QCOMPARE(text.size(), bytes.size());
            QCOMPARE(encodeWin1252(text), bytes);
        }
    }

    void randomTexts_data() { addLayoutRows(); }
    void randomTexts()
    {
        QFETCH(QString, record);
        const RecordLayout &layout = layoutNamed(record);
        QRandomGenerator rng(99u + quint32(layout.fieldCount()));
        for (int i = 0; i < kTexts; ++i) {
            const bool codePageOnly = i % 2 == 0;
            const QString typed = randomText(rng, codePageOnly);
            const int f = rng.bounded(layout.fieldCount());
            const int capacity = layout.capacity(f);
            const QByteArray background = randomBytes(rng, layout.recordSize());
            Record r(layout, background);
            r.setText(f, typed);

            const QByteArray &bytes = r.bytes();
            const int at = layout.offset(f);
            const int length = static_cast<unsigned char>(bytes.at(at));
            QVERIFY(length <= capacity);
            QCOMPARE(bytes.mid(at + 1 + length, capacity - length), QByteArray(capacity - length, '\0'));
            QCOMPARE(bytes.left(at), background.left(at));
            QCOMPARE(bytes.mid(at + 1 + capacity), background.mid(at + 1 + capacity));

            const QString text = r.text(f);
            QVERIFY2(isTrimmed(text), qPrintable(typed));
            QVERIFY(text.size() <= capacity);
            QVERIFY(!codePageOnly || representable(typed));
            if (codePageOnly) QCOMPARE(text, trimControl(trimControl(typed).left(capacity)));

            Record again(layout);
            again.setText(f, text);
            QCOMPARE(again.text(f), text);
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordFuzz)
#include "tst_recordfuzz.moc"
