#pragma once

#include "records/Record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Whether a shooter may shoot, as the desk sees it at check-in: green, amber or red, with the
// reasons in words. Everything here reads files and dates only; the windows show the answer.
namespace velmora::desk {

enum class Level { Verde, Giallo, Rosso };

struct Reason
{
    Level level;
    QString text;
    friend bool operator==(const Reason &, const Reason &) = default;
};

// A level and its reasons, worst first. No reason: green.
struct Status
{
    Level level = Level::Verde;
    QList<Reason> reasons;

    // "VERDE", "GIALLO", "ROSSO": the strip never says it by colour alone.
    QString word() const;
};
Status statusOf(QList<Reason> reasons);

// The documents whose expiry the desk watches, with the words each is named by.
enum class Document { Tessera, Certificato, Porto };

// Where an expiry date stands against today and the warning horizon. The day of expiry is still
// valid; the horizon counts it (a horizon of 30 days warns from 30 days before the day itself).
struct Expiry
{
    enum Kind { Unreadable, Expired, Today, Tomorrow, Soon, Valid } kind = Unreadable;
    QDate date;
    qint64 daysLeft = 0;
};
Expiry expiryOf(const QString &storedDate, const QDate &today, int horizonDays);

// The words a document is named by: in the reasons, the day line, the reminders and the letters.
struct DocumentWords
{
    const char *subject; // "Certificato medico"
    const char *one;     // "certificato medico"
    const char *many;    // "certificati medici"
    const char *ofWhich; // "del certificato medico"
    const char *expired; // "scaduto"
    bool feminine;
};
const DocumentWords &wordsOf(Document document);

// The reason a document gives, if any ("Certificato medico scaduto il 03/02/2026").
std::optional<Reason> documentReason(Document document, const Expiry &expiry);

// The fields the rule reads of a shooter, from an archive card or a register card.
struct ShooterFields
{
    QString name;
    QString codFisc;
    QString fineTes;
    QString studio; // empty and not watched on a register card without its archive card
    QString porto;
    QString finePor;
    bool hasCertificate = true;
};
ShooterFields shooterFieldsOf(const RecordView &shooterCard);
ShooterFields visitFieldsOf(const RecordView &visit);

// One shooter: the same codice fiscale when both sides have one; otherwise the same name, blanks
// removed at both ends, without regard to case.
bool sameShooter(const ShooterFields &a, const ShooterFields &b);

// The visit on view, left out of the unpaid visits it would otherwise count twice.
struct VisitRef
{
    int year = 0;
    qint64 position = 0;
};

struct Unpaid
{
    int count = 0;
    qint64 cents = 0;
};
// The unpaid visits of `who` in the registers of today's year and the year before in the
// program folder: "Pagato" is "No" and the amount is above zero. A missing register counts none
// and is not created.
Unpaid unpaidVisits(const ShooterFields &who, const QDate &today, std::optional<VisitRef> onView = std::nullopt);
std::optional<Reason> unpaidReason(const Unpaid &unpaid);
// Every unpaid visit of those registers, with its amount in cents.
void forEachUnpaidVisit(
    const QDate &today,
    const std::function<void(int year, qint64 position, const RecordView &visit, qint64 cents)> &each);
// Reads an existing archive of the program folder from first to last record; false when it is
// missing (and it is not created) or cannot be read.
bool readExisting(const QString &fileName, const RecordLayout &layout,
                  const std::function<bool(qint64 position, const RecordView &record)> &each);

// The archive card of the shooter of a visit, if the archive holds one.
std::optional<ShooterFields> findInArchive(const ShooterFields &visit);

// The whole rule for a shooter card on view.
Status shooterStatus(const ShooterFields &shooter, const QDate &today, int horizonDays);
// The same with the unpaid visits already counted: a screen that redraws the strip while dates
// are typed reads the registers once, not at every key.
Status shooterStatus(const ShooterFields &shooter, const QDate &today, int horizonDays, const Unpaid &unpaid);
// The whole rule for a register card: the shooter's archive card when there is one (its
// certificate counts), otherwise the visit's own membership card and licence, and the notice
// that the shooter is not in the archive.
Status visitStatus(const ShooterFields &visit, const QDate &today, int horizonDays,
                   std::optional<VisitRef> onView = std::nullopt);

// "1 giorno", "30 giorni".
QString dayCount(int days);

// The amount "€ 30,00".
QString euros(qint64 cents);

} // namespace velmora::desk
