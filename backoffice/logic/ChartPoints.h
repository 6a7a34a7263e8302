#pragma once
// The figures of the back office's charts: the sales (amounts and quantities), the operators'
// takings and the customer flow (receipts), each for one day in its twelve two-hour intervals
// or for a range of days, one point per day.
//
// Every line is one grouped SELECT on the sales journal (RETAILS), run in a read-only snapshot;
// the intervals and days without sales are completed with zero points here. No work table is
// filled, so two back offices charting at once never disturb each other, and a line's points
// depend on its own article, date or range alone, however often it is drawn. The intervals are
// those of ReportIntervals.h: each sale lies in exactly one (02:00:00 in the first, 02:00:01 in
// the second, 00:00:00 in the first).

#include "Database.h"
#include "Decimal.h"
#include "RegionalFormats.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace backoffice {

struct ChartPoint {
    std::string label;                 // the x axis' text: the interval's label, or the day
    shopdata::Decimal value{0, 3};     // the sum or the count; 0 where nothing was sold
    std::optional<shopdata::Date> day; // the day of a point by days
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};
using ChartLine = std::vector<ChartPoint>;

// The label of interval `index` (0..11) on the sales charts: "00:00:00 - 02:00:00" ...
// "22:00:00 - 00:00:00".
std::string SalesIntervalLabel(int index);
// The label of interval `index` on the operator and customer-flow charts, its first second:
// "00:00:01", "02:00:01" ... "22:00:01".
std::string IntervalStartLabel(int index);
// The label of a point by days: "dd.mm.yyyy".
std::string DayLabel(const shopdata::Date& day);

// The days start..end, both included (none when end is before start).
std::vector<shopdata::Date> DaysOf(const shopdata::Date& start, const shopdata::Date& end);

// ---------------------------------------------------------------------------------------------
// Sales: "Графики на продажбите"

class SalesChart {
  public:
    explicit SalesChart(shopdata::Database& db) : db_(db) {}

    // The day's takings (TOTAL_PRICE) per interval: twelve points labelled by SalesIntervalLabel.
    // The day view, and each line of the comparison of days.
    ChartLine Day(const shopdata::Date& day) const;
    // The takings per day, start..end: one point per day, each with its day.
    ChartLine Period(const shopdata::Date& start, const shopdata::Date& end) const;

    // One article's sales (ARTNUM), as amounts (TOTAL_PRICE) and as quantities (COL).
    struct ArticleLines {
        ChartLine amounts;
        ChartLine quantities;
    };
    // Per interval of one day (labels as Day).
    ArticleLines ArticleDay(const std::string& article, const shopdata::Date& day) const;
    // Per day, start..end (as Period).
    ArticleLines ArticlePeriod(const std::string& article, const shopdata::Date& start,
                               const shopdata::Date& end) const;

  private:
    shopdata::Database& db_;
};

// ---------------------------------------------------------------------------------------------
// Operators: "Графики на Операторите", one line per operator place 1..8 (RETAILS.OPERATOR_ID)

inline constexpr int ChartOperators = 8;
using OperatorLines = std::array<ChartLine, ChartOperators>; // [0] is operator 1

class OperatorChart {
  public:
    explicit OperatorChart(shopdata::Database& db) : db_(db) {}

    // Each operator's takings per interval of the day: twelve points each, labelled by
    // IntervalStartLabel.
    OperatorLines Day(const shopdata::Date& day) const;
    // Each operator's takings per day, start..end.
    OperatorLines Period(const shopdata::Date& start, const shopdata::Date& end) const;

  private:
    shopdata::Database& db_;
};

// ---------------------------------------------------------------------------------------------
// Customer flow: "Графики на човекопотока", one customer per receipt (distinct BON_NUMBER)

class FlowChart {
  public:
    explicit FlowChart(shopdata::Database& db) : db_(db) {}

    // The receipts per interval of the day: twelve points labelled by IntervalStartLabel. A
    // receipt counts once in an interval, however many of its lines lie there. The day view,
    // and each line of the comparison of days.
    ChartLine Day(const shopdata::Date& day) const;
    // The receipts per day, start..end.
    ChartLine Period(const shopdata::Date& start, const shopdata::Date& end) const;

  private:
    shopdata::Database& db_;
};

// ---------------------------------------------------------------------------------------------
// Where the charts open: on the shop's own days

// The last day with sales, none in a shop that never sold.
std::optional<shopdata::Date> LastSalesDay(shopdata::Database& db);
// The last `count` days with sales, the oldest first (fewer in a young shop).
std::vector<shopdata::Date> LastSalesDays(shopdata::Database& db, int count);

// ---------------------------------------------------------------------------------------------
// The grouped SELECTs behind the lines, with their values to bind, so that they can be measured
// beside the database's own command-line tool. The interval lines return the interval index
// (0..11, NULL for a sale without a time) as their first column, the day lines the date; the
// operator lines have OPERATOR_ID before them (every operator: those outside 1..8 are left out
// by the program); then the sum or count, and for the article lines the amount and the quantity.

struct ChartStatement {
    std::string sql;
    shopdata::Params params;
};

namespace chartsql {
ChartStatement SalesDay(const shopdata::Date& day);
ChartStatement SalesPeriod(const shopdata::Date& start, const shopdata::Date& end);
ChartStatement ArticleDay(const std::string& article, const shopdata::Date& day);
ChartStatement ArticlePeriod(const std::string& article, const shopdata::Date& start,
                             const shopdata::Date& end);
ChartStatement OperatorsDay(const shopdata::Date& day);
ChartStatement OperatorsPeriod(const shopdata::Date& start, const shopdata::Date& end);
ChartStatement FlowDay(const shopdata::Date& day);
ChartStatement FlowPeriod(const shopdata::Date& start, const shopdata::Date& end);
} // namespace chartsql

} // namespace backoffice
