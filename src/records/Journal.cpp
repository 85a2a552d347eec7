#include "records/Journal.h"

#include "platform/Clock.h"
#include "records/KnownFile.h"
#include "records/Sha256.h"
#include "records/Workstation.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace velmora {
namespace {
constexpr char kMagic[4] = {'V', 'S', 'T', 'O'};
constexpr qint64 kHeaderSize = 32; // magic, length, sequence, time, position
constexpr qint64 kTrailerSize = 2 * kHashSize + 4;
// Two empty names and no before-image.
constexpr qint64 kMinEntry = kHeaderSize + 2 + 2 + 4 + kTrailerSize;
// No record comes near a megabyte: a length beyond this is damage, not an entry.
constexpr qint64 kMaxEntry = kMinEntry + 2 * 0xFFFF + (qint64(1) << 20);
constexpr int kMaxNameBytes = 255;
constexpr qint64 kChunk = qint64(4) << 20;

template <class T> T readLe(const char *data)
{
    return qFromLittleEndian<T>(data);
}

template <class T> void appendLe(QByteArray &bytes, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    bytes.append(buffer, sizeof(T));
}

// A name cut to what its length field and a sane entry allow, never inside a character.
QByteArray nameBytes(const QString &name)
{
    QByteArray bytes = name.toUtf8();
    if (bytes.size() <= kMaxNameBytes) return bytes;
    qsizetype cut = kMaxNameBytes;
    while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}

const QByteArray &zeroChain()
{
    static const QByteArray zeros(kHashSize, '\0');
    return zeros;
}

QByteArray chainOver(QByteArrayView previous, QByteArrayView body)
{
    Sha256 hash;
    hash.addData(previous);
    hash.addData(body);
    return hash.result();
}

// The fields of a whole entry of `length` bytes at `data`; false when its parts do not add up.
bool parseEntry(const char *data, qint64 length, JournalEntry &entry, bool withBefore, bool hashBefore)
{
    if (length < kMinEntry || std::memcmp(data, kMagic, 4) != 0 || readLe<quint32>(data + 4) != length ||
        readLe<quint32>(data + length - 4) != length)
        return false;
    qint64 at = kHeaderSize;
    const auto text = [&](QString &into) {
        const qint64 size = readLe<quint16>(data + at);
        at += 2;
        if (at + size > length - kTrailerSize) return false;
        into = QString::fromUtf8(data + at, size);
        at += size;
        return true;
    };
    entry.sequence = readLe<quint64>(data + 8);
    entry.msecsUtc = readLe<qint64>(data + 16);
    entry.position = readLe<qint64>(data + 24);
    if (!text(entry.computer) || !text(entry.user) || at + 4 > length - kTrailerSize) return false;
    const qint64 before = readLe<quint32>(data + at);
    at += 4;
    if (at + before != length - kTrailerSize) return false;
    entry.append = before == 0;
    entry.before = withBefore ? QByteArray(data + at, before) : QByteArray();
    entry.beforeHash = hashBefore && before ? sha256(QByteArrayView(data + at, before)) : QByteArray();
    at += before;
    entry.writtenHash = QByteArray(data + at, kHashSize);
    entry.chain = QByteArray(data + at + kHashSize, kHashSize);
    return true;
}

// The journal read through a window of large chunks: entries are small, and the file may hold
// hundreds of megabytes.
class ChunkReader
{
public:
    ChunkReader(const OsFile &file, qint64 end) : m_file(file), m_end(end) {}

    // The bytes [offset, offset + size) of the file, or nullptr when they cannot be read.
    const char *at(qint64 offset, qint64 size)
    {
        if (offset < m_start || offset + size > m_start + m_buffer.size()) {
            const qint64 length = std::min(m_end - offset, std::max(size, kChunk));
            if (length < size) return nullptr;
            m_buffer.resize(length);
            if (!m_file.readAt(offset, m_buffer.data(), length)) {
                m_buffer.clear();
                return nullptr;
            }
            m_start = offset;
        }
        return m_buffer.constData() + (offset - m_start);
    }

private:
    const OsFile &m_file;
    qint64 m_end;
    qint64 m_start = 0;
    QByteArray m_buffer;
};

struct FileScan
{
    JournalScan scan;
    qint64 wholeEnd = 0; // the end of the last whole entry
    QByteArray lastChain;
    bool ioFailure = false;
};

FileScan scanFile(const OsFile &file, qint64 end, const JournalScanOptions &options,
                  const std::function<void(const JournalEntry &)> &each)
{
    FileScan result;
    result.scan.status = JournalScan::Status::Read;
    result.lastChain = zeroChain();
    ChunkReader reader(file, end);
    qint64 offset = 0;
    quint64 expected = 1;
    const auto damage = [&](JournalDamage::Kind kind) {
        JournalDamage d;
        d.kind = kind;
        d.sequence = expected;
        d.offset = offset;
        if (end - offset >= kHeaderSize)
            if (const char *head = reader.at(offset, kHeaderSize)) d.position = readLe<qint64>(head + 24);
        result.scan.damage = d;
    };
    while (offset < end) {
        const qint64 remaining = end - offset;
        const char *head = reader.at(offset, std::min<qint64>(remaining, 8));
        if (!head) {
            result.ioFailure = true;
            break;
        }
        if (remaining < 8) {
            damage(std::memcmp(head, kMagic, std::min<qint64>(remaining, 4)) == 0 ? JournalDamage::Kind::Cut
                                                                                  : JournalDamage::Kind::Altered);
            break;
        }
        const qint64 length = readLe<quint32>(head + 4);
        if (std::memcmp(head, kMagic, 4) != 0 || length < kMinEntry || length > kMaxEntry) {
            damage(JournalDamage::Kind::Altered);
            break;
        }
        if (length > remaining) {
            damage(JournalDamage::Kind::Cut);
            break;
        }
        const char *data = reader.at(offset, length);
        if (!data) {
            result.ioFailure = true;
            break;
        }
        JournalEntry entry;
        const bool wanted = !options.position || readLe<qint64>(data + 24) == options.position;
        if (!parseEntry(data, length, entry, wanted && options.withBefore, wanted && options.hashBefore)) {
            damage(JournalDamage::Kind::Altered);
            break;
        }
        if (options.verify) {
            if (entry.sequence != expected) {
                damage(entry.sequence > expected ? JournalDamage::Kind::Missing : JournalDamage::Kind::Altered);
                break;
            }
            if (chainOver(result.lastChain, QByteArrayView(data, length - kHashSize - 4)) != entry.chain) {
                damage(JournalDamage::Kind::Altered);
                break;
            }
        }
        entry.offset = offset;
        expected = entry.sequence + 1;
        result.lastChain = entry.chain;
        result.scan.lastSequence = entry.sequence;
        ++result.scan.entries;
        offset += length;
        result.wholeEnd = offset;
        if (wanted && each) each(entry);
    }
    if (result.ioFailure) result.scan.status = JournalScan::Status::Failed;
    return result;
}

bool allZero(const OsFile &file, qint64 from, qint64 end)
{
    ChunkReader reader(file, end);
    for (qint64 at = from; at < end; at += kChunk) {
        const qint64 size = std::min(kChunk, end - at);
        const char *bytes = reader.at(at, size);
        if (!bytes || std::any_of(bytes, bytes + size, [](char c) { return c != 0; })) return false;
    }
    return true;
}
} // namespace

QString historyFolderOf(const QString &archivePath)
{
    return QFileInfo(archivePath).dir().filePath(kHistoryFolder);
}

QString journalPath(const QString &archivePath)
{
    return historyFolderOf(archivePath) + QLatin1Char('/') + QFileInfo(archivePath).fileName() +
           QLatin1String(kJournalSuffix);
}

QByteArray sha256(QByteArrayView bytes)
{
    Sha256 hash;
    hash.addData(bytes);
    return hash.result();
}

QByteArray encodeJournalEntry(JournalEntry &entry, QByteArrayView previousChain, QByteArrayView written)
{
    const QByteArray computer = nameBytes(entry.computer);
    const QByteArray user = nameBytes(entry.user);
    const qint64 before = entry.append ? 0 : entry.before.size();
    const qint64 length = kMinEntry + computer.size() + user.size() + before;
    QByteArray bytes;
    bytes.reserve(length);
    bytes.append(kMagic, 4);
    appendLe<quint32>(bytes, quint32(length));
    appendLe<quint64>(bytes, entry.sequence);
    appendLe<qint64>(bytes, entry.msecsUtc);
    appendLe<qint64>(bytes, entry.position);
    appendLe<quint16>(bytes, quint16(computer.size()));
    bytes.append(computer);
    appendLe<quint16>(bytes, quint16(user.size()));
    bytes.append(user);
    appendLe<quint32>(bytes, quint32(before));
    if (before) bytes.append(entry.before);
    entry.writtenHash = sha256(written);
    bytes.append(entry.writtenHash);
    entry.chain = chainOver(previousChain, bytes);
    bytes.append(entry.chain);
    appendLe<quint32>(bytes, quint32(length));
    return bytes;
}

JournalWriter::JournalWriter(QString archivePath) : m_path(journalPath(archivePath)) {}

bool JournalWriter::findTail(qint64 &end, quint64 &sequence, QByteArray &chain)
{
    const auto size = m_file.size();
    if (!size) return false;
    end = *size;
    sequence = 0;
    chain = zeroChain();
    if (end == 0) return true;
    char trailer[4];
    if (end >= kMinEntry && m_file.readAt(end - 4, trailer, 4)) {
        const qint64 length = readLe<quint32>(trailer);
        if (length >= kMinEntry && length <= std::min(end, kMaxEntry)) {
            QByteArray last(length, Qt::Uninitialized);
            JournalEntry entry;
            if (m_file.readAt(end - length, last.data(), length) &&
                parseEntry(last.constData(), length, entry, false, false)) {
                sequence = entry.sequence;
                chain = entry.chain;
                return true;
            }
        }
    }
    // The last entry is not whole: read the journal through to find where its whole part ends.
    const FileScan scan = scanFile(m_file, end, {}, {});
    const std::optional<JournalDamage> &damage = scan.scan.damage;
    if (scan.ioFailure || !damage ||
        (damage->kind != JournalDamage::Kind::Cut && !allZero(m_file, damage->offset, end)))
        return false; // damaged inside: no entry may follow it until it is looked at
    if (!m_file.truncate(scan.wholeEnd) || !m_file.flush()) return false;
    end = scan.wholeEnd;
    sequence = scan.scan.lastSequence;
    chain = scan.lastChain;
    return true;
}

std::optional<quint64> JournalWriter::append(qint64 position, QByteArrayView before, QByteArrayView written)
{
    if (!m_file.isOpen()) {
        // Asked of the system once per archive opened for a save, not for every archive read.
        m_computer = computerName();
        m_user = systemUserName();
        if (!QDir().mkpath(QFileInfo(m_path).path())) return std::nullopt;
        m_file = OsFile::open(nativePath(m_path), OsFile::Access::ReadWriteCreate);
        if (!m_file.isOpen()) return std::nullopt;
    }
    qint64 end = 0;
    quint64 sequence = 0;
    QByteArray chain;
    if (!findTail(end, sequence, chain)) return std::nullopt;

    JournalEntry entry;
    entry.sequence = sequence + 1;
    entry.msecsUtc = Clock::utcNow().toMSecsSinceEpoch();
    entry.position = position;
    entry.computer = m_computer;
    entry.user = m_user;
    entry.append = before.isEmpty();
    entry.before = before.toByteArray();
    const QByteArray bytes = encodeJournalEntry(entry, chain, written);
    if (m_file.writeAt(end, bytes.constData(), bytes.size()) && m_file.flush()) return entry.sequence;
    if (m_file.truncate(end)) m_file.flush(); // no half entry for the next one to follow
    return std::nullopt;
}

bool JournalWriter::close()
{
    return m_file.close();
}

JournalScan scanJournal(const QString &path, const JournalScanOptions &options,
                        const std::function<void(const JournalEntry &)> &each)
{
    OpenStatus status = OpenStatus::Failed;
    const OsFile file = OsFile::open(nativePath(path), OsFile::Access::ReadOnly, &status);
    JournalScan failed;
    if (status == OpenStatus::Missing) return failed;
    failed.status = JournalScan::Status::Failed;
    const auto size = file.size();
    if (status != OpenStatus::Opened || !size) return failed;
    return scanFile(file, options.upTo ? std::min<qint64>(*options.upTo, *size) : *size, options, each).scan;
}

} // namespace velmora
