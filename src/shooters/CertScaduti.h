#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// Shooters whose medical certificate has expired (Studio before today), by name.
class TfrmCertScaduti : public ListWindow
{
    Q_OBJECT
public:
    explicit TfrmCertScaduti(QWidget *owner = nullptr);
};

// A fresh list over `owner`, shown modally.
void openCertScaduti(QWidget *owner);

} // namespace velmora
