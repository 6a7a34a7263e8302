/*
 * Implements the paged grid over a statement. ReadRows fetches each page with one extra row to
 * learn whether more follow; RunComposed replaces all rows, while AppendRows adds rows at the end
 * for fetchMore, FetchUpTo and FindKey. db_, select_, params_ and complete_ hold the statement in
 * force, which every later page and Reread reuse; query_, order_, filter_ and filterParams_ let
 * SortBy and SetFilter compose a new statement. Each entry point reads first and stores its state
 * only afterwards, so a throwing read leaves the previous list. setData passes an edit through the
 * save hook and puts the returned value into the row.
 */
#include "QueryModel.h"

#include "Guarded.h"
#include "RegionalFormats.h"

#include "Dialogs.h"

#include <QGuiApplication>
#include <memory>

namespace shopui {

QString PlainValue(const shopdata::Value& value) {
    return QString::fromStdString(value.AsString());
}

ValueFormat Number(int decimals) {
    return [decimals](const shopdata::Value& value) {
        // NULL gives an empty cell rather than a formatted value.
        if (value.IsNull()) return QString();
        return QString::fromStdString(shopdata::FormatFixed(value.AsDecimal(), decimals));
    };
}

ValueFormat PercentValue(int decimals) {
    return [decimals](const shopdata::Value& value) {
        if (value.IsNull()) return QString();
        return QString::fromStdString(shopdata::FormatFixed(value.AsDecimal(), decimals)) + " %";
    };
}

QString DateValue(const shopdata::Value& value) {
    if (value.IsNull()) return {};
    return QString::fromStdString(shopdata::FormatDate(value.AsDate()));
}

namespace {

std::vector<TableModel::Look> LooksOf(const std::vector<QueryColumn>& columns) {
    std::vector<TableModel::Look> looks;
    // One look per column, in the same order, so the view's column indexes and columns_ agree.
    for (const QueryColumn& c : columns)
        looks.push_back({QString::fromUtf8(c.title), c.chars, c.alignment});
    return looks;
}

} // namespace

QueryModel::QueryModel(std::vector<QueryColumn> columns, QObject* parent, int pageRows)
    : TableModel(LooksOf(columns), parent), columns_(std::move(columns)),
      pageRows_(std::max(1, pageRows)) {}

namespace {

// Rows first+1 .. first+count+1 of the statement: one row more than asked for tells whether
// more follow.
std::vector<shopdata::Row> ReadRows(shopdata::Database& db, const std::string& select,
                                    shopdata::Params params, std::size_t first, long long count) {
    // Worked: first 100 and count 100 give ROWS 101 TO 201, 101 rows, the last kept only as a sign
    // that more follow.
    params.emplace_back(static_cast<long long>(first + 1));
    // Summed in long long, so AllRows as count cannot overflow int.
    params.emplace_back(static_cast<long long>(first) + count + 1);
    return db.Lookups().Query(select + " ROWS ? TO ?", params);
}

} // namespace

void QueryModel::Run(shopdata::Database& db, std::string select, shopdata::Params params) {
    RunComposed(db, std::move(select), std::move(params));
    // Reset only after the read succeeded, so a failing Run keeps the previous list's orders and
    // filter too.
    opened_ = false;
    query_ = {};
    order_ = 0;
    filter_.clear();
    filterParams_.clear();
}

void QueryModel::RunComposed(shopdata::Database& db, std::string select, shopdata::Params params) {
    // The new statement takes over only once its first page is read.
    std::vector<shopdata::Row> page = ReadRows(db, select, params, 0, pageRows_);
    // With 100 rows a page: 101 rows back means more follow and the 101st is dropped; 100 or fewer
    // mean the statement is done.
    const bool complete = page.size() <= static_cast<std::size_t>(pageRows_);
    if (!complete) page.pop_back();
    db_ = &db;
    select_ = std::move(select);
    params_ = std::move(params);
    complete_ = complete;
    Replace(static_cast<int>(page.size()), [&] { rows_ = std::move(page); });
}

void QueryModel::Open(shopdata::Database& db, GridQuery query, int order) {
    shopdata::GridStatement c = shopdata::ComposeGridQuery(query, order);
    RunComposed(db, std::move(c.sql), std::move(c.params));
    opened_ = true;
    query_ = std::move(query);
    order_ = order;
    filter_.clear();
    filterParams_.clear();
}

void QueryModel::Show(shopdata::Database& db, GridQuery query, int order,
                      std::vector<shopdata::Row> rows) {
    shopdata::GridStatement c = shopdata::ComposeGridQuery(query, order);
    db_ = &db;
    select_ = std::move(c.sql);
    params_ = std::move(c.params);
    // The caller's rows are the whole list, so the view asks no further page; the composed
    // statement serves only SortBy, SetFilter and Reread.
    complete_ = true;
    opened_ = true;
    query_ = std::move(query);
    order_ = order;
    filter_.clear();
    filterParams_.clear();
    Replace(static_cast<int>(rows.size()), [&] { rows_ = std::move(rows); });
}

void QueryModel::SortBy(int order) {
    if (!opened_ || order < 0 || order >= static_cast<int>(query_.orders.size()))
        throw std::out_of_range("the list has no order " + std::to_string(order));
    // The filter in force goes into the new statement, so sorting keeps it.
    shopdata::GridStatement c = shopdata::ComposeGridQuery(query_, order, filter_, filterParams_);
    RunComposed(*db_, std::move(c.sql), std::move(c.params));
    // Changed only after the read worked; a throwing read leaves the old order.
    order_ = order;
}

void QueryModel::SetFilter(std::string condition, shopdata::Params values) {
    // A statement given to Run has no GridQuery to compose a filter into.
    if (!opened_) throw std::logic_error("a filter needs a list opened with Open");
    shopdata::GridStatement c = shopdata::ComposeGridQuery(query_, order_, condition, values);
    RunComposed(*db_, std::move(c.sql), std::move(c.params));
    filter_ = std::move(condition);
    filterParams_ = std::move(values);
}

void QueryModel::Reread() {
    // Nothing in force, before any statement or after Clear: nothing to read.
    if (!db_) return;
    RunComposed(*db_, select_, params_);
}

void QueryModel::Clear() {
    db_ = nullptr;
    select_.clear();
    params_.clear();
    // True, so the view asks no pages of a null db_.
    complete_ = true;
    opened_ = false;
    query_ = {};
    filter_.clear();
    filterParams_.clear();
    Replace(0, [&] { rows_.clear(); });
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !complete_;
}

void QueryModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // The view asks from its own events, where a failure has no caller to go to: it is shown in
    // the error box, the rows read so far stay, and the grid asks no more until the next Run.
    if (!Guarded(nullptr, [&] { AppendRows(pageRows_); })) complete_ = true;
}

void QueryModel::AppendRows(int count) {
    // The next page starts after the rows already held, at rows_.size().
    std::vector<shopdata::Row> page = ReadRows(*db_, select_, params_, rows_.size(), count);
    const bool complete = page.size() <= static_cast<std::size_t>(count);
    if (!complete) page.pop_back();
    complete_ = complete;
    // complete_ is set even when no rows came, so the view stops asking.
    if (page.empty()) return;
    const int first = static_cast<int>(rows_.size());
    // Rows go only at the end, so those the view already shows keep their indexes.
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    rows_.reserve(rows_.size() + page.size());
    for (shopdata::Row& row : page)
        rows_.push_back(std::move(row));
    endInsertRows();
}

void QueryModel::FetchUpTo(int rows) {
    if (rowCount() >= rows || !canFetchMore()) return;
    // With 100 rows a page: 100 held and 150 wanted read max(100, 50) = 100 more in one statement;
    // FetchAll's INT_MAX asks for everything left.
    AppendRows(std::max(pageRows_, rows - rowCount()));
}

shopdata::Value QueryModel::ValueAt(int row, const char* field) const {
    if (row < 0 || row >= rowCount()) return {};
    return RowAt(row)[field];
}

QString QueryModel::Text(int row, int column) const {
    const QueryColumn& c = columns_[static_cast<std::size_t>(column)];
    return c.format(rows_[static_cast<std::size_t>(row)][c.field]);
}

shopdata::Value QueryModel::KeyAt(int row) const {
    if (row < 0 || row >= rowCount() || !RowAt(row).Has(keyField_)) return {};
    return RowAt(row)[keyField_];
}

int QueryModel::FindKey(const shopdata::Value& key) {
    if (key.IsNull()) return -1;
    std::size_t searched = 0;
    // Reads grow as 100, 200, 400 rows with a page of 100, each read capped at a quarter of
    // INT_MAX.
    for (int more = pageRows_;; more *= 2) {
        // searched keeps its place, so rows already compared are not compared again after a read.
        for (; searched < rows_.size(); ++searched)
            if (KeyAt(static_cast<int>(searched)) == key) return static_cast<int>(searched);
        if (!canFetchMore()) return -1;
        AppendRows(std::min(more, std::numeric_limits<int>::max() / 4));
    }
}

void QueryModel::SetSaveHook(SaveHook save, RefusalSink refused) {
    save_ = std::move(save);
    refused_ = std::move(refused);
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = TableModel::flags(index);
    // Editable only when the column allows it and a save hook is set.
    if (index.isValid() && save_ && columns_[static_cast<std::size_t>(index.column())].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::EditRole && index.isValid()) {
        const QueryColumn& c = columns_[static_cast<std::size_t>(index.column())];
        // Without editFormat the editor starts with the shown text.
        if (!c.editFormat) return Text(index.row(), index.column());
        return c.editFormat(rows_[static_cast<std::size_t>(index.row())][c.field]);
    }
    return TableModel::data(index, role);
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Cleared first, so LastRefusal tells only this call's refusal.
    lastRefusal_.clear();
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const std::size_t row = static_cast<std::size_t>(index.row());
    const QueryColumn& column = columns_[static_cast<std::size_t>(index.column())];
    shopdata::Value stored;
    try {
        // Guarded shows database, file and system errors and returns false; CellRefused is none of
        // these, so it passes through Guarded to the catch below, and any other exception goes on
        // to the caller.
        if (!Guarded(nullptr, [&] { stored = save_(rows_[row], column, value.toString()); }))
            return false;
    } catch (const CellRefused& refusal) {
        lastRefusal_ = refusal.Reason();
        if (refused_)
            refused_(lastRefusal_);
        else
            Dialogs::Current().Message(nullptr, QGuiApplication::applicationDisplayName(),
                                       lastRefusal_);
        return false;
    }
    // The row with the field's new value; the other columns as they were read.
    const shopdata::Row& old = rows_[row];
    std::vector<shopdata::Value> values;
    values.reserve(old.Size());
    // Every value is copied, then each whose name matches the column's field regardless of case is
    // replaced, so a field written "price" finds PRICE.
    for (std::size_t k = 0; k < old.Size(); ++k)
        values.push_back(old[k]);
    const std::vector<std::string>& names = old.Names();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (QString::fromStdString(names[k]).compare(QString::fromUtf8(column.field),
                                                     Qt::CaseInsensitive) == 0)
            values[k] = stored;
    rows_[row] =
        shopdata::Row(std::make_shared<const std::vector<std::string>>(names), std::move(values));
    // The whole row is reported changed, since several columns may show the same field.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

namespace {

void AppendCsvField(std::string& out, const QString& text) {
    // toStdString gives UTF-8, so the export is UTF-8.
    const std::string field = text.toStdString();
    // Example: a;b is written as "a;b" in quotes, and say "hi" as "say ""hi""".
    const bool quoted = field.find_first_of(";\"\r\n") != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string QueryModel::Csv() {
    // Every remaining row is read first, so a throwing read ends the export before any text is
    // built.
    FetchAll();
    std::string out;
    auto line = [&](const std::function<QString(int)>& cell) {
        for (int column = 0; column < columnCount(); ++column) {
            if (column > 0) out += ';';
            AppendCsvField(out, cell(column));
        }
        out += "\r\n";
    };
    // The heading line holds the columns' titles as the looks keep them.
    line([&](int column) { return ColumnLook(column).title; });
    for (int row = 0; row < rowCount(); ++row)
        line([&](int column) { return Text(row, column); });
    return out;
}

} // namespace shopui
