#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// The day lists of the register open on the register screen, in file order.
ListWindowParams notGoneOutList();   // TfrmNonUsciti: cards without an exit date
ListWindowParams enteredTodayList(); // TfrmEntratiOggi: cards entered today
ListWindowParams notPaidList();      // TfrmNonPagati: cards not yet paid
// TfrmDeroghe: the red check-ins let through in the register of `year`, newest first.
ListWindowParams overrideList(const QString &year);

// Fresh day lists over the register screen `owner`, shown modally.
void openNonUsciti(QWidget *owner);
void openEntratiOggi(QWidget *owner);
void openNonPagati(QWidget *owner);
void openDeroghe(QWidget *owner, const QString &year);

} // namespace velmora
