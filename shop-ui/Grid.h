#pragma once
// The grid of the back office's lists (and of any list over a QueryModel): whole rows selected,
// several at once with Ctrl and Shift, the numeric pad's 2 and 8 moving to the next and the
// previous row as in the till's lists (wrapping around at both ends), column widths from the
// model's column table, editors that stop at the column's maxLength, and the current row kept by
// its key when the list is read again, sorted otherwise or filtered.
//
//   auto* grid = new shopui::Grid(model, this);
//   grid->SortBy(2);                       // the list's third order, on the same article
//   std::vector<shopdata::Value> ids = grid->SelectedKeys();

#include "Database.h"

#include <QString>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

class QMenu;

namespace shopui {

class QueryModel;

class Grid : public QTableView {
  public:
    explicit Grid(QueryModel* model, QWidget* parent = nullptr);

    QueryModel& Model() const { return *model_; }

    // The key of the current row; NULL when there is none.
    shopdata::Value CurrentKey() const;
    // Makes the row with this key current and selects it, reading further rows to find it. False
    // (and the cursor on the first row) when the list has no such row. A database error goes on.
    bool SetCurrentKey(const shopdata::Value& key);
    // The keys of the selected rows, in the order of the list.
    std::vector<shopdata::Value> SelectedKeys() const;

    // The model's operations of the same names, the current row kept by its key (or the first
    // row when it is gone). A database error is shown in the error box and the list stays as it
    // was; false then.
    bool SortBy(int order);
    bool SetFilter(std::string condition, shopdata::Params values = {});
    bool Reread();

    // A click on the title of one of these columns sorts the list in the order given with it
    // ({column, order number of the GridQuery}); the other titles do not sort.
    void SetTitleOrders(std::vector<std::pair<int, int>> columnOrders);

    // The column menu of a right click on the list: one checkable entry per column, named by
    // `entries` (the column's title where an entry is empty or missing), checked while the
    // column shows; choosing an entry hides or shows its column. Hidden columns are not printed.
    void SetColumnMenu(std::vector<QString> entries);
    // The menu as the right click shows it; nullptr without SetColumnMenu.
    QMenu* ColumnMenu() const { return columnMenu_; }

    // Writes every row of the list as the model's CSV into `path`. A database or file error is
    // shown in the error box; false then, and no file is left half written.
    bool ExportCsv(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool KeepingCurrent(const std::function<void()>& work);
    void MoveTo(int row);

    QueryModel* model_;
    std::vector<std::pair<int, int>> titleOrders_;
    QMenu* columnMenu_ = nullptr;
};

} // namespace shopui
