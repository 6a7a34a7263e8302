/*
 * Builds the turnover report's three list statements from a date range and reads them. Each view's
 * query function fills a GridQuery, TurnoverStatement joins its parts into one SQL text with the
 * bound dates, and the readers run that text. The day reader queries inside a snapshot and takes
 * the totals from the first row, because every row carries the same window sums. The hour and
 * operator readers share ReadSales, which turns each grouped row into a TurnoverSales.
 */
#include "TurnoverReport.h"

#include "ReportIntervals.h"

namespace backoffice {

namespace {

// The range's conditions on `column`, with their dates to bind.
std::pair<std::string, shopdata::Params> RangeCondition(const TurnoverRange& range,
                                                        const std::string& column) {
    // With both bounds set the condition reads "R_DATE >= ? AND R_DATE <= ?" and the values are
    // start then end, in the placeholders' order; with neither bound it stays empty and
    // TurnoverStatement adds no WHERE.
    std::string condition;
    shopdata::Params values;
    if (range.start) {
        condition = column + " >= ?";
        values.emplace_back(*range.start);
    }
    if (range.end) {
        // The AND is only put in after a start condition, so a range with only an end gives "col
        // <= ?" alone.
        condition += (condition.empty() ? "" : " AND ") + column + " <= ?";
        values.emplace_back(*range.end);
    }
    return {condition, values};
}

// A NULL total, such as a window SUM over figures that are all NULL, becomes no value rather than
// zero.
std::optional<shopdata::Decimal> Optional(const shopdata::Value& value) {
    if (value.IsNull()) return std::nullopt;
    return value.AsDecimal();
}

std::vector<TurnoverSales> ReadSales(shopdata::Database& db, const shopdata::GridQuery& query,
                                     bool hours) {
    const auto [sql, values] = TurnoverStatement(query);
    std::vector<TurnoverSales> sales;
    for (const shopdata::Row& row : db.Lookups().Query(sql, values)) {
        TurnoverSales s;
        s.date = row["ADATE"].AsDate();
        // SLOT is only looked at in the hour view, since the operator statement has no such
        // column; there, and for a NULL slot, the interval stays -1.
        s.interval = hours && !row["SLOT"].IsNull() ? static_cast<int>(row["SLOT"].AsInt()) : -1;
        s.operatorName = row["OPERATORNAME"].IsNull() ? "" : row["OPERATORNAME"].AsString();
        // A NULL group sum counts as 0 with 3 decimals.
        s.sum = row["SUMA"].IsNull() ? shopdata::Decimal(0, 3) : row["SUMA"].AsDecimal();
        sales.push_back(std::move(s));
    }
    return sales;
}

} // namespace

shopdata::GridQuery TurnoverDaysQuery(const TurnoverRange& range) {
    auto [where, values] = RangeCondition(range, "R_DATE");
    // The totals are window sums over exactly the rows the statement lists.
    return {"SELECT REPORT_ID, R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, FINISHED, "
            "COALESCE(REPORT, 0) - COALESCE(EXPENSE, 0) AS SUMA, SUM(REPORT) OVER () AS "
            "INCOME_TOTAL, SUM(EXPENSE) OVER () AS EXPENSE_TOTAL FROM REPORTS",
            std::move(where),
            std::move(values),
            "",
            {"REPORT_ID ASC"}};
}

shopdata::GridQuery TurnoverHoursQuery(const TurnoverRange& range) {
    auto [where, values] = RangeCondition(range, "ADATE");
    // Grouped by position: the interval is an expression of ATIME.
    return {"SELECT ADATE, " + IntervalIndexSql("ATIME") +
                " AS SLOT, OPERATORNAME, SUM(TOTAL_PRICE) AS SUMA FROM RETAILS",
            std::move(where),
            std::move(values),
            "GROUP BY 1, 2, 3",
            {"1 ASC, 2 ASC, 3 ASC"}};
}

shopdata::GridQuery TurnoverOperatorsQuery(const TurnoverRange& range) {
    auto [where, values] = RangeCondition(range, "ADATE");
    return {"SELECT ADATE, OPERATORNAME, SUM(TOTAL_PRICE) AS SUMA FROM RETAILS",
            std::move(where),
            std::move(values),
            "GROUP BY ADATE, OPERATORNAME",
            {"ADATE ASC, OPERATORNAME ASC, 3 ASC"}};
}

// Operators leaves the switch, so any value not matched above also gets the operator query and the
// function always returns one.
shopdata::GridQuery TurnoverQuery(TurnoverView view, const TurnoverRange& range) {
    switch (view) {
    case TurnoverView::Days:
        return TurnoverDaysQuery(range);
    case TurnoverView::Hours:
        return TurnoverHoursQuery(range);
    case TurnoverView::Operators:
        break;
    }
    return TurnoverOperatorsQuery(range);
}

std::pair<std::string, shopdata::Params> TurnoverStatement(const shopdata::GridQuery& query) {
    std::string sql = query.select;
    if (!query.where.empty()) sql += " WHERE " + query.where;
    if (!query.groupBy.empty()) sql += " " + query.groupBy;
    // Only the first order is used; query.orders must hold at least one entry.
    sql += " ORDER BY " + query.orders.front();
    return {sql, query.params};
}

shopdata::Decimal TurnoverDifference(const std::optional<shopdata::Decimal>& income,
                                     const std::optional<shopdata::Decimal>& expenses) {
    const shopdata::Decimal zero(0, 3);
    // Both totals count by magnitude: income 150.5 with expenses -20 gives 150.5 − 20 = 130.500,
    // and a missing expense total gives 150.500.
    return ((income ? income->Abs() : zero) - (expenses ? expenses->Abs() : zero)).Rounded(3);
}

TurnoverTotals TotalsOfDayRow(const shopdata::Row& row) {
    TurnoverTotals totals;
    totals.income = Optional(row["INCOME_TOTAL"]);
    totals.expenses = Optional(row["EXPENSE_TOTAL"]);
    totals.difference = TurnoverDifference(totals.income, totals.expenses);
    return totals;
}

TurnoverDays ReadTurnoverDays(shopdata::Database& db, const TurnoverRange& range) {
    const auto [sql, values] = TurnoverStatement(TurnoverDaysQuery(range));
    TurnoverDays days;
    // One snapshot read gives rows whose window totals match the listed rows.
    shopdata::Transaction tx = db.BeginSnapshot();
    days.rows = tx.Query(sql, values);
    tx.Commit();
    // With no record in the range the totals keep their defaults: no income, no expenses and a
    // difference of 0.
    if (!days.rows.empty()) days.totals = TotalsOfDayRow(days.rows.front());
    return days;
}

std::vector<TurnoverSales> ReadTurnoverHours(shopdata::Database& db, const TurnoverRange& range) {
    return ReadSales(db, TurnoverHoursQuery(range), true);
}

std::vector<TurnoverSales> ReadTurnoverOperators(shopdata::Database& db,
                                                 const TurnoverRange& range) {
    return ReadSales(db, TurnoverOperatorsQuery(range), false);
}

} // namespace backoffice
