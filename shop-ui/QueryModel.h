#pragma once
// A grid over a SELECT with bound parameters, described by a column table as TableModel's grids
// are: for each column its title, width, alignment, the result column it shows and the format.
// Rows are read a page at a time as the grid scrolls down (the view asks canFetchMore and
// fetchMore), so a month of sales or the whole catalogue shows its first screen without reading
// the rest. Each page is the statement again with "ROWS m TO n", run in the connection's
// read-only look-up transaction, so the statement must order its rows completely for the pages
// to join up.
//
//   const shopui::QueryColumn columns[] = {
//       {text::SalesPrice, 9, shopui::Right, "PRICE", shopui::Number(3)},
//   };
//
// The till's enquiries give the whole statement to Run. The back office's lists give a
// GridQuery to Open instead: the statement without its ORDER BY, the orders the list may be
// sorted in (a fixed table of clauses written in the program, chosen by number, so no text a
// user typed ever reaches the SQL), and filters as conditions with "?" and their values. Rows
// are known by a key column ("ID" unless told otherwise), which lets the grid (shopui::Grid)
// keep its current row when the list is read again or sorted otherwise. Columns marked editable
// save through the caller's hook, and the rows export as CSV exactly as the grid shows them.

#include "TableModel.h"

#include "Database.h"
#include "GridQuery.h"

#include <functional>
#include <limits>
#include <stdexcept>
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
// A percent: PercentValue(2) shows 12.5 as "12.50 %".
ValueFormat PercentValue(int decimals);

struct QueryColumn {
    const char* title;
    int chars; // as Column::chars
    Qt::Alignment alignment;
    const char* field; // the result column's name or alias
    ValueFormat format = PlainValue;
    // The cell can be edited when the model has a save hook (QueryModel::SetSaveHook).
    bool editable = false;
    // The text the editor starts with, when it differs from the shown one (a percent is edited
    // as "12.50", shown as "12.50 %"); by default the shown text.
    ValueFormat editFormat = {};
    // The characters the field holds: the grid's editor takes no more (0: no limit).
    int maxLength = 0;
};

// A back-office list's statement (shop-data/GridQuery.h).
using shopdata::GridQuery;

// What a save hook throws to refuse a value ("not a number", "the name is taken"): the cell
// keeps its previous value and the reason is reported.
class CellRefused : public std::runtime_error {
  public:
    explicit CellRefused(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& Reason() const { return reason_; }

  private:
    QString reason_;
};

class QueryModel : public TableModel {
  public:
    static constexpr int DefaultPageRows = 100;
    // The page of a list that is read whole in one statement, such as a list kept for printing:
    // there is no first screen to show early, and each further page would sort the rows again.
    static constexpr int AllRows = std::numeric_limits<int>::max();

    // Writes `text`, as typed into `column` of `row`, into the database and returns the value
    // the database now holds for the column's field (what the grid then shows). Throws
    // CellRefused to refuse the value; a database error (shopdata::DatabaseError) goes to the
    // error box. Either way the cell keeps its previous value.
    using SaveHook = std::function<shopdata::Value(const shopdata::Row& row,
                                                   const QueryColumn& column, const QString& text)>;
    // Where a refusal is reported; by default the plain message box (shopui::Dialogs).
    using RefusalSink = std::function<void(const QString& reason)>;

    explicit QueryModel(std::vector<QueryColumn> columns, QObject* parent = nullptr,
                        int pageRows = DefaultPageRows);

    // Runs `select` (without a ROWS clause) with `params` on `db` and shows its first page; the
    // rest follows as the grid asks for it. The rows already shown are replaced in place, as
    // RecordTableModel::SetRecords does. A database error leaves the previous rows and the
    // previous statement, and goes on to the caller. The list has no orders or filter then.
    void Run(shopdata::Database& db, std::string select, shopdata::Params params = {});
    // Shows a back-office list in its order number `order`, without a filter. A database error
    // leaves the previous list and goes on to the caller, as in Run.
    void Open(shopdata::Database& db, GridQuery query, int order = 0);
    // Shows `rows`, the whole list `query` gives in order `order`, read by the caller (a list
    // read in one snapshot with its totals, so that the two agree); sorting and reading again
    // go on from the statement as Open's do.
    void Show(shopdata::Database& db, GridQuery query, int order, std::vector<shopdata::Row> rows);
    // Reads the list again in another of its orders, keeping the filter. Throws
    // std::out_of_range for an order the list does not have.
    void SortBy(int order);
    int Order() const { return order_; }
    // Reads the list again with only the rows that meet `condition` (with "?" for each of
    // `values`, which are bound, never written into the statement); an empty condition shows
    // all rows. On a database error the previous filter and rows stay.
    void SetFilter(std::string condition, shopdata::Params values = {});
    // The statement in force read again from its first page (what others changed shows).
    void Reread();
    // No statement, no rows.
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // The next page, for the view. A database error is shown in the error box (shopui::Guarded);
    // the rows read so far stay and no more are asked for until the next Run.
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads until the statement has no more rows or `rows` are there, the missing rows (at least
    // a page) in one statement. A database error goes on to the caller, the rows read so far
    // staying.
    void FetchUpTo(int rows);
    void FetchAll() { FetchUpTo(std::numeric_limits<int>::max()); }

    const QueryColumn& ColumnAt(int column) const {
        return columns_.at(static_cast<std::size_t>(column));
    }
    const shopdata::Row& RowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The value of a result column in a row; NULL for a row that is not there.
    shopdata::Value ValueAt(int row, const char* field) const;

    // The key column that tells rows apart ("ID" by default).
    void SetKeyField(std::string field) { keyField_ = std::move(field); }
    const std::string& KeyField() const { return keyField_; }
    // A row's key; NULL for a row that is not there or a statement without the key column.
    shopdata::Value KeyAt(int row) const;
    // The row with this key, reading further pages (each twice the last) until it is found or
    // the statement has no more rows; -1 when there is none. A database error goes on.
    int FindKey(const shopdata::Value& key);

    void SetSaveHook(SaveHook save, RefusalSink refused = {});
    // Why the last setData saved nothing when the hook refused it; empty otherwise.
    const QString& LastRefusal() const { return lastRefusal_; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Every row of the statement (the rest is read first) as CSV in UTF-8: a line of the column
    // titles, then a line per row with each cell's text as the grid shows it. Fields are
    // separated by ';' (the separator spreadsheets of a Bulgarian locale expect, where ',' is
    // the decimal comma); a field holding ';', '"', a line break or a leading or trailing blank
    // is put in double quotes with its quotes doubled. Lines end in CR LF. No byte-order mark.
    // A database error goes on to the caller.
    std::string Csv();

  protected:
    QString Text(int row, int column) const override;

  private:
    void RunComposed(shopdata::Database& db, std::string select, shopdata::Params params);
    void AppendRows(int count);

    std::vector<QueryColumn> columns_;
    int pageRows_;
    shopdata::Database* db_ = nullptr;
    std::string select_;
    shopdata::Params params_;
    std::vector<shopdata::Row> rows_;
    bool complete_ = true;

    GridQuery query_;
    bool opened_ = false; // a GridQuery is in force, not a statement of Run
    int order_ = 0;
    std::string filter_;
    shopdata::Params filterParams_;
    std::string keyField_ = "ID";

    SaveHook save_;
    RefusalSink refused_;
    QString lastRefusal_;
};

} // namespace shopui
