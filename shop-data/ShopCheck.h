#pragma once
// Consistency checks of a shop database, the ones a till relies on between two day closures:
// - the stock of every article that moved in the period equals the closing quantity REMIND of
//   its movement row, REMIND follows from the row's own columns, and an article has at most one
//   movement row and one stock row;
// - all lines of a receipt share one date and one operator;
// - no pending delivery or write-out line points to an article that does not exist;
// - no generator lags behind the keys of its table (the next new row would collide).

#include "Database.h"

#include <string>
#include <vector>

namespace shopdata {

// One line per problem found; empty when the database is consistent.
std::vector<std::string> CheckShopDatabase(Database& db);

} // namespace shopdata
