/*
 * Describes the day lists as ListWindowParams and shows them in modal windows. Three of them
 * filter the cards of a register and share their settings through dayList; the list of overrides
 * fills its lines from the override log instead. The open functions build fresh parameters on each
 * call, so a window starts from the present state.
 */
#include "register/DayLists.h"

#include "lists/ListCatalogue.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/Dates.h"
#include "records/ProgramFolder.h"
#include "register/OverrideLog.h"

namespace velmora {
namespace {
ListWindowParams dayList(ListWindowParams params)
{
    // Layout and order are set here for the three card lists, replacing whatever the caller put in
    // these two fields.
    params.layout = &accessListLayout();
    params.sorted = false;
    return cardList(std::move(params), registerFileOf);
}
} // namespace

ListWindowParams notGoneOutList()
{
    return dayList({
        .objectName = QStringLiteral("TfrmNonUsciti"),
        .caption = QStringLiteral(" Tiratori non ancora usciti"),
        .bannerTitle = QStringLiteral("TIRATORI NON ANCORA USCITI"),
        .bannerPictures = {QStringLiteral("non_usciti.svg")},
        .filter = [] { return notGoneOut(); },
        .itemWidth = 1600,
        .printTitle = [] { return QStringLiteral("Tiratori non ancora usciti"); },
    });
}

ListWindowParams enteredTodayList()
{
    // Filter and print title ask the clock when they are called, not when the list is built, so
    // neither keeps a date from an earlier day.
    return dayList({
        .objectName = QStringLiteral("TfrmEntratiOggi"),
        .caption = QStringLiteral(" Tiratori entrati oggi"),
        .bannerTitle = QStringLiteral("TIRATORI ENTRATI OGGI"),
        .bannerPictures = {QStringLiteral("entrati_oggi.svg")},
        .filter = [] { return enteredOn(Clock::today()); },
        .itemWidth = 1400,
        .printTitle = [] { return QStringLiteral("Tiratori entrati in data ") + formatDate(Clock::today()); },
    });
}

ListWindowParams notPaidList()
{
    return dayList({
        .objectName = QStringLiteral("TfrmNonPagati"),
        .caption = QStringLiteral(" Importi non ancora pagati"),
        .bannerTitle = QStringLiteral("IMPORTI NON ANCORA PAGATI"),
        .bannerPictures = {QStringLiteral("non_pagati.svg")},
        .filter = [] { return notPaid(); },
        .itemWidth = 1400,
        .printTitle = [] { return QStringLiteral("Importi non ancora pagati"); },
    });
}

ListWindowParams overrideList(const QString &year)
{
    // Does not go through dayList: its lines come from fillLines and not from cards. The lambdas
    // copy `year`, because they are called after this function has returned and the reference may
    // be gone by then.
    return {
        .objectName = QStringLiteral("TfrmDeroghe"),
        .caption = QStringLiteral(" Deroghe all'ingresso"),
        .bannerTitle = QStringLiteral("DEROGHE ALL'INGRESSO ") + year,
        .bannerPictures = {QStringLiteral("deroghe.svg")},
        .source = programArchive(kOverrideLog),
        .sorted = false,
        .itemWidth = 2400,
        .printTitle = [year] { return QStringLiteral("Deroghe all'ingresso dell'anno ") + year; },
        // The log lines name no card to open again.
        .doubleClickHint = QString(),
        .fillLines =
            [year](const QString &source) {
                // A year that registerFileName refuses is passed on as an empty register name.
                // log.ok travels with the lines, so the window can tell a failed reading from an
                // empty log.
                const OverrideLines log = overrideLines(source, registerFileName(year).value_or(QString()));
                return ListFill{log.lines, log.ok};
            },
    };
}

void openNonUsciti(QWidget *owner)
{
    // The temporary window lives until exec returns, that is until the user closes it.
    ListWindow(owner, notGoneOutList()).exec();
}

void openEntratiOggi(QWidget *owner)
{
    ListWindow(owner, enteredTodayList()).exec();
}

void openNonPagati(QWidget *owner)
{
    ListWindow(owner, notPaidList()).exec();
}

void openDeroghe(QWidget *owner, const QString &year)
{
    ListWindow(owner, overrideList(year)).exec();
}

} // namespace velmora
