#pragma once

#include "lists/RecordFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora {

// What the access summary is asked: the interval (both days included) and the shooter filter as
// typed (blank: every shooter).
struct SummaryRequest
{
    QDate start;
    QDate end;
    QString shooter;
};

// Which register entries the access summary lists, in file order, and what its shooter label
// reads after them. Entry dates are compared with the interval as calendar dates; registers of
// earlier installations hold two-digit years, which count as the stored-date rule places them
// around today's year. An entry whose date cannot be read is left out and the summary goes on, so
// the total is the real one.
class SummaryFilter
{
public:
    explicit SummaryFilter(const SummaryRequest &request);

    // The filter for a list fill. It shares its state with this object, which reads what the fill
    // saw afterwards.
    RecordFilter filter() const;
    // "Tutti i tiratori" once an entry was read with a blank filter, the filter trimmed once an
    // entry with a shooter name was read with a typed one; empty while neither happened.
    QString shooterLabel() const;
    // Entries left out because their entry date could not be read.
    int unreadableDates() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The label "Tiratore:" shows with a blank filter.
inline const QString kAllShooters = QStringLiteral("Tutti i tiratori");

// The interval line of the summary: "Dal   <start>   al   <end>".
QString summaryInterval(const QDate &start, const QDate &end);

// The whole summary of the register at `path` (created empty when missing), as the result window
// fills it.
struct SummaryFill
{
    QStringList lines;
    QString shooterLabel;
    int unreadableDates = 0;
    bool ok = true;
};
SummaryFill fillSummary(const QString &path, const SummaryRequest &request);

} // namespace velmora
