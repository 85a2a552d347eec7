#pragma once

#include "records/Progress.h"
#include "register/OfficialPages.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace velmora {

struct InventoryRead
{
    WorkEnd end = WorkEnd::Failed;
    QList<OfficialRow> rows;
    // Each weapon printed: its position in the card file and the SHA-256 of its record.
    QList<std::pair<qint64, QByteArray>> records;
};

// The weapons of the card file whose owner holds `owner` (letter case and blanks around it aside),
// in card order: serial number, weapon (type, make and model), calibre, year, where it is kept,
// owner. A missing card file has none.
InventoryRead readInventory(const QString &archivePath, const QString &owner, const ProgressStep &progress = {});

// The inventory's pages.
OfficialPages inventoryPages(const OfficialHeading &heading, const QList<OfficialRow> &rows);

} // namespace velmora
