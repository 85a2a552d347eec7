/*
 * Reads and writes the fields of a fixed-size record, each a length byte followed by room for the
 * field's capacity. RecordView finds a field through the layout's offset and decodes the bytes in
 * place, so the buffer it points to must outlive it. Record owns such a buffer and reads through a
 * view of it.
 */
#include "records/Record.h"

#include "records/Text.h"
#include "records/Win1252.h"

#include <cstring>

namespace velmora {

QString RecordView::rawText(int field) const
{
    const char *f = m_data + m_layout->offset(field);
    const int capacity = m_layout->capacity(field);
    // The cast matters for texts over 127 bytes: a length byte of 200 would read as -56 where char
    // is signed.
    const int length = qMin(int(static_cast<unsigned char>(f[0])), capacity);
    return decodeWin1252(f + 1, length);
}

QByteArrayView RecordView::rawBytes(int field) const
{
    const char *f = m_data + m_layout->offset(field);
    return QByteArrayView(f + 1, qMin(int(static_cast<unsigned char>(f[0])), m_layout->capacity(field)));
}

QString RecordView::text(int field) const
{
    const QByteArrayView bytes = trimControlBytes(rawBytes(field));
    return decodeWin1252(bytes.data(), bytes.size());
}

QString RecordView::text(QStringView fieldName) const
{
    const int index = m_layout->indexOf(fieldName);
    // A debug build stops at a misspelt name; a release build goes on with an empty text.
    Q_ASSERT_X(index >= 0, "RecordView::text", "unknown field");
    return index < 0 ? QString() : text(index);
}

Record::Record(const RecordLayout &layout) : m_layout(&layout), m_bytes(layout.recordSize(), '\0') {}

Record::Record(const RecordLayout &layout, QByteArray bytes) : m_layout(&layout), m_bytes(std::move(bytes))
{
    // Brings the buffer to the layout's size, since fields are read without a bounds check:
    // missing bytes become zeros, which read as empty fields, and surplus ones are cut.
    m_bytes.resize(layout.recordSize(), '\0');
}

void Record::setText(int field, const QString &text)
{
    QString trimmed = trimControl(text);
    qsizetype keep = qMin<qsizetype>(trimmed.size(), 255);
    if (keep < trimmed.size() && trimmed.at(keep - 1).isHighSurrogate()) --keep; // never split a character in two
    QByteArray encoded = encodeWin1252(trimmed.left(keep));
    const int capacity = m_layout->capacity(field);
    // Cut after encoding, because one character can become several bytes.
    if (encoded.size() > capacity) encoded.truncate(capacity);
    char *f = m_bytes.data() + m_layout->offset(field);
    f[0] = char(encoded.size());
    std::memcpy(f + 1, encoded.constData(), size_t(encoded.size()));
    // With a capacity of 10, "Rossi" is stored as the length 5, its 5 bytes and 5 zeros, so
    // nothing of a longer earlier text stays behind.
    std::memset(f + 1 + encoded.size(), 0, size_t(capacity - encoded.size()));
}

void Record::setText(QStringView fieldName, const QString &text)
{
    const int index = m_layout->indexOf(fieldName);
    Q_ASSERT_X(index >= 0, "Record::setText", "unknown field");
    if (index >= 0) setText(index, text);
}

QList<int> differingFields(const RecordView &a, const RecordView &b)
{
    QList<int> fields;
    for (int i = 0; i < a.layout().fieldCount(); ++i)
        if (trimControlBytes(a.rawBytes(i)) != trimControlBytes(b.rawBytes(i))) fields.append(i);
    return fields;
}

} // namespace velmora
