#include "TableModel.h"

#include "RegionalFormats.h"

#include <QHeaderView>
#include <QStyle>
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
    : QAbstractTableModel(parent), looks_(std::move(looks)) {
    for (const Look& look : looks_)
        headerTexts_.push_back(look.title);
}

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
    return headerTexts_.at(static_cast<std::size_t>(section));
}

void TableModel::ApplyWidths(QTableView& view) {
    QHeaderView* header = view.horizontalHeader();
    // A cell draws its text inside the focus frame's margin on either side, beside a grid line.
    const int margin =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    const QFontMetrics cells(view.font());
    for (int column = 0; column < columnCount(); ++column) {
        const Look& look = ColumnLook(column);
        QString& shown = headerTexts_[static_cast<std::size_t>(column)];
        shown = look.title;
        if (look.chars == Stretch) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            continue;
        }
        // Digits are the widest characters of the amounts; a typewriter face has one width. The
        // screen draws each character on whole pixels, so they are counted one by one.
        const int texts = look.chars * cells.horizontalAdvance(QLatin1Char('0')) + margin;
        if (HeaderWidth(*header, shown) > texts) shown = TwoLineTitle(look.title);
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, std::max(texts, HeaderWidth(*header, shown)));
    }
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int HeaderWidth(const QHeaderView& header, const QString& title) {
    // The header measures its titles in bold, as it draws the sections of a selected row, and
    // keeps a margin on either side. Its own size hint is no help: it elides a title to the
    // section's present width.
    QFont bold = header.font();
    bold.setBold(true);
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return QFontMetrics(bold).size(0, title).width() + 2 * margin + 1;
}

QString TwoLineTitle(const QString& title) {
    const qsizetype hyphen = title.indexOf(QStringLiteral("- "));
    qsizetype split = hyphen >= 0 ? hyphen + 1 : -1;
    if (split < 0) {
        qsizetype longest = title.size();
        for (qsizetype at = title.indexOf(' '); at >= 0; at = title.indexOf(' ', at + 1)) {
            const qsizetype longer = std::max(at, title.size() - at - 1);
            if (longer < longest) {
                longest = longer;
                split = at;
            }
        }
    }
    if (split < 0) return title;
    return title.left(split) + '\n' + title.mid(split + 1).trimmed();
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
