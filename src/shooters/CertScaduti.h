#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// TfrmCertScaduti: the shooters whose medical certificate has expired (Studio before today), by
// name.
ListWindowParams expiredCertificatesList();

// A fresh list over `owner`, shown modally.
void openCertScaduti(QWidget *owner);

} // namespace velmora
