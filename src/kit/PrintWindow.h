#pragma once

#include "platform/ReportPage.h"

#include <QDialog>

class QLabel;

namespace velmora {

// The warning of every card print that fails (LF CR LF CR between its two lines).
inline const QString kCardPrintFailure = QStringLiteral(
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");

struct PrintWindowParams
{
    QString objectName = {};   // "TfrmStampaTiratori"
    QString instructions = {}; // the instruction picture
    QString actionText = {};   // of btnStampa: "Stampa", "Mostra anteprima"
    QString failure = {};      // the warning when the page cannot be printed or shown
    bool preview = false;      // show the page in the preview window instead of printing it
    bool withPhoto = true;
    // The page filled from the owner's controls and the photo; nullopt when it cannot be made.
    std::function<std::optional<ReportPage>(const ControlText &, const QImage &)> page = {};
};

// The small confirmation window of a card print: an instruction picture, "Annulla" and the
// action button, which fills the page template from what the card screen that opened it shows
// (unsaved edits included) and prints it through the print dialog or shows it in the preview.
// Whatever happens it closes afterwards; a page that cannot be made, printed or shown is
// reported in a warning box first.
class PrintWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintWindow)
public:
    PrintWindow(QWidget *owner, PrintWindowParams params);

    void btnStampaClick();
    void btnAnnullaClick();

protected:
    // FormShow: the photo the card screen shows (imgFoto) into imgLogo, the fallback of imgTemp
    // when there is none.
    void showEvent(QShowEvent *event) override;

private:
    std::optional<QString> ownerText(const QString &name) const;
    bool printPage(const ReportPage &page);
    bool previewPage(const ReportPage &page);

    PrintWindowParams m_params;
    QLabel *m_imgLogo;
    QLabel *m_imgTemp;
    QImage m_photo;
};

} // namespace velmora
