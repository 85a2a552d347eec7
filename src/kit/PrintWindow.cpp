/*
 * Turns what a card screen shows into a page and prints or previews it. The window takes the photo
 * when it is shown and the texts when the action button is clicked, passes both to the page
 * callback of its parameters and hands the result to printReport(). A missing page, a false result
 * and a standard exception all end in the same warning.
 */
#include "kit/PrintWindow.h"

#include "kit/CardScreen.h"
#include "kit/Dialogs.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PhotoFrame.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <exception>

namespace velmora {

bool printReport(QWidget *parent, const ReportPage &page, bool preview)
{
    // The print and the preview go to a printer set up alike for the page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(page.documentName);
    printer.setPageLayout(page.pageLayout);
    // A print that yields zero pages counts as a failure. The page is captured by reference, so
    // paint is valid only while the caller's page lives.
    const auto paint = [&page](QPrinter &target) { return page.print(target) > 0; };
    if (preview) return Dialogs::preview(parent, printer, paint);
    // A cancel returns true, so the caller shows no warning.
    if (!Dialogs::choosePrinter(parent, printer)) return true;
    return paint(printer) && Dialogs::printJobDone(printer);
}

PrintWindow::PrintWindow(CardScreen *card, PrintWindowParams params)
    : QDialog(card, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_card(card), m_params(std::move(params)), m_imgLogo(look::hiddenLabel(this, QStringLiteral("imgLogo"))),
      m_imgTemp(look::hiddenLabel(this, QStringLiteral("imgTemp")))
{
    setObjectName(m_params.objectName);
    setWindowTitle(QStringLiteral(" Stampa scheda"));
    if (m_params.preview) setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setFixedSize(364, 287);
    look::applyGradient(this);

    look::pictureLabel(this, QStringLiteral("imgLogo01"), m_params.instructions, QRect(10, 10, 344, 200));
    auto *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(10, 240, 130, 34));
    auto *btnStampa = look::button(this, QStringLiteral("btnStampa"), m_params.actionText, QRect(224, 240, 130, 34));
    btnStampa->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &PrintWindow::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &PrintWindow::btnStampaClick);
}

void PrintWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The photo is taken once: showing the window again keeps the first one. Without withPhoto it
    // stays null, and the page callback receives a null image.
    if (!m_params.withPhoto || !m_photo.isNull()) return;
    const PhotoFrame *imgFoto = m_card->photoFrame();
    m_photo = imgFoto ? imgFoto->picture() : QImage();
    if (m_photo.isNull()) {
        // Drawn only for a card with no picture at all, so most openings never render it.
        m_imgTemp->setPixmap(look::pixmap(QStringLiteral("euro_blu.svg"), QSize(480, 480)));
        // The fallback becomes the photo itself, so the page callback receives it too.
        m_photo = m_imgTemp->pixmap().toImage();
    }
    m_imgLogo->setPixmap(QPixmap::fromImage(m_photo));
}

void PrintWindow::btnStampaClick()
{
    bool done = false;
    // The usual cause of a failure is a photo too large to render; it must not end the program.
    try {
        const std::optional<ReportPage> page = m_params.page(m_card->fieldTexts(), m_photo);
        done = page && printReport(this, *page, m_params.preview);
    } catch (const std::exception &) {
        done = false;
    }
    // Shown before accept(), while this window is still open to be the parent of the box.
    if (!done) Messages::warning(this, m_params.failure);
    accept();
}

void PrintWindow::btnAnnullaClick()
{
    reject();
}

} // namespace velmora
