#include "ChartPoints.h"

#include "ReportIntervals.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace backoffice {

using shopdata::Date;
using shopdata::Decimal;
using shopdata::Row;

namespace {

// The interval index of the sale time, as the first column of a statement grouped by it.
const std::string& SlotColumn() {
    static const std::string column = IntervalIndexSql("ATIME") + " AS SLOT";
    return column;
}

Decimal Figure(const shopdata::Value& value) {
    return value.IsNull() ? Decimal(0, 3) : value.AsDecimal();
}

// The rows of one grouped SELECT, read in a read-only snapshot of its own.
std::vector<Row> Read(shopdata::Database& db, const ChartStatement& statement) {
    shopdata::Transaction tx = db.BeginSnapshot();
    std::vector<Row> rows = tx.Query(statement.sql, statement.params);
    tx.Commit();
    return rows;
}

// Zero as the sums (three decimals) and the counts (whole numbers) are written.
const Decimal NoSum(0, 3);
const Decimal NoCount(0, 0);

// Twelve zero points of a day's intervals, labelled by `label`.
ChartLine ZeroIntervals(std::string (*label)(int), const Decimal& zero = NoSum) {
    ChartLine line;
    line.reserve(IntervalCount);
    for (int i = 0; i < IntervalCount; ++i)
        line.push_back({label(i), zero, std::nullopt});
    return line;
}

// One zero point per day start..end.
ChartLine ZeroDays(const Date& start, const Date& end, const Decimal& zero = NoSum) {
    ChartLine line;
    for (const Date& day : DaysOf(start, end))
        line.push_back({DayLabel(day), zero, day});
    return line;
}

// The point of `line` a row's interval index (column `column`) stands for; none for a sale
// without a time.
ChartPoint* IntervalPoint(ChartLine& line, const Row& row, std::size_t column) {
    if (row[column].IsNull()) return nullptr;
    const std::int64_t slot = row[column].AsInt();
    if (slot < 0 || slot >= static_cast<std::int64_t>(line.size())) return nullptr;
    return &line[static_cast<std::size_t>(slot)];
}

// The point of `line` (one per day from `start`) a row's date (column `column`) stands for.
ChartPoint* DayPoint(ChartLine& line, const Date& start, const Row& row, std::size_t column) {
    if (row[column].IsNull()) return nullptr;
    const auto offset =
        (std::chrono::sys_days(row[column].AsDate()) - std::chrono::sys_days(start)).count();
    if (offset < 0 || offset >= static_cast<long long>(line.size())) return nullptr;
    return &line[static_cast<std::size_t>(offset)];
}

// A single line from rows of (key, figure): intervals or days.
ChartLine IntervalLine(const std::vector<Row>& rows, std::string (*label)(int),
                       const Decimal& zero) {
    ChartLine line = ZeroIntervals(label, zero);
    for (const Row& row : rows)
        if (ChartPoint* point = IntervalPoint(line, row, 0)) point->value = Figure(row[1]);
    return line;
}

ChartLine DayLine(const std::vector<Row>& rows, const Date& start, const Date& end,
                  const Decimal& zero) {
    ChartLine line = ZeroDays(start, end, zero);
    for (const Row& row : rows)
        if (ChartPoint* point = DayPoint(line, start, row, 0)) point->value = Figure(row[1]);
    return line;
}

// The operator place of a row (column 0), none outside 1..8.
std::optional<std::size_t> OperatorPlace(const Row& row) {
    if (row[0].IsNull()) return std::nullopt;
    const std::int64_t id = row[0].AsInt();
    if (id < 1 || id > ChartOperators) return std::nullopt;
    return static_cast<std::size_t>(id - 1);
}

const char* const PeriodCondition = " WHERE ADATE BETWEEN ? AND ?";

} // namespace

// ---------------------------------------------------------------------------------------------
// Labels and days

std::string SalesIntervalLabel(int index) {
    if (index < 0 || index >= IntervalCount)
        throw std::out_of_range("no interval " + std::to_string(index));
    char label[32];
    std::snprintf(label, sizeof label, "%02d:00:00 - %02d:00:00", index * 2, (index * 2 + 2) % 24);
    return label;
}

std::string IntervalStartLabel(int index) {
    if (index < 0 || index >= IntervalCount)
        throw std::out_of_range("no interval " + std::to_string(index));
    char label[16];
    std::snprintf(label, sizeof label, "%02d:00:01", index * 2);
    return label;
}

std::string DayLabel(const Date& day) {
    return shopdata::FormatDate(day);
}

std::vector<Date> DaysOf(const Date& start, const Date& end) {
    std::vector<Date> days;
    if (!start.ok() || !end.ok()) return days;
    for (std::chrono::sys_days d = start; d <= std::chrono::sys_days(end);
         d += std::chrono::days(1))
        days.emplace_back(d);
    return days;
}

// ---------------------------------------------------------------------------------------------
// The statements: each groups the journal's lines itself, so a sale is counted once, in the
// one interval or day it belongs to.

namespace chartsql {

ChartStatement SalesDay(const Date& day) {
    return {"SELECT " + SlotColumn() +
                ", SUM(TOTAL_PRICE) FROM RETAILS WHERE ADATE = ? GROUP BY 1 ORDER BY 1",
            {day}};
}

ChartStatement SalesPeriod(const Date& start, const Date& end) {
    return {std::string("SELECT ADATE, SUM(TOTAL_PRICE) FROM RETAILS") + PeriodCondition +
                " GROUP BY ADATE ORDER BY ADATE",
            {start, end}};
}

ChartStatement ArticleDay(const std::string& article, const Date& day) {
    return {"SELECT " + SlotColumn() +
                ", SUM(TOTAL_PRICE), SUM(COL) FROM RETAILS WHERE ARTNUM = ? AND ADATE = ? "
                "GROUP BY 1 ORDER BY 1",
            {article, day}};
}

ChartStatement ArticlePeriod(const std::string& article, const Date& start, const Date& end) {
    return {"SELECT ADATE, SUM(TOTAL_PRICE), SUM(COL) FROM RETAILS WHERE ARTNUM = ? AND ADATE "
            "BETWEEN ? AND ? GROUP BY ADATE ORDER BY ADATE",
            {article, start, end}};
}

ChartStatement OperatorsDay(const Date& day) {
    return {"SELECT OPERATOR_ID, " + SlotColumn() +
                ", SUM(TOTAL_PRICE) FROM RETAILS WHERE ADATE = ? GROUP BY 1, 2 ORDER BY 1, 2",
            {day}};
}

ChartStatement OperatorsPeriod(const Date& start, const Date& end) {
    return {std::string("SELECT OPERATOR_ID, ADATE, SUM(TOTAL_PRICE) FROM RETAILS") +
                PeriodCondition + " GROUP BY 1, 2 ORDER BY 1, 2",
            {start, end}};
}

ChartStatement FlowDay(const Date& day) {
    return {"SELECT " + SlotColumn() +
                ", COUNT(DISTINCT BON_NUMBER) FROM RETAILS WHERE ADATE = ? GROUP BY 1 ORDER BY 1",
            {day}};
}

ChartStatement FlowPeriod(const Date& start, const Date& end) {
    return {std::string("SELECT ADATE, COUNT(DISTINCT BON_NUMBER) FROM RETAILS") + PeriodCondition +
                " GROUP BY ADATE ORDER BY ADATE",
            {start, end}};
}

} // namespace chartsql

// ---------------------------------------------------------------------------------------------
// Sales

ChartLine SalesChart::Day(const Date& day) const {
    return IntervalLine(Read(db_, chartsql::SalesDay(day)), SalesIntervalLabel, NoSum);
}

ChartLine SalesChart::Period(const Date& start, const Date& end) const {
    if (DaysOf(start, end).empty()) return {};
    return DayLine(Read(db_, chartsql::SalesPeriod(start, end)), start, end, NoSum);
}

SalesChart::ArticleLines SalesChart::ArticleDay(const std::string& article, const Date& day) const {
    ArticleLines lines{ZeroIntervals(SalesIntervalLabel), ZeroIntervals(SalesIntervalLabel)};
    for (const Row& row : Read(db_, chartsql::ArticleDay(article, day))) {
        if (!IntervalPoint(lines.amounts, row, 0)) continue;
        IntervalPoint(lines.amounts, row, 0)->value = Figure(row[1]);
        IntervalPoint(lines.quantities, row, 0)->value = Figure(row[2]);
    }
    return lines;
}

SalesChart::ArticleLines SalesChart::ArticlePeriod(const std::string& article, const Date& start,
                                                   const Date& end) const {
    ArticleLines lines{ZeroDays(start, end), ZeroDays(start, end)};
    if (lines.amounts.empty()) return lines;
    for (const Row& row : Read(db_, chartsql::ArticlePeriod(article, start, end))) {
        if (!DayPoint(lines.amounts, start, row, 0)) continue;
        DayPoint(lines.amounts, start, row, 0)->value = Figure(row[1]);
        DayPoint(lines.quantities, start, row, 0)->value = Figure(row[2]);
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Operators: one statement gives all eight lines, each operator's groups its own.

OperatorLines OperatorChart::Day(const Date& day) const {
    OperatorLines lines;
    lines.fill(ZeroIntervals(IntervalStartLabel));
    for (const Row& row : Read(db_, chartsql::OperatorsDay(day)))
        if (const auto place = OperatorPlace(row))
            if (ChartPoint* point = IntervalPoint(lines[*place], row, 1))
                point->value = Figure(row[2]);
    return lines;
}

OperatorLines OperatorChart::Period(const Date& start, const Date& end) const {
    OperatorLines lines;
    lines.fill(ZeroDays(start, end));
    if (lines.front().empty()) return lines;
    for (const Row& row : Read(db_, chartsql::OperatorsPeriod(start, end)))
        if (const auto place = OperatorPlace(row))
            if (ChartPoint* point = DayPoint(lines[*place], start, row, 1))
                point->value = Figure(row[2]);
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Customer flow

ChartLine FlowChart::Day(const Date& day) const {
    return IntervalLine(Read(db_, chartsql::FlowDay(day)), IntervalStartLabel, NoCount);
}

ChartLine FlowChart::Period(const Date& start, const Date& end) const {
    if (DaysOf(start, end).empty()) return {};
    return DayLine(Read(db_, chartsql::FlowPeriod(start, end)), start, end, NoCount);
}

// ---------------------------------------------------------------------------------------------
// The shop's own days. Each look-up is the greatest date below the last one found, which the
// descending index on the sale date answers by reading one entry, however long the journal.

std::optional<Date> LastSalesDay(shopdata::Database& db) {
    const Row row = db.Lookups().QuerySingle("SELECT MAX(ADATE) FROM RETAILS");
    if (row[0].IsNull()) return std::nullopt;
    return row[0].AsDate();
}

std::vector<Date> LastSalesDays(shopdata::Database& db, int count) {
    std::vector<Date> days;
    if (count <= 0) return days;
    shopdata::Transaction tx = db.BeginSnapshot();
    Row row = tx.QuerySingle("SELECT MAX(ADATE) FROM RETAILS");
    while (!row[0].IsNull()) {
        days.insert(days.begin(), row[0].AsDate());
        if (static_cast<int>(days.size()) == count) break;
        row = tx.QuerySingle("SELECT MAX(ADATE) FROM RETAILS WHERE ADATE < ?", {days.front()});
    }
    tx.Commit();
    return days;
}

} // namespace backoffice
