/*
 * Shows a QueryModel as a row-selecting table with the till's keypad navigation. Rows are
 * identified by the model's key. KeepingCurrent remembers the current key, lets the model sort,
 * filter or reread, then finds that key again, falling back to the first row. Failures in these
 * steps go through Guarded, which shows them and returns false.
 */
#include "Grid.h"

#include "Guarded.h"
#include "QueryModel.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <algorithm>
#include <system_error>

namespace shopui {

namespace {

// The editor of a cell takes no more characters than the column's field holds.
class CellEditor : public QStyledItemDelegate {
  public:
    CellEditor(const QueryModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line-edit editors are limited, and only when the column's maxLength is positive;
        // zero leaves the field unbounded.
        const int maxLength = model_.ColumnAt(index.column()).maxLength;
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && maxLength > 0)
            line->setMaxLength(maxLength);
        return editor;
    }

  private:
    const QueryModel& model_;
};

} // namespace

Grid::Grid(QueryModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new CellEditor(*model, this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Every pair naming the clicked column calls SortBy, so a column listed twice sorts twice and
    // the later order is the one that remains.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        for (const auto& [sorted, order] : titleOrders_)
            if (sorted == column) SortBy(order);
    });
    model->ApplyWidths(*this);
}

void Grid::SetTitleOrders(std::vector<std::pair<int, int>> columnOrders) {
    titleOrders_ = std::move(columnOrders);
}

void Grid::SetColumnMenu(std::vector<QString> entries) {
    delete columnMenu_;
    columnMenu_ = new QMenu(this);
    for (int column = 0; column < model_->columnCount(); ++column) {
        const std::size_t k = static_cast<std::size_t>(column);
        // With three columns and entries {"", "Цена"}, column 1 shows "Цена", while columns 0 and
        // 2 fall back to the model's titles.
        const QString name = k < entries.size() && !entries[k].isEmpty()
                                 ? entries[k]
                                 : model_->ColumnLook(column).title;
        QAction* entry = columnMenu_->addAction(name);
        entry->setCheckable(true);
        // The check mark copies the column's state at build time; hiding a column by other means
        // later does not update it.
        entry->setChecked(!isColumnHidden(column));
        connect(entry, &QAction::toggled, this,
                [this, column](bool shown) { setColumnHidden(column, !shown); });
    }
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
    if (!columnMenu_) {
        QTableView::contextMenuEvent(event);
        return;
    }
    columnMenu_->popup(event->globalPos());
    event->accept();
}

shopdata::Value Grid::CurrentKey() const {
    return model_->KeyAt(currentIndex().row());
}

void Grid::MoveTo(int row) {
    // Out-of-range rows are ignored; the column stays as it was, or becomes column 0 when there is
    // no current index.
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex target = model_->index(row, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    scrollTo(target);
}

bool Grid::SetCurrentKey(const shopdata::Value& key) {
    const int row = model_->FindKey(key);
    // When the key is missing, the first row becomes current; on an empty list MoveTo ignores that
    // as well.
    MoveTo(row >= 0 ? row : 0);
    return row >= 0;
}

std::vector<shopdata::Value> Grid::SelectedKeys() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows follows the order of selection, so the rows are sorted to give the keys in list
    // order.
    std::sort(rows.begin(), rows.end());
    std::vector<shopdata::Value> keys;
    for (int row : rows)
        keys.push_back(model_->KeyAt(row));
    return keys;
}

bool Grid::KeepingCurrent(const std::function<void()>& work) {
    // The key is captured before work changes the rows; if work throws, SetCurrentKey never runs
    // and the cursor stays where it was.
    const shopdata::Value key = CurrentKey();
    return Guarded(this, [&] {
        work();
        SetCurrentKey(key);
    });
}

bool Grid::SortBy(int order) {
    return KeepingCurrent([&] { model_->SortBy(order); });
}

bool Grid::SetFilter(std::string condition, shopdata::Params values) {
    return KeepingCurrent([&] { model_->SetFilter(std::move(condition), std::move(values)); });
}

bool Grid::Reread() {
    return KeepingCurrent([&] { model_->Reread(); });
}

bool Grid::ExportCsv(const QString& path) {
    return Guarded(this, [&] {
        const std::string csv = model_->Csv();
        QSaveFile file(path);
        // QSaveFile replaces path only on commit, so a failed open, a short write or a failed
        // commit leaves no partial file; the thrown error carries the file's message to Guarded.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(csv.data(), static_cast<qint64>(csv.size())) !=
                static_cast<qint64>(csv.size()) ||
            !file.commit())
            throw std::system_error(std::make_error_code(std::errc::io_error),
                                    (path + ": " + file.errorString()).toStdString());
    });
}

void Grid::keyPressEvent(QKeyEvent* event) {
    const bool pad = event->modifiers() & Qt::KeypadModifier;
    // Only keypad 2 (down one) and keypad 8 (up one) are handled here; any other key, and any key
    // while a cell is being edited, gets the view's default handling.
    const int step = !pad ? 0 : event->key() == Qt::Key_2 ? 1 : event->key() == Qt::Key_8 ? -1 : 0;
    if (step == 0 || state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    const int row = currentIndex().row();
    int target = row < 0 ? 0 : row + step;
    // Past the rows read so far the next page comes first; past the real end the list wraps
    // around, as the till's lists do.
    if (target >= model_->rowCount() && !Guarded(this, [&] { model_->FetchUpTo(target + 1); }))
        return;
    if (target < 0 && !Guarded(this, [&] { model_->FetchAll(); })) return;
    const int rows = model_->rowCount();
    if (rows == 0) return;
    // With no current row the target is 0. Example: 10 rows, row 9, pad 2: target 10,
    // FetchUpTo(11) adds nothing, 10 mod 10 gives row 0; pad 8 on row 0: target -1, FetchAll, and
    // (-1 mod 10 + 10) mod 10 gives row 9.
    MoveTo((target % rows + rows) % rows);
}

void Grid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Widths are applied again after a font change, so they are recomputed for the new font.
    if (event->type() == QEvent::FontChange) model_->ApplyWidths(*this);
}

} // namespace shopui
