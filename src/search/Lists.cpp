/*
 * Opens the search and list windows as modal dialogs, one free function per window, so that a
 * caller needs neither the window classes nor their headers. The three searches go through
 * openSearch, which puts the caller's mode into the window; the lists take nothing but their
 * owner.
 */
#include "search/Lists.h"

#include "kit/Routing.h"
#include "register/DayLists.h"
#include "search/TrovaArmi.h"
#include "search/TrovaTiratori.h"
#include "search/TrovaVisite.h"
#include "shooters/CertScaduti.h"
#include "shooters/TessereScadute.h"
#include "weapons/Armi_Disponibili.h"

#include <QLabel>

namespace velmora {
namespace {
template <class Search> void openSearch(QWidget *owner, const QString &mode)
{
    OpenModal<Search>(owner, [&](Search &window) {
        // The label lblMemory carries the mode. The pointer from findChild is used at once, so
        // Search must have a child QLabel of exactly that name.
        window.template findChild<QLabel *>(QStringLiteral("lblMemory"))->setText(mode);
    });
}
} // namespace

void openTrovaTiratori(QWidget *owner, const QString &mode)
{
    openSearch<TfrmTrovaTiratori>(owner, mode);
}

void openTrovaArmi(QWidget *owner, const QString &mode)
{
    openSearch<TfrmTrovaArmi>(owner, mode);
}

void openTrovaVisite(QWidget *owner, const QString &mode)
{
    openSearch<TfrmTrovaVisite>(owner, mode);
}

void openTessereScadute(QWidget *owner)
{
    OpenModal<TfrmTessereScadute>(owner);
}

void openCertScaduti(QWidget *owner)
{
    OpenModal<TfrmCertScaduti>(owner);
}

void openArmiDisponibili(QWidget *owner)
{
    OpenModal<TfrmArmi_Disponibili>(owner);
}

void openNonUsciti(QWidget *owner)
{
    OpenModal<TfrmNonUsciti>(owner);
}

void openEntratiOggi(QWidget *owner)
{
    OpenModal<TfrmEntratiOggi>(owner);
}

void openNonPagati(QWidget *owner)
{
    OpenModal<TfrmNonPagati>(owner);
}

} // namespace velmora
