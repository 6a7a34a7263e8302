#pragma once
// A list's statement as the back office's logic describes it and the grid (shopui::QueryModel)
// runs it:
//   select [WHERE (where) AND (filter)] [groupBy] ORDER BY orders[n]
// where the filter is the one the grid was given. Every "?" is bound: `params` are the values of
// those in `select` and `where`, in that order. Plain data, so that the logic describing a list
// needs no widgets.

#include "Database.h"

#include <string>
#include <vector>

namespace shopdata {

struct GridQuery {
    std::string select; // "SELECT ... FROM ..." without WHERE, GROUP BY or ORDER BY
    std::string where;  // a condition that always holds for this list, or empty
    Params params;
    std::string groupBy; // "GROUP BY ...", or empty
    // The orders the list may be shown in, each a whole ORDER BY clause without the words
    // "ORDER BY" that orders the rows completely (end it with the key): {"ITEM, ID",
    // "PRICE DESC, ID"}. At least one.
    std::vector<std::string> orders;
};

// The statement a list runs: `query` in its order number `order` with the condition `filter`
// (and its values) added to its own.
struct GridStatement {
    std::string sql;
    Params params;
};
inline GridStatement ComposeGridQuery(const GridQuery& query, int order = 0,
                                      const std::string& filter = {},
                                      const Params& filterParams = {}) {
    GridStatement c{query.select, query.params};
    if (!query.where.empty() && !filter.empty())
        c.sql += " WHERE (" + query.where + ") AND (" + filter + ")";
    else if (!query.where.empty())
        c.sql += " WHERE " + query.where;
    else if (!filter.empty())
        c.sql += " WHERE " + filter;
    c.params.insert(c.params.end(), filterParams.begin(), filterParams.end());
    if (!query.groupBy.empty()) c.sql += " " + query.groupBy;
    c.sql += " ORDER BY " + query.orders.at(static_cast<std::size_t>(order));
    return c;
}

} // namespace shopdata
