#include "desk/DeskStatus.h"

#include "records/Amount.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "records/RecordLayout.h"
#include "records/Text.h"

#include <QFileInfo>

#include <algorithm>

namespace velmora::desk {

QString Status::word() const
{
    switch (level) {
    case Level::Verde:
        return QStringLiteral("VERDE");
    case Level::Giallo:
        return QStringLiteral("GIALLO");
    case Level::Rosso:
        return QStringLiteral("ROSSO");
    }
    return {};
}

Status statusOf(QList<Reason> reasons)
{
    std::stable_sort(reasons.begin(), reasons.end(),
                     [](const Reason &a, const Reason &b) { return int(a.level) > int(b.level); });
    Status status;
    if (!reasons.isEmpty()) status.level = reasons.first().level;
    status.reasons = std::move(reasons);
    return status;
}

Expiry expiryOf(const QString &storedDate, const QDate &today, int horizonDays)
{
    const std::optional<QDate> date = readStoredDate(storedDate, today.year());
    if (!date) return {};
    Expiry expiry;
    expiry.date = *date;
    expiry.daysLeft = today.daysTo(*date);
    if (expiry.daysLeft < 0)
        expiry.kind = Expiry::Expired;
    else if (expiry.daysLeft == 0)
        expiry.kind = Expiry::Today;
    else if (expiry.daysLeft == 1)
        expiry.kind = Expiry::Tomorrow;
    else if (expiry.daysLeft <= horizonDays)
        expiry.kind = Expiry::Soon;
    else
        expiry.kind = Expiry::Valid;
    return expiry;
}

const DocumentWords &wordsOf(Document document)
{
    // In the order of Document.
    static constexpr DocumentWords kWords[] = {
        {"Tessera", "tessera", "tessere", "della tessera", "scaduta", true},
        {"Certificato medico", "certificato medico", "certificati medici", "del certificato medico", "scaduto", false},
        {"Porto d'armi", "porto d'armi", "porti d'armi", "del porto d'armi", "scaduto", false},
    };
    return kWords[int(document)];
}

std::optional<Reason> documentReason(Document document, const Expiry &expiry)
{
    const DocumentWords &words = wordsOf(document);
    const QString subject = QString::fromUtf8(words.subject);
    switch (expiry.kind) {
    case Expiry::Valid:
        return std::nullopt;
    case Expiry::Unreadable:
        return Reason{Level::Giallo, QStringLiteral("Data di scadenza ") + QString::fromUtf8(words.ofWhich) +
                                         QStringLiteral(" mancante o non leggibile")};
    case Expiry::Expired:
        return Reason{Level::Rosso, subject + QLatin1Char(' ') + QString::fromUtf8(words.expired) +
                                        QStringLiteral(" il ") + formatDate(expiry.date)};
    case Expiry::Today:
        return Reason{Level::Giallo, subject + QStringLiteral(" in scadenza oggi")};
    case Expiry::Tomorrow:
        return Reason{Level::Giallo, subject + QStringLiteral(" in scadenza domani")};
    case Expiry::Soon:
        return Reason{Level::Giallo, subject + QStringLiteral(" in scadenza il ") + formatDate(expiry.date) +
                                         QStringLiteral(", tra %1 giorni").arg(expiry.daysLeft)};
    }
    return std::nullopt;
}

ShooterFields shooterFieldsOf(const RecordView &card)
{
    return {card.text(u"Tiratore"),
            card.text(u"CodFisc"),
            card.text(u"FineTes"),
            card.text(u"Studio"),
            card.text(u"Porto"),
            card.text(u"FinePor"),
            true};
}

ShooterFields visitFieldsOf(const RecordView &visit)
{
    return {visit.text(u"Tiratore"),
            visit.text(u"CodFisc"),
            visit.text(u"FineTes"),
            QString(),
            visit.text(u"Porto"),
            visit.text(u"FinePor"),
            false};
}

bool sameShooter(const ShooterFields &a, const ShooterFields &b)
{
    const QString codA = trimControl(a.codFisc);
    const QString codB = trimControl(b.codFisc);
    if (!codA.isEmpty() && !codB.isEmpty()) return codA.compare(codB, Qt::CaseInsensitive) == 0;
    const QString nameA = trimControl(a.name);
    return !nameA.isEmpty() && nameA.compare(trimControl(b.name), Qt::CaseInsensitive) == 0;
}

// An existing archive of the program folder read from first to last record; a missing one is
// not created by a look at it.
bool readExisting(const QString &fileName, const RecordLayout &layout,
                  const std::function<bool(qint64, const RecordView &)> &each)
{
    const QString path = ArchivePath(fileName);
    if (!QFileInfo(path).isFile()) return false;
    Archive archive(path, layout);
    if (!archive.OpenArchive()) return false;
    const bool read = archive.ReadAll(each);
    archive.CloseArchive();
    return read;
}

namespace {
qint64 centsOf(const QString &amount)
{
    const QString normalised = normaliseAmount(amount);
    return QString(normalised).remove(QLatin1Char(',')).toLongLong();
}
} // namespace

void forEachUnpaidVisit(
    const QDate &today,
    const std::function<void(int year, qint64 position, const RecordView &visit, qint64 cents)> &each)
{
    const int pagato = accessLayout().indexOf(u"Pagato");
    const int importo = accessLayout().indexOf(u"Importo");
    for (int year : {today.year() - 1, today.year()}) {
        const std::optional<QString> fileName = registerFileName(QString::number(year));
        if (!fileName) continue;
        readExisting(*fileName, accessLayout(), [&](qint64 position, const RecordView &visit) {
            if (visit.text(pagato) != QLatin1String("No")) return true;
            const qint64 cents = centsOf(visit.text(importo));
            if (cents > 0) each(year, position, visit, cents);
            return true;
        });
    }
}

Unpaid unpaidVisits(const ShooterFields &who, const QDate &today, std::optional<VisitRef> onView)
{
    Unpaid unpaid;
    forEachUnpaidVisit(today, [&](int year, qint64 position, const RecordView &visit, qint64 cents) {
        if (onView && onView->year == year && onView->position == position) return;
        if (!sameShooter(who, visitFieldsOf(visit))) return;
        ++unpaid.count;
        unpaid.cents += cents;
    });
    return unpaid;
}

QString dayCount(int days)
{
    return days == 1 ? QStringLiteral("1 giorno") : QStringLiteral("%1 giorni").arg(days);
}

QString euros(qint64 cents)
{
    return QStringLiteral("€ %1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Reason> unpaidReason(const Unpaid &unpaid)
{
    if (unpaid.count == 0) return std::nullopt;
    const QString visits = unpaid.count == 1 ? QStringLiteral("1 accesso non pagato")
                                             : QStringLiteral("%1 accessi non pagati").arg(unpaid.count);
    return Reason{Level::Giallo, visits + QStringLiteral(", ") + euros(unpaid.cents)};
}

std::optional<ShooterFields> findInArchive(const ShooterFields &visit)
{
    std::optional<ShooterFields> found;
    readExisting(kShooterArchive, shooterLayout(), [&](qint64, const RecordView &card) {
        const ShooterFields shooter = shooterFieldsOf(card);
        if (!sameShooter(visit, shooter)) return true;
        found = shooter;
        return false;
    });
    return found;
}

namespace {
QList<Reason> documentReasons(const ShooterFields &shooter, const QDate &today, int horizonDays)
{
    QList<Reason> reasons;
    const auto add = [&](Document document, const QString &date) {
        if (auto reason = documentReason(document, expiryOf(date, today, horizonDays))) reasons.append(*reason);
    };
    add(Document::Tessera, shooter.fineTes);
    if (shooter.hasCertificate) add(Document::Certificato, shooter.studio);
    // The licence is watched only for a shooter who holds one.
    if (!trimControl(shooter.porto).isEmpty()) add(Document::Porto, shooter.finePor);
    return reasons;
}
} // namespace

Status shooterStatus(const ShooterFields &shooter, const QDate &today, int horizonDays)
{
    return shooterStatus(shooter, today, horizonDays, unpaidVisits(shooter, today));
}

Status shooterStatus(const ShooterFields &shooter, const QDate &today, int horizonDays, const Unpaid &unpaid)
{
    QList<Reason> reasons = documentReasons(shooter, today, horizonDays);
    if (auto reason = unpaidReason(unpaid)) reasons.append(*reason);
    return statusOf(std::move(reasons));
}

Status visitStatus(const ShooterFields &visit, const QDate &today, int horizonDays, std::optional<VisitRef> onView)
{
    const std::optional<ShooterFields> card = findInArchive(visit);
    QList<Reason> reasons = documentReasons(card ? *card : visit, today, horizonDays);
    if (auto reason = unpaidReason(unpaidVisits(card ? *card : visit, today, onView))) reasons.append(*reason);
    if (!card) reasons.append({Level::Giallo, QStringLiteral("Tiratore non presente in archivio")});
    return statusOf(std::move(reasons));
}

} // namespace velmora::desk
