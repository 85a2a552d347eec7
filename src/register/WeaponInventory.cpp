/*
 * Collects the weapons of one owner from the card file and lays them out as a printable table.
 * readInventory makes one pass over the archive and fills rows, which inventoryPages then puts
 * under its column headings; the two agree only through the order of the cells.
 */
#include "register/WeaponInventory.h"

#include "records/Archive.h"
#include "records/Journal.h"
#include "records/RecordLayout.h"

#include <QFileInfo>

namespace velmora {

InventoryRead readInventory(const QString &archivePath, const QString &owner, const ProgressStep &progress)
{
    InventoryRead read;
    if (!QFileInfo::exists(archivePath)) {
        read.end = WorkEnd::Done;
        return read;
    }
    // An empty owner is contained in every text, so it selects all the weapons.
    const QString wanted = owner.trimmed();
    ProgressWatch watch(progress);
    Archive archive(archivePath, weaponLayout());
    const bool ok = archive.OpenArchive() &&
                    archive.ReadAll(
                        [&](qint64 position, const RecordView &record) {
                            const QString holder = record.text(u"Proprietario");
                            if (!holder.contains(wanted, Qt::CaseInsensitive)) return true;
                            // The seven cells follow the order of the columns in inventoryPages,
                            // so a change here needs the same change there.
                            read.rows.append(OfficialRow{{QString::number(position), record.text(u"Matricola"),
                                                          record.text(u"Arma"), record.text(u"Calibro"),
                                                          record.text(u"Anno"), record.text(u"Luogo"), holder},
                                                         {},
                                                         {},
                                                         {}});
                            read.records.append({position, sha256(record.bytes())});
                            return true;
                        },
                        watch.step());
    // The archive is closed whatever the read gave, and a failed close counts against the result
    // too.
    const bool closed = archive.CloseArchive();
    read.end = watch.end(ok && closed);
    // A list cut short must not pass for a full inventory, so its rows are dropped.
    if (read.end != WorkEnd::Done) read.rows.clear();
    return read;
}

OfficialPages inventoryPages(const OfficialHeading &heading, const QList<OfficialRow> &rows)
{
    static const QList<OfficialColumn> columns = {{QStringLiteral("N."), 12, true},
                                                  {QStringLiteral("Matricola"), 40, true},
                                                  {QStringLiteral("Arma (tipo, marca e modello)"), 78},
                                                  {QStringLiteral("Calibro"), 35},
                                                  {QStringLiteral("Anno"), 18},
                                                  {QStringLiteral("Luogo di custodia"), 54},
                                                  {QStringLiteral("Proprietario"), 40}};
    return officialPages(heading, columns, rows);
}

} // namespace velmora
