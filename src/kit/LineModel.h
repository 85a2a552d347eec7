#pragma once

#include <QColor>
#include <QSize>
#include <QStringListModel>

namespace velmora {

// The lines as the list shows them: every item as wide as the item width, so that long lines
// scroll sideways instead of being cut, and uniform sizes so that 100,000 lines cost nothing to
// lay out.
class LineModel : public QStringListModel
{
public:
    LineModel(QSize itemSize, QObject *parent) : QStringListModel(parent), m_itemSize(itemSize) {}

    void setLines(const QStringList &lines, int itemWidth)
    {
        m_itemSize.setWidth(itemWidth);
        setStringList(lines);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole) return m_itemSize;
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        return QStringListModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    QSize m_itemSize;
};

} // namespace velmora
