/*
 * Decides entry by entry what the access summary lists, then gathers the lines with what was
 * noticed on the way. The filter handed to the list fill and the SummaryFilter it came from share
 * one State, so the label and the count of unreadable dates have their final values only once the
 * fill has ended.
 */
#include "statistics/AccessSummary.h"

#include "lists/FieldText.h"
#include "lists/ListCatalogue.h"
#include "lists/ListFill.h"
#include "platform/Clock.h"
#include "records/Dates.h"
#include "records/Text.h"

namespace velmora {

struct SummaryFilter::State
{
    SummaryRequest request;
    bool allShooters = false;
    QString lowered; // the filter lower-cased (A-Z), not trimmed
    int dataEnt = -1;
    int tiratore = -1;
    QString label;
    int unreadable = 0;
    int currentYear = 0;
};

SummaryFilter::SummaryFilter(const SummaryRequest &request) : m_state(std::make_shared<State>())
{
    m_state->request = request;
    m_state->allShooters = trimControl(request.shooter).isEmpty();
    m_state->lowered = lowerAZ(request.shooter);
    m_state->dataEnt = accessLayout().indexOf(u"DataEnt");
    m_state->tiratore = accessLayout().indexOf(u"Tiratore");
    // Taken once, so two-digit years are placed around the same year for the whole fill.
    m_state->currentYear = Clock::today().year();
}

RecordFilter SummaryFilter::filter() const
{
    return [state = m_state](const RecordView &record) {
        if (state->allShooters) {
            if (state->label.isEmpty()) state->label = kAllShooters;
        } else {
            FieldText name(record, state->tiratore, FieldText::Trimmed);
            if (name.view().isEmpty()) return false;
            if (state->label.isEmpty()) state->label = trimControl(state->request.shooter);
            name.lowerAZ();
            // The name is trimmed but the filter is not: "Rossi " finds "Rossi Mario" and misses
            // "Mario Rossi". The label is already set by then, match or not.
            if (!name.view().contains(state->lowered)) return false;
        }
        // Reached only by entries that passed the shooter test, so unreadable dates of other
        // shooters are not counted.
        const auto entered = readStoredDateBytes(record.rawBytes(state->dataEnt), state->currentYear);
        if (!entered) {
            ++state->unreadable;
            return false;
        }
        return *entered >= state->request.start && *entered <= state->request.end;
    };
}

QString SummaryFilter::shooterLabel() const
{
    return m_state->label;
}

int SummaryFilter::unreadableDates() const
{
    return m_state->unreadable;
}

QString summaryInterval(const QDate &start, const QDate &end)
{
    return QStringLiteral("Dal   ") + formatDate(start) + QStringLiteral("   al   ") + formatDate(end);
}

SummaryFill fillSummary(const QString &path, const SummaryRequest &request)
{
    const SummaryFilter summary(request);
    ListFill fill = fillList(path, accessListLayout(), summary.filter(), false);
    return {std::move(fill.lines), summary.shooterLabel(), summary.unreadableDates(), fill.ok};
}

} // namespace velmora
