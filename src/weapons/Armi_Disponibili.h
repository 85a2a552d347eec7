#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// TfrmArmi_Disponibili: the weapons marked for sale, by make and model.
ListWindowParams weaponsForSaleList();

// A fresh list over `owner`, shown modally.
void openArmiDisponibili(QWidget *owner);

} // namespace velmora
