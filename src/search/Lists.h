#pragma once

#include <QString>

class QWidget;

// One call per list or search window: a new window owned by `owner` (the card screen that offers
// it), shown modally and destroyed when it closes. The searches take their caller mode:
//   TrovaTiratori: "tiratori" (shooter screen), "armi" (weapon screen), "registro" (register screen)
//   TrovaArmi: "armi" (weapon screen), "registro_arma01" .. "registro_arma06" (register screen)
//   TrovaVisite: "registro" (register screen; the register file is the one in its lblFile)
namespace velmora {

void openTrovaTiratori(QWidget *owner, const QString &mode);
void openTrovaArmi(QWidget *owner, const QString &mode);
void openTrovaVisite(QWidget *owner, const QString &mode = QStringLiteral("registro"));

void openTessereScadute(QWidget *owner);
void openCertScaduti(QWidget *owner);
void openArmiDisponibili(QWidget *owner);
void openNonUsciti(QWidget *owner);
void openEntratiOggi(QWidget *owner);
void openNonPagati(QWidget *owner);

} // namespace velmora
