#pragma once

#include "register/AmmunitionMovements.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace velmora {

// The saved visit whose shooter receives the rounds of a Scarico.
struct ScaricoVisit
{
    int year = 0;
    qint64 position = 0;
    QString cardNumber;
    QString shooter;
    QDate date; // the day the rounds are handed over
};

// The ammunition movements of a year with each calibre's running balance. Opened from the year
// menu it records a "Carico" and corrects a movement with a "Rettifica"; opened from the register
// card for a saved visit it records the "Scarico" of rounds handed to that visit's shooter.
// Movements are only ever added.
class TfrmMunizioni final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMunizioni)
public:
    TfrmMunizioni(QWidget *owner, int year, std::optional<ScaricoVisit> visit = std::nullopt);

    void btnCaricoClick();
    void btnScaricoClick();
    void btnRettificaClick();
    void btnChiudiClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildEntry(QList<QPair<QWidget *, QString>> &hints);
    // Reads the year's movements again and shows them; false when they cannot be read.
    bool reload();
    // The movement typed in the entry fields, or nothing after saying what is missing.
    std::optional<AmmunitionMovement> typedMovement(MovementKind kind);
    // Appends it, shows the list again and says so when its calibre's balance went below zero.
    void record(const AmmunitionMovement &movement);

    int m_year;
    std::optional<ScaricoVisit> m_visit;
    QList<AmmunitionMovement> m_movements;
    QLineEdit *m_txtData = nullptr;
    QComboBox *m_cboCalibro = nullptr;
    QLineEdit *m_txtQuantita = nullptr;
    QLineEdit *m_txtFornitore = nullptr;
    QLineEdit *m_txtDocumento = nullptr;
    QTreeWidget *m_lstMovimenti = nullptr;
    QLabel *m_lblSaldi = nullptr;
};

} // namespace velmora
