#pragma once
// The goods movement report of the back office: the closed days' movements of the shop's
// articles from the movement history (AVAILABILITY_REPORT), summed per article and day, on seven
// pages (all movements, or one kind at a time), filtered by article group and by dates, in one
// order shared by every page. Read only.
//
// Every filter value is bound. Both dates are strict, as the report has always been: the start
// and end days themselves are not listed.

#include "Database.h"
#include "GridQuery.h"
#include "RegionalFormats.h"

#include <optional>
#include <string>
#include <vector>

namespace backoffice {

// The pages, in the order of their buttons.
enum class MovementPage { All, Broke, OutGoing, Sold, Payed, Incomm, Personal };
inline constexpr int MovementPageCount = 7;

// The sorting a click on a column title chooses; the quantity columns do not sort.
enum class MovementOrder { Date, Articul, Title, Description };

struct MovementFilter {
    std::optional<std::string> group = std::nullopt;    // the group's number (GROUPS.GROUPNUMBER)
    std::optional<shopdata::Date> start = std::nullopt; // "начална дата:": days after it
    std::optional<shopdata::Date> end = std::nullopt;   // "крайна дата:": days before it
};

// The page's list: result columns ADATE, ARTNUM, TITLE, DESCRIPTION and the page's sums (INCOMM,
// PAYED, OUTCOING, BROKE, PERSONAL, SOLDED on "Всички"; the one of its kind on the others), one
// row per article and day, with the filter in force, in `order` (the query's one order). Only
// history rows with a title whose article number is in the catalogue are listed, each once
// however many articles share its number; a quantity no row gives is 0.
shopdata::GridQuery MovementQuery(MovementPage page, const MovementFilter& filter,
                                  MovementOrder order = MovementOrder::Date);

// The groups of the drop-down (number and name), by name.
struct MovementReportGroup {
    std::string number;
    std::string name;
};
std::vector<MovementReportGroup> MovementGroups(shopdata::Database& db);

} // namespace backoffice
