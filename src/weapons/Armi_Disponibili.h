#pragma once

#include "kit/ListWindow.h"

namespace velmora {

// The weapons marked for sale, by make and model.
class TfrmArmi_Disponibili : public ListWindow
{
    Q_OBJECT
public:
    explicit TfrmArmi_Disponibili(QWidget *owner = nullptr);
};

// A fresh list over `owner`, shown modally.
void openArmiDisponibili(QWidget *owner);

} // namespace velmora
