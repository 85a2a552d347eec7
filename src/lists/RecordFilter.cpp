/*
 * Builds the tests that decide which records a list shows. Each factory resolves its field name to
 * an index when the filter is made, so the test run on every record doesn't search by name. The
 * returned filters hold copies of their values and can outlive the objects they were made from.
 */
#include "lists/RecordFilter.h"

#include "lists/FieldText.h"
#include "records/Dates.h"
#include "records/Text.h"

namespace velmora {
namespace {
int fieldIndex(const RecordLayout &record, const QString &field)
{
    const int index = record.indexOf(field);
    Q_ASSERT_X(index >= 0, "RecordFilter", "unknown record field");
    return index;
}
} // namespace

void SearchFilters::add(const QString &field, const QString &typed)
{
    if (trimControl(typed).isEmpty()) return;
    m_filters.append({fieldIndex(*m_record, field), lowerAZ(typed)});
}

bool SearchFilters::matches(const RecordView &record) const
{
    for (const Filter &f : m_filters) {
        FieldText text(record, f.field, FieldText::Trimmed);
        text.lowerAZ();
        if (!text.view().contains(f.lowered)) return false;
    }
    return true;
}

RecordFilter SearchFilters::filter() const
{
    return [filters = *this](const RecordView &record) { return filters.matches(record); };
}

bool expiredBefore(const RecordView &record, int field, const QDate &today)
{
    const auto date = readStoredDateBytes(record.rawBytes(field), today.year());
    // A missing date gives false, and so does today's: on 10 May, 9 May has expired and 10 May has
    // not.
    return date && *date < today;
}

RecordFilter expiredFilter(const RecordLayout &record, const QString &field, const QDate &today)
{
    return [index = fieldIndex(record, field), today](const RecordView &r) { return expiredBefore(r, index, today); };
}

RecordFilter fieldEquals(const RecordLayout &record, const QString &field, const QString &value)
{
    // Only the field is trimmed, so a `value` with blanks around it matches nothing.
    return [index = fieldIndex(record, field), value](const RecordView &r) {
        return FieldText(r, index, FieldText::Trimmed).view() == value;
    };
}

} // namespace velmora
