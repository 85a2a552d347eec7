#include "desk/DayAtAGlance.h"

#include "records/Archive.h"
#include "records/RecordLayout.h"
#include "records/Text.h"

#include <QStringList>

namespace velmora::desk {

std::optional<Document> DayCounts::firstDocument() const
{
    for (const auto *counts : {&expiring, &expired})
        for (int d = 0; d < 3; ++d)
            if ((*counts)[d] > 0) return Document(d);
    return std::nullopt;
}

DayCounts countDay(const QDate &today, int horizonDays)
{
    DayCounts counts;
    counts.horizonDays = horizonDays;
    const RecordLayout &layout = shooterLayout();
    const int fineTes = layout.indexOf(u"FineTes");
    const int studio = layout.indexOf(u"Studio");
    const int porto = layout.indexOf(u"Porto");
    const int finePor = layout.indexOf(u"FinePor");
    readExisting(kShooterArchive, layout, [&](qint64, const RecordView &card) {
        const auto count = [&](Document document, int field) {
            const Expiry expiry = expiryOf(card.text(field), today, horizonDays);
            switch (expiry.kind) {
            case Expiry::Today:
            case Expiry::Tomorrow:
            case Expiry::Soon:
                ++counts.expiring[int(document)];
                break;
            case Expiry::Expired:
                if (-expiry.daysLeft <= horizonDays) ++counts.expired[int(document)];
                break;
            case Expiry::Unreadable:
            case Expiry::Valid:
                break;
            }
        };
        count(Document::Tessera, fineTes);
        count(Document::Certificato, studio);
        if (!trimControlBytes(card.rawBytes(porto)).isEmpty()) count(Document::Porto, finePor);
        return true;
    });
    forEachUnpaidVisit(today, [&](int, qint64, const RecordView &, qint64) { ++counts.unpaid; });
    return counts;
}

namespace {
// "1 certificato medico e 2 tessere", with whether the whole counts as one thing and whether
// every noun in it is feminine (for the verb and participle that follow).
struct Counted
{
    QString text;
    bool single = false;
    bool feminine = true;
};

Counted listOf(const std::array<int, 3> &counts)
{
    QStringList parts;
    Counted counted;
    int total = 0;
    for (int d = 0; d < 3; ++d) {
        if (counts[d] == 0) continue;
        const DocumentWords &noun = wordsOf(Document(d));
        parts << QString::number(counts[d]) + QLatin1Char(' ') +
                     QString::fromUtf8(counts[d] == 1 ? noun.one : noun.many);
        counted.feminine = counted.feminine && noun.feminine;
        total += counts[d];
    }
    counted.single = total == 1;
    if (parts.size() > 1) {
        const QString last = parts.takeLast();
        counted.text = parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
    } else if (!parts.isEmpty()) {
        counted.text = parts.first();
    }
    return counted;
}

} // namespace

QString dayLine(const DayCounts &counts)
{
    QStringList clauses;
    const Counted expiring = listOf(counts.expiring);
    if (!expiring.text.isEmpty())
        clauses << expiring.text +
                       (expiring.single ? QStringLiteral(" scade entro ") : QStringLiteral(" scadono entro ")) +
                       dayCount(counts.horizonDays);
    const Counted expired = listOf(counts.expired);
    if (!expired.text.isEmpty()) {
        const QString ending = expired.feminine ? (expired.single ? QStringLiteral("a") : QStringLiteral("e"))
                                                : (expired.single ? QStringLiteral("o") : QStringLiteral("i"));
        clauses << expired.text + (expired.single ? QStringLiteral(" è scadut") : QStringLiteral(" sono scadut")) +
                       ending;
    }
    if (counts.unpaid > 0)
        clauses << (counts.unpaid == 1 ? QStringLiteral("1 accesso non pagato")
                                       : QStringLiteral("%1 accessi non pagati").arg(counts.unpaid));
    if (clauses.isEmpty())
        return counts.horizonDays == 1
                   ? QStringLiteral("Oggi: nessuna scadenza entro domani.")
                   : QStringLiteral("Oggi: nessuna scadenza nei prossimi %1 giorni.").arg(counts.horizonDays);
    return QStringLiteral("Oggi: ") + clauses.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace velmora::desk
