#pragma once

#include "records/Record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace velmora {

// Decides which records of an archive get a line in a list.
using RecordFilter = std::function<bool(const RecordView &record)>;

// The filters of a search window: each filled filter must occur in its record field.
class SearchFilters
{
public:
    explicit SearchFilters(const RecordLayout &record) : m_record(&record) {}

    // A filter is filled when its text trimmed of blanks and control characters is not empty;
    // the others take no part. The text is kept as typed, untrimmed.
    void add(const QString &field, const QString &typed);
    int FilterCount() const { return int(m_filters.size()); }

    // Every filled filter's text, lower-cased (A-Z only), occurs in the record field's text trimmed
    // as every stored field is read, lower-cased the same way. No filled filter: every record
    // matches.
    bool matches(const RecordView &record) const;
    RecordFilter filter() const;

private:
    struct Filter
    {
        int field;
        QString lowered;
    };
    const RecordLayout *m_record;
    QList<Filter> m_filters;
};

// True when the date field holds a date strictly before `today` (dd/mm/yyyy, or dd/mm/yy as
// readStoredDate reads it). A field that holds no readable date is not expired (its record is
// left out, and the list goes on).
bool expiredBefore(const RecordView &record, int field, const QDate &today);
RecordFilter expiredFilter(const RecordLayout &record, const QString &field, const QDate &today);

// The field, trimmed, equals `value` exactly (letter case included).
RecordFilter fieldEquals(const RecordLayout &record, const QString &field, const QString &value);

} // namespace velmora
