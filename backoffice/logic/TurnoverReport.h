#pragma once
// The turnover report of the back office in its three views, each within an optional date range:
//   by days:      the turnover records (REPORTS) with their income and expense totals;
//   by hours:     the sales (RETAILS) summed per day, two-hour interval and operator;
//   by operators: the sales summed per day and operator.
//
// Each view is one SELECT with its dates bound; the sales views group the sales themselves, so
// no work table is filled and two back offices reporting at once cannot disturb each other. The
// day view carries its totals in the same statement (aggregates over the listed rows), so the
// list and the totals shown under it can never disagree, even while the tills book.

#include "Database.h"
#include "Decimal.h"
#include "GridQuery.h"
#include "RegionalFormats.h"

#include <optional>
#include <string>
#include <vector>

namespace backoffice {

enum class TurnoverView { Days, Hours, Operators };

// The ticked date boxes; a bound that is not ticked does not restrict.
struct TurnoverRange {
    std::optional<shopdata::Date> start;
    std::optional<shopdata::Date> end;
};

// ---------------------------------------------------------------------------------------------
// The lists, for the grid

// Result columns REPORT_ID, R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, FINISHED, SUMA
// (REPORT − EXPENSE, a missing figure counting 0), INCOME_TOTAL and EXPENSE_TOTAL (the sums over
// every listed row). Keyed by REPORT_ID, ordered by it.
shopdata::GridQuery TurnoverDaysQuery(const TurnoverRange& range);
// Result columns ADATE, SLOT (the interval index 0..11, see ReportIntervals.h), OPERATORNAME,
// SUMA; one row per date, interval and operator with sales, in that order.
shopdata::GridQuery TurnoverHoursQuery(const TurnoverRange& range);
// Result columns ADATE, OPERATORNAME, SUMA; one row per date and operator with sales, ordered by
// date, operator and sum.
shopdata::GridQuery TurnoverOperatorsQuery(const TurnoverRange& range);
shopdata::GridQuery TurnoverQuery(TurnoverView view, const TurnoverRange& range);

// The whole statement of a list in its first order, with its values.
std::pair<std::string, shopdata::Params> TurnoverStatement(const shopdata::GridQuery& query);

// ---------------------------------------------------------------------------------------------
// Totals of the day view

struct TurnoverTotals {
    std::optional<shopdata::Decimal> income;   // "Общо приходи:", none without records
    std::optional<shopdata::Decimal> expenses; // "Общо разходи:", none without records
    shopdata::Decimal difference{0, 3}; // "Разлика /остатък:" |income| − |expenses|
};
// The totals a row of the day list carries (any row: they are the same in each).
TurnoverTotals TotalsOfDayRow(const shopdata::Row& row);
// |income| − |expenses|, a missing total counting 0, rounded to 3 decimals.
shopdata::Decimal TurnoverDifference(const std::optional<shopdata::Decimal>& income,
                                     const std::optional<shopdata::Decimal>& expenses);

struct TurnoverDays {
    std::vector<shopdata::Row> rows;
    TurnoverTotals totals;
};
// The day list and its totals, read in one read-only snapshot.
TurnoverDays ReadTurnoverDays(shopdata::Database& db, const TurnoverRange& range);

// ---------------------------------------------------------------------------------------------
// The sales views as rows

struct TurnoverSales {
    shopdata::Date date;
    int interval = -1; // the hour view's interval index; -1 in the operator view
    std::string operatorName;
    shopdata::Decimal sum;
};
std::vector<TurnoverSales> ReadTurnoverHours(shopdata::Database& db, const TurnoverRange& range);
std::vector<TurnoverSales> ReadTurnoverOperators(shopdata::Database& db,
                                                 const TurnoverRange& range);

} // namespace backoffice
