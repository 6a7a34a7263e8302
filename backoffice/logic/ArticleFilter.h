#pragma once
// The three filters of the back office's article lists (the catalogue and the discounts): the
// articles of one group, those whose sale price's text starts with what was typed ("1,5" finds
// 1.500 and 1.550), and those whose description holds a text, compared in capitals. The
// condition binds every value; a "%" or "_" typed is looked for as itself.

#include "Database.h"

#include <string>
#include <utility>

namespace backoffice {

struct ArticleFilter {
    std::string groupName;   // GRP_NAME of the chosen group; empty: any group
    std::string price;       // as typed; "," counts as "."
    std::string description; // as typed; compared with UPPERCASE_DESCRIPTION
    bool Active() const { return !groupName.empty() || !price.empty() || !description.empty(); }
};

// The condition of the set filters joined with AND, columns named "ITEMS.<column>", with "?"
// for each value, and the values; an empty condition when no filter is set. For
// shopui::QueryModel::SetFilter.
std::pair<std::string, shopdata::Params> FilterCondition(const ArticleFilter& filter);

} // namespace backoffice
