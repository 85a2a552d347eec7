#pragma once

#include "shooters/MembershipCardPrint.h"

#include <QDialog>

class QButtonGroup;

namespace velmora {

class ListWindow;

// The notice of a print holding a card whose number cannot be a barcode.
inline const QString kNoBarcodeNotice =
    QStringLiteral("Attenzione: il numero di tessera di alcune schede non può essere stampato come codice a barre.");

// TfrmStampaTessere: the membership cards of one shooter or of a result list, on A4 sheets of ten
// with cut marks or one a page on a card printer, printed through the print dialog or shown in the
// preview. It closes after either; a print that fails is reported first.
class TfrmStampaTessere final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStampaTessere)
public:
    TfrmStampaTessere(QWidget *owner, QList<MembershipCard> cards);

    CardPaper paper() const;

    void btnStampaClick();
    void btnAnteprimaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void printCards(bool preview);

    QList<MembershipCard> m_cards;
    QButtonGroup *m_papers;
};

// Opens the window over `owner`, modally, for `cards`.
void openStampaTessere(QWidget *owner, QList<MembershipCard> cards);

// Opens it for the cards behind the lines of a shooter list (the window's own records; the list's
// source is not asked again), in the list's order, each with its photo.
void openListedCards(ListWindow *window, const QString &source);

} // namespace velmora
