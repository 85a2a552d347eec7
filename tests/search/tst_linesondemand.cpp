// The list window keeps the positions of its records and builds a line only when it is shown,
// found, printed or double-clicked. These tables check that what it builds so is what building
// every line at once, as the lists always did, gives: the same lines in the same order, the same
// longest line, the same finds, over archives as other tools left them and over awkward bytes.
#include "support/Records.h"

#include "lists/FindInList.h"
#include "lists/ListCatalogue.h"
#include "lists/ListFill.h"
#include "lists/ListLine.h"
#include "lists/RecordFilter.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {
const QString kData = QStringLiteral(VELMORA_TEST_DATA "/records/");

// Every list kind of the catalogue, by name.
const ListLayout &listLayout(const QString &name)
{
    if (name == QLatin1String("shooterCard")) return shooterCardLayout();
    if (name == QLatin1String("certificate")) return certificateLayout();
    if (name == QLatin1String("weapon")) return weaponListLayout();
    return accessListLayout();
}

// The filters of the lists and searches over each kind of record.
RecordFilter filterNamed(const QString &name, const RecordLayout &record)
{
    const QDate today(2026, 3, 15);
    if (name == QLatin1String("expired cards")) return expiredCards(today);
    if (name == QLatin1String("expired certificates")) return expiredCertificates(today);
    if (name == QLatin1String("for sale")) return weaponsForSale();
    if (name == QLatin1String("not gone out")) return notGoneOut();
    if (name == QLatin1String("not paid")) return notPaid();
    if (name == QLatin1String("search")) {
        SearchFilters search(record);
        search.add(QString::fromLatin1(record.field(0).name), QStringLiteral("a"));
        return search.filter();
    }
    return {};
}

// The lines as the lists built them before: every record read, the line of each one the filter
// lets through built at once, then sorted on request.
QStringList eagerLines(const QString &path, const ListLayout &layout, const RecordFilter &filter, bool sorted)
{
    QStringList lines;
    Archive archive(path, layout.record());
    if (!archive.OpenArchive()) return {};
    archive.ReadAll([&](qint64, const RecordView &record) {
        if (!filter || filter(record)) lines.append(BuildLine(layout, record));
        return true;
    });
    archive.CloseArchive();
    if (sorted) sortLines(lines);
    return lines;
}

// Records of stored bytes no screen would write: names that differ only in case or in their
// accented or 0x80-0x9F characters, blanks and control characters round and inside the texts,
// fields longer than their columns, length bytes beyond the field, dates and flags the filters
// read, and many records whose lines are equal.
QByteArray awkwardRecords(const RecordLayout &layout, int count, quint32 seed)
{
    static const QByteArray kNames[] = {"Rossi Mario", "ROSSI MARIO", "rossi mario", "Rossi  Mario", "\xC8rcole",
                                        "Ercole",      "ercole",      "\x8A\x9A",    "\x80uro",      "Zanetti",
                                        "a_b",         "A[b",         " \tRossi",    "Rossi\x01",    ""};
    static const QByteArray kValues[] = {"15/03/2026", "14/03/2026", "01/01/2020", "31/02/2026", "5/3/26",
                                         "S\xEC",      "No",         "",           "  ",         "3331234567",
                                         "1250,00",    "12,35",      "\x80 1.200", "marzo",      "x\tx"};
    QRandomGenerator random(seed);
    QByteArray bytes(qsizetype(count) * layout.recordSize(), '\0');
    for (int r = 0; r < count; ++r) {
        char *record = bytes.data() + qsizetype(r) * layout.recordSize();
        for (int f = 0; f < layout.fieldCount(); ++f) {
            char *field = record + layout.offset(f);
            const int capacity = layout.capacity(f);
            QByteArray text;
            switch (random.bounded(4)) {
            case 0:
                text = kNames[random.bounded(int(std::size(kNames)))];
                break;
            case 1:
                text = kValues[random.bounded(int(std::size(kValues)))];
                break;
            case 2:
                for (int i = int(random.bounded(capacity + 1)); i > 0; --i)
                    text.append(char(random.bounded(256)));
                break;
            default:
                break;
            }
            text.truncate(capacity);
            std::memcpy(field + 1, text.constData(), size_t(text.size()));
            // Now and then a length byte past the end of the field, which reads as the capacity.
            field[0] = char(random.bounded(20) == 0 ? qMin(255, capacity + 1 + int(random.bounded(3))) : text.size());
        }
    }
    return bytes;
}
} // namespace

class TestLinesOnDemand : public QObject
{
    Q_OBJECT

private slots:
    void sameLinesAsBuiltAtOnce_data();
    void sameLinesAsBuiltAtOnce();
    void sameFinds_data();
    void sameFinds();
    void keysOrderAsLinesDo_data();
    void keysOrderAsLinesDo();
    void cancelledFillKeepsNothing();
    void unreadableArchiveGivesEmptyLines();

private:
    QString archiveOf(const QString &kind, const QString &source);
    QTemporaryDir m_dir;
};

QString TestLinesOnDemand::archiveOf(const QString &kind, const QString &source)
{
    const ListLayout &layout = listLayout(kind);
    const QString path = m_dir.filePath(kind + QLatin1Char('-') + source);
    if (QFile::exists(path)) return path;
    if (source == QLatin1String("fixture")) {
        const QString fixture = &layout.record() == &accessLayout()   ? QStringLiteral("register_with_remains.vis")
                                : &layout.record() == &weaponLayout() ? QStringLiteral("weapons_with_remains.pro")
                                                                      : QStringLiteral("shooters_with_remains.pro");
        return QFile::copy(kData + fixture, path) ? path : QString();
    }
    QFile file(path);
    // Enough records for several blocks of the view, so a line is read back from every block.
    const int count = source == QLatin1String("many") ? 700 : 0;
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(awkwardRecords(layout.record(), count, 2026u + quint32(count))) >= 0;
    return written ? path : QString();
}

void TestLinesOnDemand::sameLinesAsBuiltAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("source"); // fixture: as an older installation left it; many: awkward bytes
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("sorted");
    const struct
    {
        const char *kind;
        QStringList filters;
    } kinds[] = {
        {"shooterCard", {"", "expired cards", "search"}},
        {"certificate", {"", "expired certificates", "search"}},
        {"weapon", {"", "for sale", "search"}},
        {"access", {"", "not gone out", "not paid", "search"}},
    };
    for (const auto &[kind, filters] : kinds)
        for (const char *source : {"fixture", "many", "empty"})
            for (const QString &filter : filters)
                for (const bool sorted : {false, true})
                    QTest::addRow("%s, %s, %s, %s", kind, source,
                                  filter.isEmpty() ? "every record" : qPrintable(filter),
                                  sorted ? "sorted" : "file order")
                        << QString::fromLatin1(kind) << QString::fromLatin1(source) << filter << sorted;
}

void TestLinesOnDemand::sameLinesAsBuiltAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, source);
    QFETCH(QString, filter);
    QFETCH(bool, sorted);
    const ListLayout &layout = listLayout(kind);
    const QString path = archiveOf(kind, source);
    QVERIFY(!path.isEmpty());
    const RecordFilter recordFilter = filterNamed(filter, layout.record());
    const QStringList eager = eagerLines(path, layout, recordFilter, sorted);
    QVERIFY(source != QLatin1String("many") || !filter.isEmpty() || eager.size() > 256);

    const LineFill fill = readList(path, layout, recordFilter, sorted);
    QCOMPARE(fill.end, WorkEnd::Done);
    QCOMPARE(fill.lines->size(), eager.size());
    // Line by line as the view asks, backwards so that every block is read again.
    for (qsizetype row = eager.size() - 1; row >= 0; --row)
        QCOMPARE(fill.lines->line(row), eager.at(row));
    // All at once, as find and print walk them.
    QStringList walked;
    QCOMPARE(fill.lines->collect(walked), WorkEnd::Done);
    QCOMPARE(walked, eager);
    QCOMPARE(fillList(path, layout, recordFilter, sorted).lines, eager);

    // The longest line the view measures for its item width is the first of the longest.
    qsizetype longest = -1;
    for (qsizetype row = 0; row < eager.size(); ++row)
        if (longest < 0 || eager.at(row).size() > eager.at(longest).size()) longest = row;
    QCOMPARE(fill.lines->longestRow(), longest);
}

void TestLinesOnDemand::sameFinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sorted");
    for (const char *kind : {"shooterCard", "certificate", "weapon", "access"})
        for (const bool sorted : {false, true})
            QTest::addRow("%s, %s", kind, sorted ? "sorted" : "file order") << QString::fromLatin1(kind) << sorted;
}

// A run of finds, the same text again and new texts, lands on the same lines whether the lines are
// built as the find walks them or were built beforehand.
void TestLinesOnDemand::sameFinds()
{
    QFETCH(QString, kind);
    QFETCH(bool, sorted);
    const ListLayout &layout = listLayout(kind);
    const QString path = archiveOf(kind, QStringLiteral("many"));
    const QStringList eager = eagerLines(path, layout, {}, sorted);
    const LineFill fill = readList(path, layout, {}, sorted);
    FindState onDemand;
    FindState built;
    for (const QString &typed : {QStringLiteral("rossi"), QStringLiteral("rossi"), QStringLiteral("rossi"),
                                 QStringLiteral("ercole"), QStringLiteral("  mario"), QStringLiteral("  mario"),
                                 QString(), QStringLiteral("zzzzzz"), QStringLiteral("15/03")}) {
        onDemand = findInList(*fill.lines, onDemand, typed);
        built = findInList(eager, built, typed);
        QCOMPARE(onDemand.selected, built.selected);
        QCOMPARE(onDemand.LastFind, built.LastFind);
    }
}

void TestLinesOnDemand::keysOrderAsLinesDo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("seed");
    for (const char *kind : {"shooterCard", "certificate", "weapon", "access"})
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::addRow("%s, seed %u", kind, seed) << QString::fromLatin1(kind) << seed;
}

// The sort keys put any two records in the order lineLess puts their lines, ties included.
void TestLinesOnDemand::keysOrderAsLinesDo()
{
    QFETCH(QString, kind);
    QFETCH(quint32, seed);
    const ListLayout &layout = listLayout(kind);
    const QByteArray bytes = awkwardRecords(layout.record(), 300, seed);
    LineKeys keys(layout);
    QStringList lines;
    for (qsizetype r = 0; r < 300; ++r) {
        const RecordView record(layout.record(), bytes.constData() + r * layout.record().recordSize());
        keys.append(record);
        lines.append(BuildLine(layout, record));
        QCOMPARE(keys.lineLength(r), lines.last().size());
    }
    const std::vector<qsizetype> order = keys.order();
    QStringList ordered;
    for (const qsizetype key : order)
        ordered.append(lines.at(key));
    QStringList sorted = lines;
    sortLines(sorted);
    QCOMPARE(ordered, sorted);
    // Equal lines keep the order they came in.
    for (size_t i = 1; i < order.size(); ++i)
        if (lines.at(order[i - 1]) == lines.at(order[i])) QVERIFY(order[i - 1] < order[i]);
}

void TestLinesOnDemand::cancelledFillKeepsNothing()
{
    const QString path = archiveOf(QStringLiteral("access"), QStringLiteral("many"));
    int steps = 0;
    const LineFill fill = readList(path, accessListLayout(), {}, true, [&steps](qint64 done, qint64 total) {
        ++steps;
        return done < total; // cancelled at the last block read
    });
    QCOMPARE(steps, 1);
    QCOMPARE(fill.end, WorkEnd::Cancelled);
    QCOMPARE(fill.lines->size(), 0);
}

// A line whose record can no longer be read (the archive gone meanwhile) comes back empty, and a
// walk over the lines says it failed.
void TestLinesOnDemand::unreadableArchiveGivesEmptyLines()
{
    const QString path = m_dir.filePath(QStringLiteral("vanishing.vis"));
    QVERIFY(QFile::copy(archiveOf(QStringLiteral("access"), QStringLiteral("many")), path));
    const LineFill fill = readList(path, accessListLayout(), {}, false);
    QVERIFY(fill.lines->size() > 0);
    QVERIFY(QFile::resize(path, 0));
    QCOMPARE(fill.lines->line(0), QString());
    QStringList lines;
    QCOMPARE(fill.lines->collect(lines), WorkEnd::Failed);
}

QTEST_GUILESS_MAIN(TestLinesOnDemand)
#include "tst_linesondemand.moc"
