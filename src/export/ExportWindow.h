#pragma once

#include "checks/HelpTopics.h"
#include "export/ExportSheet.h"
#include "records/Progress.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTableView;

namespace velmora {

class ExportGridModel;
class ExportTable;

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
// the window opens, and cmdEsporta writing what the grid holds into the spreadsheet file (.xls) of
// the program folder, cmdEsportaXlsx into the typed workbook (.xlsx) beside it, each with a
// question before and after.
class ExportWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportWindow)
public:
    ExportWindow(QWidget *owner, ExportWindowParams params);

    // The paths the two exports write: the .xls and, beside it, the .xlsx workbook.
    QString outputPath() const;
    QString workbookPath() const;

public slots:
    void FormShow();
    void cmdEsportaClick();
    void cmdEsportaXlsxClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    // Both exports: the same questions, progress and messages, only the file and its writer differ.
    using SaveExport = bool (*)(const QString &path, const ExportTable &table, const ProgressStep &progress);
    void exportTo(const QString &path, SaveExport save);

    ExportWindowParams m_params;
    ExportGridModel *m_model = nullptr;
    bool m_archiveRead = false; // the whole archive is in the grid
    QTableView *m_grdRecords = nullptr;
    QLabel *m_panInfo = nullptr;
};

} // namespace velmora
