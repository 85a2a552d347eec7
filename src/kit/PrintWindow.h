#pragma once

#include "render/ReportPage.h"

#include <QDialog>

class QLabel;

namespace velmora {

class CardScreen;

// The warning of every card print that fails (LF CR LF CR between its two lines).
inline const QString kCardPrintFailure = QStringLiteral(
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");

// The warning of a card preview that fails.
inline const QString kCardPreviewFailure =
    QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\rSi "
                   "consiglia di ridurre le dimensioni della foto.");

// Prints the page through the print dialog, or shows it in the program's preview window; false
// when it could not be made, printed or shown. A print cancelled in the dialog is no failure.
bool printReport(QWidget *parent, const ReportPage &page, bool preview);

struct PrintWindowParams
{
    QString objectName = {};   // "TfrmStampaTiratori"
    QString instructions = {}; // the instruction picture
    QString actionText = {};   // of btnStampa: "Stampa", "Mostra anteprima"
    QString failure = {};      // the warning when the page cannot be printed or shown
    bool preview = false;      // show the page in the preview window instead of printing it
    bool withPhoto = true;
    // The page filled with the card's texts and photo; nullopt when it cannot be made.
    std::function<std::optional<ReportPage>(const FieldTexts &, const QImage &)> page = {};
};

// The small confirmation window of a card print: an instruction picture, "Annulla" and the
// action button, which fills the page template with what the card screen that opened it shows
// (unsaved edits included) and prints it through the print dialog or shows it in the preview.
// Whatever happens it closes afterwards; a page that cannot be made, printed or shown is
// reported in a warning box first.
class PrintWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintWindow)
public:
    PrintWindow(CardScreen *card, PrintWindowParams params);

    void btnStampaClick();
    void btnAnnullaClick();

protected:
    // FormShow: the photo the card screen shows into imgLogo, the fallback of imgTemp when there
    // is none.
    void showEvent(QShowEvent *event) override;

private:
    CardScreen *m_card;
    PrintWindowParams m_params;
    QLabel *m_imgLogo;
    QLabel *m_imgTemp;
    QImage m_photo;
};

// Opens the print window over the card screen whose card it prints, modally; the window goes when
// it closes.
template <class Window, class Card> void openPrint(Card *card)
{
    Window window(card);
    window.exec();
}

} // namespace velmora
