/*
 * Puts together the description of the weapons-for-sale list and runs a window on it; the filter
 * and the print title are handed over as functions, so they are evaluated when called, not when
 * the description is built.
 */
#include "weapons/Armi_Disponibili.h"

#include "lists/ListCatalogue.h"
#include "records/Archive.h"

namespace velmora {

ListWindowParams weaponsForSaleList()
{
    return cardList({
                        .objectName = QStringLiteral("TfrmArmi_Disponibili"),
                        .caption = QStringLiteral(" Riepilogo armi in vendita"),
                        .bannerTitle = QStringLiteral("ARMI IN VENDITA"),
                        .bannerPictures = {QStringLiteral("armi_in_vendita.svg")},
                        .layout = &weaponListLayout(),
                        .filter = [] { return weaponsForSale(); },
                        .printTitle = [] { return QStringLiteral("Riepilogo armi in vendita"); },
                    },
                    programArchive(kWeaponArchive));
}

void openArmiDisponibili(QWidget *owner)
{
    // The window is a temporary, destroyed once exec() has returned.
    ListWindow(owner, weaponsForSaleList()).exec();
}

} // namespace velmora
