#pragma once

#include "OwnerScreen.h"

#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/Records.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Dialogs.h"
#include "kit/ListWindow.h"
#include "kit/Messages.h"
#include "records/ProgramFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QtTest>

// Driving a list window as a user would: by the objectNames of its controls.
namespace velmora::test {

inline QListView *listOf(QWidget *window)
{
    return window->findChild<QListView *>(QStringLiteral("lstRecords"));
}

inline QStringList shownLines(QWidget *window)
{
    QStringList lines;
    const QAbstractItemModel *model = listOf(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

inline int selectedRow(QWidget *window)
{
    const QModelIndexList rows = listOf(window)->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Double-clicks a line as the mouse does: press, release, press and double-click on its row.
inline void doubleClickLine(QWidget *window, int row)
{
    QListView *list = listOf(window);
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCoreApplication::processEvents();
}

// Prints the window's list into a PDF through btnStampa and reads its text back.
inline PdfRead<QString> printedText(QWidget *window, const QString &pdf)
{
    Dialogs::queuePdfPrinter(pdf);
    if (auto *btnStampa = window->findChild<QPushButton *>(QStringLiteral("btnStampa")))
        QTest::mouseClick(btnStampa, Qt::LeftButton);
    return readPdfText(pdf);
}

// The shooter the searches look for, and the controls of a register card that mode "registro"
// fills from that card.
inline Fields shooterRossi()
{
    return {{"Tiratore", "Rossi Mario"},    {"Cel", "333 111"},        {"CodFisc", "RSSMRA80A01H501U"},
            {"Porto", "Uso sportivo n. 1"}, {"FinePor", "01/01/2030"}, {"Tessera", "T-1"},
            {"FineTes", "31/12/2026"}};
}

inline QMap<QString, QString> rossiOnRegisterCard()
{
    QMap<QString, QString> controls;
    const Fields fields = shooterRossi();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        controls.insert(QStringLiteral("txt") + it.key(), it.value());
    return controls;
}

} // namespace velmora::test
