#pragma once

#include <QDialog>

#include <functional>

class QPrinter;
class QPrintPreviewWidget;

namespace velmora {

// The print preview of the program: the pages on screen with only "Stampa", zoom in and out,
// full screen and "Chiudi". Qt's own preview dialog also offers page set-up and orientation,
// which a fixed page template must not change.
class PreviewDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreviewDialog)
public:
    // `paint` draws the pages on the printer it is given; false when it could not. "Stampa" asks
    // `choosePrinter` for the printer and copies first (Dialogs::choosePrinter, whose test seam
    // answers in tests); false there is a cancel. `jobDone` says whether the printed job got
    // through (Dialogs::printJobDone).
    using ChoosePrinter = std::function<bool(QWidget *parent, QPrinter &printer)>;
    using JobDone = std::function<bool(const QPrinter &printer)>;
    PreviewDialog(QPrinter &printer, std::function<bool(QPrinter &)> paint, ChoosePrinter choosePrinter,
                  JobDone jobDone, QWidget *parent = nullptr);

    // Paints the pages and shows them modally; false when painting failed, before or after the
    // window was shown (a print from it included).
    bool run();

    void btnStampaClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnSchermoInteroClick();

private:
    void paintPages(QPrinter *printer);

    QPrinter &m_printer;
    std::function<bool(QPrinter &)> m_paint;
    ChoosePrinter m_choosePrinter;
    JobDone m_jobDone;
    QPrintPreviewWidget *m_preview;
    bool m_failed = false;
};

} // namespace velmora
