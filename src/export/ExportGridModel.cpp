/*
 * Presents an ExportTable to Qt's views as a read-only grid with a row number in front, so grid
 * column n shows table column n - 1. read fills the table, and the views then ask for cells and
 * headers as they need them.
 */
#include "export/ExportGridModel.h"

namespace velmora {
namespace {
constexpr int kNumberWidth = 60;
}

ExportGridModel::ExportGridModel(const ExportSheet &sheet, QObject *parent)
    : QAbstractTableModel(parent), m_table(sheet)
{
}

bool ExportGridModel::read(const QString &path)
{
    // The reset is closed on failure too, so the views take up whatever rows were read.
    beginResetModel();
    const bool complete = m_table.read(path);
    endResetModel();
    return complete;
}

int ExportGridModel::columnWidth(int section) const
{
    // The section is not checked here: it must lie between 0 and columnCount() - 1.
    return section == 0 ? kNumberWidth : m_table.sheet().columns[size_t(section - 1)].gridWidth;
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no rows beneath them.
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + m_table.columnCount();
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    // Foreign or out-of-range indexes stop here, before the table is asked for a record.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (index.column() == 0) return QString::number(index.row() + 1);
    return m_table.text(index.row(), index.column() - 1);
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("N.")
                            : QString::fromUtf8(m_table.sheet().columns[size_t(section - 1)].header);
    if (role == ColumnNameRole)
        return section == 0 ? QStringLiteral("colNum")
                            : QString::fromLatin1(m_table.sheet().columns[size_t(section - 1)].gridColumn);
    return {};
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace velmora
