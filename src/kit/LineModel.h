#pragma once

#include "lists/LineSource.h"

#include <QAbstractListModel>
#include <QColor>
#include <QSize>

#include <memory>

namespace velmora {

// The lines as the list shows them: each built only when the view paints it, every item as wide
// as the item width, so that long lines scroll sideways instead of being cut, and uniform sizes so
// that a hundred thousand lines cost nothing to lay out.
class LineModel final : public QAbstractListModel
{
public:
    LineModel(QSize itemSize, QObject *parent)
        : QAbstractListModel(parent), m_itemSize(itemSize), m_lines(std::make_shared<StoredLines>())
    {
    }

    const LineSource &lines() const { return *m_lines; }
    void setLines(std::shared_ptr<const LineSource> lines, int itemWidth)
    {
        beginResetModel();
        m_itemSize.setWidth(itemWidth);
        m_lines = std::move(lines);
        endResetModel();
    }
    void clear() { setLines(std::make_shared<StoredLines>(), m_itemSize.width()); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_lines->size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_lines->line(index.row());
        case Qt::SizeHintRole:
            return m_itemSize;
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    QSize m_itemSize;
    std::shared_ptr<const LineSource> m_lines;
};

} // namespace velmora
