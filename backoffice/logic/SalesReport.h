#pragma once
// The sales report of the back office: the receipt lines of the shop joined with their
// articles (a line whose article was deleted from the catalogue is not listed), under date,
// time, operator, group, price and description filters, in the default order or sorted by a
// column.
//
// Every value a filter holds is bound, never written into the statement. The price filter lists
// the lines whose price, written as the list shows it ("1.550"), starts with the typed text:
// the price column is cast to text (a NUMERIC(18,3) becomes "1.550" with all three decimals)
// and compared with STARTING WITH, which takes the typed text literally, so "%" or "_" match
// only themselves. The description is compared in capitals against UPPERCASE_DESCRIPTION with
// LIKE, its "%", "_" and "\" escaped. A text no stored value can hold (longer than its column,
// or with a character the shop's code page lacks) matches nothing and never reaches the engine.

#include "Database.h"
#include "GridQuery.h"
#include "RegionalFormats.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice {

// What the ticked boxes ask for; a value counts only while its box is ticked. Both bounds of
// the date and the time range are inclusive; the end time takes its whole second.
struct SalesFilter {
    std::optional<shopdata::Date> start;          // "начална дата:"
    std::optional<shopdata::Date> end;            // "крайна дата:"
    std::optional<shopdata::TimeOfDay> startTime; // "начален час:"
    std::optional<shopdata::TimeOfDay> endTime;   // "краен час:"
    std::optional<std::string> operatorName;      // "Продажби от Оператор:"
    std::optional<std::string> group;             // "Име на група:"
    std::optional<std::string> price; // "Артикули, които имат цена:" as typed
    std::optional<std::string> description; // "Артикули, съдържащи в описанието си:"
};

// The list's columns, in the order the window shows them.
enum class SalesColumn {
    Bon,
    Date,
    Time,
    Operator,
    Barcode,
    Articul,
    Item,
    Description,
    GroupNumber,
    GroupName,
    Rate,
    BuyPrice,
    NetPrice,
    GrossPrice,
    Price,
    Discount,
    Quantity,
    Total,
};
inline constexpr int SalesColumnCount = 18;

// The result column each list column shows (RETAILS' value where both tables have one).
const char* SalesField(SalesColumn column);

// The order number of the list (GridQuery::orders) that sorts by `column` first and then in
// the default order; -1 for "кол.", which does not sort. Order 0 is the default order: date,
// time, and the lines of one moment in the order they were rung up (the journal's index gives
// a year of sales in that order without sorting it).
int SalesOrder(SalesColumn column);

// The conditions of the ticked boxes, each whole, joined by AND in the order of SalesFilter,
// with their values to bind; empty when nothing is ticked.
std::pair<std::string, shopdata::Params> SalesCondition(const SalesFilter& filter);
// The list with the filter's conditions in force, in its default order.
shopdata::GridQuery SalesListQuery(const SalesFilter& filter = {});

// The names of the operators with a name, by their number, and of the groups, by theirs, for
// the two drop-downs.
std::vector<std::string> SalesOperators(shopdata::Database& db);
std::vector<std::string> SalesGroups(shopdata::Database& db);

} // namespace backoffice
