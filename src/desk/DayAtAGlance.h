#pragma once

#include "desk/DeskStatus.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace velmora::desk {

// What the start menu says after login: how many documents of the shooter archive expire within
// the horizon (today included), how many expired within the same number of days before today
// (older expiries belong to shooters who have long gone, and would drown the rest), and how many
// visits of this year and last year are unpaid.
struct DayCounts
{
    std::array<int, 3> expiring{}; // by Document: Tessera, Certificato, Porto
    std::array<int, 3> expired{};
    int unpaid = 0;
    int horizonDays = 30;

    // The first document counted, expiring before expired, in the order tessera, certificate,
    // licence: the one the reminders open on.
    std::optional<Document> firstDocument() const;
};

// One read of the shooter archive and of each of the two registers; missing files count nothing
// and are not created.
DayCounts countDay(const QDate &today, int horizonDays);

// "Oggi: 1 certificato medico e 2 tessere scadono entro 30 giorni; 1 porto d'armi è scaduto;
// 6 accessi non pagati.", or "Oggi: nessuna scadenza nei prossimi 30 giorni."
QString dayLine(const DayCounts &counts);

} // namespace velmora::desk
