#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// The day lists of the register open on the register screen, in file order.

// Cards without an exit date.
class TfrmNonUsciti : public ListWindow
{
    Q_OBJECT
public:
    explicit TfrmNonUsciti(QWidget *owner = nullptr);
};

// Cards entered today.
class TfrmEntratiOggi : public ListWindow
{
    Q_OBJECT
public:
    explicit TfrmEntratiOggi(QWidget *owner = nullptr);
};

// Cards not yet paid.
class TfrmNonPagati : public ListWindow
{
    Q_OBJECT
public:
    explicit TfrmNonPagati(QWidget *owner = nullptr);
};

// Fresh day lists over the register screen `owner`, shown modally.
void openNonUsciti(QWidget *owner);
void openEntratiOggi(QWidget *owner);
void openNonPagati(QWidget *owner);

} // namespace velmora
