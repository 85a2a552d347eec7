#pragma once

#include "export/ExportTable.h"

#include <QAbstractTableModel>

namespace velmora {

// The preview grid of an export as a model: the row number column colNum ("N.") and one column
// per exported field. The rows are the archive's records when the window opens; a cell is read
// and decoded only when the view paints its row, so a register of millions of cards opens at once.
class ExportGridModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportGridModel)
public:
    // The grid column's name (colNum, colTiratore ...) in headerData.
    static constexpr int ColumnNameRole = Qt::UserRole;

    explicit ExportGridModel(const ExportSheet &sheet, QObject *parent = nullptr);

    // Reads the archive into the grid; false on a failure (the rows read until then stay).
    bool read(const QString &path);
    const ExportTable &table() const { return m_table; }
    // The width of a grid column on screen.
    int columnWidth(int section) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ExportTable m_table;
};

} // namespace velmora
