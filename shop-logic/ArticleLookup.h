#pragma once
// An article as a till rings it up, read in one statement (through a server, one exchange):
// its catalogue row found by barcode, else by article number (or by its key), its stock row
// found by the code that was scanned and by the article's key, and its tax group's rate. Run it
// in the connection's look-up transaction (Database::Lookups) and it costs nothing more.

#include "Records.h"

#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace shoplogic {

struct ArticleLookup {
    std::optional<Article> article; // nothing found
    // The stock (COL) of the stock row whose barcode is the scanned code, and of the first stock
    // row of the article; empty when there is no such row. NULL counts as 0.
    std::optional<Decimal> stockByCode;
    std::optional<Decimal> stockByKey;
    Decimal rate{0, 2}; // RATES.RATE_SIZE of the article's tax group, 0 without a row

    // The stock row a new line goes by: the scanned code's, else the article's.
    std::optional<Decimal> Stock() const { return stockByCode ? stockByCode : stockByKey; }
};

// `typed` as the barcode field holds it: a barcode, else an article number. A text longer than
// a column can never equal a value in it and is not looked for there (the engine would refuse
// the comparison instead of finding nothing).
ArticleLookup LookUpArticle(shopdata::Transaction& tx, const std::string& typed);
// An article picked by its key (the search window); `scanned` is what stands for it.
ArticleLookup LookUpArticle(shopdata::Transaction& tx, std::int64_t articleKey,
                            const std::string& scanned);

} // namespace shoplogic
