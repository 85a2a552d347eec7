#pragma once

#include "history/CardVersions.h"
#include "records/Record.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace velmora {

// The history of one stored card: its versions newest first, who wrote each and which fields it
// changed, and a chosen version's fields beside the current ones. "Ripristina versione" hands the
// chosen version back to the card screen, which shows it unsaved: the operator's save is then one
// more version, so nothing in the history is ever rewritten.
class TfrmStorico final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStorico)
public:
    TfrmStorico(QWidget *owner, const RecordLayout &layout, qint64 position, history::CardHistory history);

    // The version chosen with "Ripristina versione"; nothing when the window was closed otherwise.
    const std::optional<QByteArray> &restored() const { return m_restored; }

private:
    void fillVersions();
    void showVersion(int index);
    void cmdRipristinaClick();

    const RecordLayout *m_layout;
    history::CardHistory m_history;
    std::optional<QByteArray> m_restored;
    QTreeWidget *m_lstVersioni;
    QTableWidget *m_grdCampi;
    QPushButton *m_cmdRipristina;
};

// Reads the history of the card at `position` and shows it over `owner`: the version to put on the
// card screen, or nothing (closed, or the history could not be read, which was reported).
std::optional<Record> openStorico(QWidget *owner, const QString &archivePath, const RecordLayout &layout,
                                  qint64 position);

} // namespace velmora
