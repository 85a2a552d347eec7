#pragma once

#include "checks/HelpTopics.h"
#include "export/ExportSheet.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTableView;

namespace velmora {

class ExportGridModel;

// What makes an export window one archive's.
struct ExportWindowParams
{
    QString objectName = {}; // e.g. "TfrmExpTiratori"
    QString caption = {};
    const ExportSheet *sheet = nullptr;
    std::function<QString(QWidget *owner)> source = {}; // the archive's path, asked when the window opens
    help::HelpTopic helpTopic = help::HelpTopic::ExpTiratori;
};

// The one window of the three exports: the archive read once into a read-only preview grid when
// the window opens, and cmdEsporta writing what the grid holds into the spreadsheet file of the
// program folder, with a question before and after.
class ExportWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportWindow)
public:
    ExportWindow(QWidget *owner, ExportWindowParams params);

    // The path the export writes.
    QString outputPath() const;

public slots:
    void FormShow();
    void cmdEsportaClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();

    ExportWindowParams m_params;
    ExportGridModel *m_model = nullptr;
    bool m_archiveRead = false; // the whole archive is in the grid
    QTableView *m_grdRecords = nullptr;
    QLabel *m_panInfo = nullptr;
};

} // namespace velmora
