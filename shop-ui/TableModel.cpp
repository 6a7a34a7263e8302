#include "TableModel.h"

#include "RegionalFormats.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace shopui {

std::function<QString(const shopdata::Decimal&)> Fixed(int decimals, int width) {
    return [decimals, width](const shopdata::Decimal& value) {
        return QString::fromStdString(shopdata::FormatFixed(value, decimals)).rightJustified(width);
    };
}

std::function<QString(const std::optional<shopdata::Decimal>&)> Percent(int decimals, int width) {
    return [decimals, width](const std::optional<shopdata::Decimal>& value) {
        const shopdata::Decimal shown = value ? *value : shopdata::Decimal(0, decimals);
        return (QString::fromStdString(shopdata::FormatFixed(shown, decimals)) + " %")
            .rightJustified(width);
    };
}

TableModel::TableModel(std::vector<Look> looks, QObject* parent)
    : QAbstractTableModel(parent), looks_(std::move(looks)) {}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(looks_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(ColumnLook(index.column()).alignment);
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ColumnLook(section).title;
}

void TableModel::ApplyWidths(QTableView& view) const {
    QHeaderView* header = view.horizontalHeader();
    for (int column = 0; column < columnCount(); ++column) {
        const int width = ColumnLook(column).width;
        if (width == Stretch)
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        else
            header->resizeSection(column, width);
    }
}

void TableModel::Replace(int newCount, const std::function<void()>& swap) {
    const int oldCount = rowCount();
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        swap();
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        swap();
        endInsertRows();
    } else {
        swap();
    }
    const int kept = std::min(oldCount, newCount);
    if (kept > 0) emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
}

} // namespace shopui
