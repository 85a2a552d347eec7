#pragma once

#include <QQueue>
#include <QString>

class QWidget;
class QPrinter;

namespace velmora {

// File-open, file-save and print dialogs. Tests queue the next answers instead of a person.
class Dialogs
{
public:
    // Empty when cancelled. `filter` is in Qt's form ("Immagine JPEG (*.jpg *.jpeg);;...").
    static QString openFileName(QWidget *parent, const QString &title, const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                const QString &filter);
    // Lets the user choose printer and copies; false when cancelled.
    static bool choosePrinter(QWidget *parent, QPrinter &printer);

    static void setTestMode(bool enabled);
    static void queueFileName(const QString &fileName); // "" answers as a cancel
    // The next print dialog answers by printing into this PDF file ("" cancels).
    static void queuePdfPrinter(const QString &pdfPath);
};

} // namespace velmora
