#pragma once

#include "records/RecordLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora {

// Read-only view of one record's bytes (e.g. inside a ReadAll chunk). Texts come back decoded
// and trimmed; a length byte greater than the capacity reads as the capacity, and whatever
// follows the text in a field is ignored.
class RecordView
{
public:
    RecordView(const RecordLayout &layout, const char *data) : m_layout(&layout), m_data(data) {}

    const RecordLayout &layout() const { return *m_layout; }
    // The whole record as stored.
    QByteArrayView bytes() const { return QByteArrayView(m_data, m_layout->recordSize()); }
    QString text(int field) const;
    QString text(QStringView fieldName) const;
    // The decoded text exactly as stored, untrimmed (the searches match against it).
    QString rawText(int field) const;
    // The field's stored Windows-1252 bytes (as many as its length byte says, at most its
    // capacity), for readers that decode straight into a buffer of their own.
    QByteArrayView rawBytes(int field) const;

private:
    const RecordLayout *m_layout;
    const char *m_data;
};

// One record buffer of a layout: what every read fills and every write sends whole.
class Record
{
public:
    explicit Record(const RecordLayout &layout);
    Record(const RecordLayout &layout, QByteArray bytes);

    const RecordLayout &layout() const { return *m_layout; }
    const QByteArray &bytes() const { return m_bytes; }
    RecordView view() const { return RecordView(*m_layout, m_bytes.constData()); }

    QString text(int field) const { return view().text(field); }
    QString text(QStringView fieldName) const { return view().text(fieldName); }

    // Stores the text trimmed, at most 255 characters converted to Windows-1252, cut to the
    // field's capacity; the rest of the field is zeroed.
    void setText(int field, const QString &text);
    void setText(QStringView fieldName, const QString &text);

private:
    const RecordLayout *m_layout;
    QByteArray m_bytes;
};

// The fields whose texts differ between two records of one layout, in layout order: what a
// reader of the card sees change (the bytes after a field's text are not part of it).
QList<int> differingFields(const RecordView &a, const RecordView &b);

// The two texts a yes/no field holds.
inline const QString kYes = QStringLiteral("Sì");
inline const QString kNo = QStringLiteral("No");

} // namespace velmora
