#pragma once

#include "kit/Look.h"
#include "records/Record.h"
#include "search/FindInList.h"
#include "search/ListLine.h"
#include "search/RecordFilter.h"

#include <QDialog>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace velmora {

class LineModel;

// The red of the expiry lists' banners (the pictures' red for expiries).
inline const QColor kExpiredRed = QColor(0xD1, 0x3B, 0x2E);

// What a double-click does with each record whose line equals the chosen one.
using OpenAction = std::function<void(qint64 position, const Record &record)>;

// The parameters that make a list window one particular list.
struct ListWindowSpec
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
    QString rigo03 = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda");
    // The action for the owner and the caller mode (empty for the lists that take none).
    std::function<OpenAction(QWidget *owner, const QString &mode)> openAction = {};
};

// The one window of every ready-made list and search result: fixed-pitch lines, find-in-list,
// print of the lines, and a double-click that finds the card again by the content of its line.
class ListWindow : public QDialog
{
    Q_OBJECT
public:
    ListWindow(QWidget *owner, ListWindowSpec params);

    QStringList lines() const;

public slots:
    virtual void FormShow();
    void txtTrovaKeyDown(QKeyEvent *event);
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();
    void btnChiudiClick();

protected:
    // The panel holding the list and its controls, under the banner.
    QWidget *resultPanel() const { return m_results; }
    virtual QString callerMode() const { return {}; }
    // Steps 2 to 5 of the fill; false on an archive failure (the lines read so far stay).
    bool fill(const RecordFilter &filter);
    void resetFind();

    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QLineEdit *txtTrova() const { return m_txtTrova; }
    QListView *lstRecords() const { return m_lstRecords; }
    const ListWindowSpec &params() const { return m_spec; }
    QString sourcePath() const;

private:
    void buildResultPanel();
    int selectedRow() const;
    int itemWidthFor(const QStringList &lines) const;

    ListWindowSpec m_spec;
    QWidget *m_results = nullptr;
    QLineEdit *m_txtTrova = nullptr;
    QListView *m_lstRecords = nullptr;
    LineModel *m_model = nullptr;
    QString m_lastFind;
};

// The usual OpenAction: LoadCard on the card screen that owns the window.
OpenAction loadCardOn(QWidget *owner);
// Writes the text taken from the record into one edit control of the owner.
OpenAction writeInto(QWidget *owner, const QString &control, std::function<QString(const RecordView &)> text);
// Copies record fields into edit controls of the owner: {control, record field}, each trimmed.
OpenAction copyInto(QWidget *owner, const QList<QPair<QString, QString>> &controlFields);
// The register file open on the owner (its hidden lblFile).
QString registerFileOf(QWidget *owner);
// The source of a list over an archive of the program folder.
std::function<QString(QWidget *owner)> programArchive(const QString &fileName);
// A list over `source` whose double-click shows the card on the owner's card screen.
ListWindowSpec cardList(ListWindowSpec params, std::function<QString(QWidget *owner)> source);

// The instruction banner across the top of a list or filter panel.
QLabel *instructionBanner(QWidget *parent, const QString &objectName, const QString &text);

} // namespace velmora
