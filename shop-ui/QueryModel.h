#pragma once
// A read-only grid over a SELECT with bound parameters, described by a column table as
// TableModel's grids are: for each column its title, width, alignment, the result column it
// shows and the format. Rows are read a page at a time as the grid scrolls down (the view asks
// canFetchMore and fetchMore), so a month of sales shows its first screen without reading the
// rest. Each page is the statement again with "ROWS m TO n", run in the connection's read-only
// look-up transaction, so the statement must order its rows completely for the pages to join up.
//
//   const shopui::QueryColumn columns[] = {
//       {text::SalesPrice, 9, shopui::Right, "PRICE", shopui::Number(3)},
//   };

#include "TableModel.h"

#include "Database.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace shopui {

// Formats of a result value; NULL shows as an empty cell in each.
using ValueFormat = std::function<QString(const shopdata::Value&)>;
// As the engine gives it: texts as they are, dates "dd.mm.yyyy".
QString PlainValue(const shopdata::Value& value);
// A number with `decimals` decimals: Number(3) shows 5 as "5.000".
ValueFormat Number(int decimals);
// A date "dd.mm.yyyy".
QString DateValue(const shopdata::Value& value);

struct QueryColumn {
    const char* title;
    int chars; // as Column::chars
    Qt::Alignment alignment;
    const char* field; // the result column's name or alias
    ValueFormat format = PlainValue;
};

class QueryModel : public TableModel {
  public:
    static constexpr int DefaultPageRows = 100;

    explicit QueryModel(std::vector<QueryColumn> columns, QObject* parent = nullptr,
                        int pageRows = DefaultPageRows);

    // Runs `select` (without a ROWS clause) with `params` on `db` and shows its first page; the
    // rest follows as the grid asks for it. The rows already shown are replaced in place, as
    // RecordTableModel::SetRecords does. A database error leaves the previous rows and the
    // previous statement, and goes on to the caller.
    void Run(shopdata::Database& db, std::string select, shopdata::Params params = {});
    // No statement, no rows.
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // The next page, for the view. A database error is shown in the error box (shopui::Guarded);
    // the rows read so far stay and no more are asked for until the next Run.
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads pages until the statement has no more rows or `rows` are there. A database error
    // goes on to the caller, the rows read so far staying.
    void FetchUpTo(int rows);
    void FetchAll() { FetchUpTo(std::numeric_limits<int>::max()); }

    const shopdata::Row& RowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The value of a result column in a row; NULL for a row that is not there.
    shopdata::Value ValueAt(int row, const char* field) const;

  protected:
    QString Text(int row, int column) const override;

  private:
    std::vector<shopdata::Row> ReadPage(std::size_t first) const;
    void AppendPage();

    std::vector<QueryColumn> columns_;
    int pageRows_;
    shopdata::Database* db_ = nullptr;
    std::string select_;
    shopdata::Params params_;
    std::vector<shopdata::Row> rows_;
    bool complete_ = true;
};

} // namespace shopui
