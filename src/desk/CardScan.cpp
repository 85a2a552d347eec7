#include "desk/CardScan.h"

#include "records/Archive.h"
#include "records/ProgramFolder.h"
#include "records/RecordLayout.h"
#include "records/Text.h"

#include <QFileInfo>

namespace velmora::desk {

CardScan scanCardNumber(const QString &number)
{
    CardScan scan;
    const QString wanted = trimControl(number);
    const QString path = ArchivePath(kShooterArchive);
    if (wanted.isEmpty() || !QFileInfo(path).isFile()) return scan;

    Archive archive(path, shooterLayout());
    scan.outcome = CardScan::Outcome::Unreadable;
    if (!archive.OpenArchive()) return scan;
    const int tessera = shooterLayout().indexOf(u"Tessera");
    int found = 0;
    const bool read = archive.ReadAll([&](qint64 position, const RecordView &card) {
        if (card.text(tessera).compare(wanted, Qt::CaseInsensitive) != 0) return true;
        if (++found == 1) scan.position = position;
        return found < 2; // a second card is enough to send the operator to the search
    });
    Record card(shooterLayout());
    const bool whole = read && (found != 1 || archive.ReadRecord(scan.position, card));
    const bool closed = archive.CloseArchive();
    if (!whole || !closed) return scan;
    scan.outcome = found == 0   ? CardScan::Outcome::None
                   : found == 1 ? CardScan::Outcome::One
                                : CardScan::Outcome::Several;
    if (found == 1) scan.card = card;
    return scan;
}

} // namespace velmora::desk
