#pragma once

#include "kit/ListBanner.h"
#include "kit/Look.h"
#include "kit/OpenActions.h"
#include "lists/FindInList.h"
#include "lists/ListFill.h"
#include "lists/ListLine.h"
#include "lists/RecordFilter.h"
#include "records/Progress.h"
#include "records/Record.h"

#include <QDialog>

#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace velmora {

class LineModel;
class ListWindow;

// A button of a list's own, left of "Stampa": what it does gets the window and the list's source.
struct ListButton
{
    QString objectName;
    QString text;
    std::function<void(ListWindow *window, const QString &source)> click;
};

// The parameters that make a list window one particular list.
struct ListWindowParams
{
    QString objectName = {}; // e.g. "TfrmTessereScadute"
    QString caption = {};
    QString bannerTitle = {}; // written over the banner picture imgLogo
    QColor bannerColour = Qt::white;
    QStringList bannerPictures = {}; // in white discs at the banner's right end, e.g. the list's icon
    const ListLayout *layout = nullptr;
    std::function<QString(QWidget *owner)> source = {}; // archive path, asked at each fill and double-click
    std::function<RecordFilter()> filter = {};          // asked at each fill; empty: every record
    bool sorted = true;
    int itemWidth = 1600;
    std::function<QString()> printTitle = {}; // asked at each print
    QString doubleClickHint = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda");
    // What a double-click does, for the owner; a list without one takes no double-click.
    std::function<OpenAction(QWidget *owner)> openAction = {};
    // The lines of a list that are not one line per record in the archive's or the lines' own
    // order (the reminders, by date; the override log, which is no archive), asked at each fill
    // in place of the layout's lines, the filter and the sort.
    std::function<ListFill(const QString &source)> fillLines = {};
    QList<ListButton> buttons = {}; // from "Stampa" leftwards
};

// The one window of every ready-made list and search result: fixed-pitch lines, find-in-list,
// print of the lines, and a double-click that finds the card again by the content of its line.
class ListWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListWindow)
public:
    ListWindow(QWidget *owner, ListWindowParams params);

    qsizetype lineCount() const;
    // The records behind the lines on view, row for row; null when the list's lines are not one
    // record's each (the reminders, the override log).
    const RecordRows *lineRecords() const;

    // The list is read before its window appears (with a progress window when that takes time): a
    // fill the operator cancels leaves the screen as it was and the window does not open.
    int exec() override;
    void setVisible(bool visible) override;

public slots:
    virtual void FormShow();
    virtual void txtTrovaKeyDown(QKeyEvent *event);
    void btnTrovaClick();
    virtual void btnStampaClick();
    void lstRecordsDblClick();
    void btnChiudiClick();

protected:
    // The panel holding the list and its controls, under the banner.
    QWidget *resultPanel() const { return m_results; }
    // What the window reads before it appears; Cancelled keeps it from appearing.
    virtual WorkEnd openingFill();
    // How that read ended, while the window is open.
    WorkEnd openingEnd() const { return m_opening.value_or(WorkEnd::Done); }
    // Steps 2 to 5 of the fill, under a progress window saying `doing`: Failed on an archive
    // failure (the lines read so far stay); Cancelled leaves the lines shown before.
    WorkEnd fill(const RecordFilter &filter, const QString &doing);
    void resetFind();
    // Prints the lines, and `after` them, under the title with the list template, after the print
    // dialog.
    void printLines(const QString &title, const QStringList &after = {});

    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QLineEdit *txtTrova() const { return m_txtTrova; }
    QListView *lstRecords() const { return m_lstRecords; }
    const ListWindowParams &params() const { return m_params; }
    QString sourcePath() const;

private:
    void buildResultPanel();
    int selectedRow() const;
    int itemWidthFor(const LineSource &lines) const;
    bool readForOpening();

    ListWindowParams m_params;
    QWidget *m_results = nullptr;
    QLineEdit *m_txtTrova = nullptr;
    QListView *m_lstRecords = nullptr;
    LineModel *m_model = nullptr;
    QString m_lastFind;
    std::optional<WorkEnd> m_opening; // the read for the opening under way or on view
};

// A list over `source` whose double-click shows the card on the owner's card screen.
ListWindowParams cardList(ListWindowParams params, std::function<QString(QWidget *owner)> source);

} // namespace velmora
