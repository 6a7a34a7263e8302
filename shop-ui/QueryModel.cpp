#include "QueryModel.h"

#include "Guarded.h"
#include "RegionalFormats.h"

namespace shopui {

QString PlainValue(const shopdata::Value& value) {
    return QString::fromStdString(value.AsString());
}

ValueFormat Number(int decimals) {
    return [decimals](const shopdata::Value& value) {
        if (value.IsNull()) return QString();
        return QString::fromStdString(shopdata::FormatFixed(value.AsDecimal(), decimals));
    };
}

QString DateValue(const shopdata::Value& value) {
    if (value.IsNull()) return {};
    return QString::fromStdString(shopdata::FormatDate(value.AsDate()));
}

namespace {

std::vector<TableModel::Look> LooksOf(const std::vector<QueryColumn>& columns) {
    std::vector<TableModel::Look> looks;
    for (const QueryColumn& c : columns)
        looks.push_back({QString::fromUtf8(c.title), c.chars, c.alignment});
    return looks;
}

} // namespace

QueryModel::QueryModel(std::vector<QueryColumn> columns, QObject* parent, int pageRows)
    : TableModel(LooksOf(columns), parent), columns_(std::move(columns)),
      pageRows_(std::max(1, pageRows)) {}

namespace {

// Rows first+1 .. first+count+1 of the statement: one row more than a page tells whether
// another page follows.
std::vector<shopdata::Row> ReadRows(shopdata::Database& db, const std::string& select,
                                    shopdata::Params params, std::size_t first, int count) {
    params.emplace_back(static_cast<long long>(first + 1));
    params.emplace_back(static_cast<long long>(first + static_cast<std::size_t>(count) + 1));
    return db.Lookups().Query(select + " ROWS ? TO ?", params);
}

} // namespace

std::vector<shopdata::Row> QueryModel::ReadPage(std::size_t first) const {
    return ReadRows(*db_, select_, params_, first, pageRows_);
}

void QueryModel::Run(shopdata::Database& db, std::string select, shopdata::Params params) {
    // The new statement takes over only once its first page is read.
    std::vector<shopdata::Row> page = ReadRows(db, select, params, 0, pageRows_);
    const bool complete = page.size() <= static_cast<std::size_t>(pageRows_);
    if (!complete) page.pop_back();
    db_ = &db;
    select_ = std::move(select);
    params_ = std::move(params);
    complete_ = complete;
    Replace(static_cast<int>(page.size()), [&] { rows_ = std::move(page); });
}

void QueryModel::Clear() {
    db_ = nullptr;
    select_.clear();
    params_.clear();
    complete_ = true;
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
    if (!Guarded(nullptr, [&] { AppendPage(); })) complete_ = true;
}

void QueryModel::AppendPage() {
    std::vector<shopdata::Row> page = ReadPage(rows_.size());
    const bool complete = page.size() <= static_cast<std::size_t>(pageRows_);
    if (!complete) page.pop_back();
    complete_ = complete;
    if (page.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    for (shopdata::Row& row : page)
        rows_.push_back(std::move(row));
    endInsertRows();
}

void QueryModel::FetchUpTo(int rows) {
    while (rowCount() < rows && canFetchMore())
        AppendPage();
}

shopdata::Value QueryModel::ValueAt(int row, const char* field) const {
    if (row < 0 || row >= rowCount()) return {};
    return RowAt(row)[field];
}

QString QueryModel::Text(int row, int column) const {
    const QueryColumn& c = columns_[static_cast<std::size_t>(column)];
    return c.format(rows_[static_cast<std::size_t>(row)][c.field]);
}

} // namespace shopui
