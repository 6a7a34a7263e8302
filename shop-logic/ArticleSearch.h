#pragma once
// Finding an article by a part of its name, its description or its barcode: the search of the
// till's search window and of the back office's, which differ only in which ticked box wins and
// in the order of the rows (SearchOptions).
//
// The key is bound, never written into the statement: an apostrophe is a character like any
// other, and "%", "_" and "\" typed in the key match only themselves. Name and description are
// compared in capitals (UPPERCASE_NAME, UPPERCASE_DESCRIPTION) with the key in capitals by the
// code page's rules, so small Cyrillic letters find capital ones. A key longer than a column
// holds, or with a character the catalogue's code page lacks, cannot occur in that column and is
// not looked for there. Only articles with a stock row are listed.

#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shoplogic {

using shopdata::Decimal;

// The article a search hands to the window that asked: by its key, with what stands for it.
struct FoundArticle {
    std::int64_t key = 0;      // ITEMS.ID
    std::string barcode;       // ITEMS.BARCODE
    std::string articleNumber; // ITEMS.ARTICUL
};

// What the sale window rings a chosen article up by, beside its key: the barcode, unless it is
// empty or blanks (as "  " stands for no barcode), else the article number.
std::string RingUpCode(const FoundArticle& article);

enum class MatchMode {
    StartsWith, // "Започва с . . ."
    Anywhere,   // "Навсякъде . . . "
    EndsWith,   // "Завършва с. . ."
};

// The ticked boxes.
struct SearchFields {
    bool name = true;
    bool description = true;
    bool barcode = false;
};

// Which boxes a search goes by when the barcode box is ticked beside the others.
enum class FieldPrecedence {
    // The till: a ticked barcode box searches the barcodes alone.
    BarcodeFirst,
    // The back office: name and description (either or both) win over the barcode, which is
    // searched only when it is the one box ticked.
    NameAndDescriptionFirst,
};

enum class ResultOrder {
    AsFound,              // the till: no ordering
    ByNameAndDescription, // the back office: by name, then description
};

struct SearchOptions {
    FieldPrecedence precedence = FieldPrecedence::BarcodeFirst;
    ResultOrder order = ResultOrder::AsFound;
    // At most this many rows are read; SearchResult::more says that there are others. A list
    // longer than this is of no use to an operator, who types more of the key instead, and it
    // keeps a short key on a large catalogue as quick as the first screen of rows.
    std::size_t limit = 500;
};

inline constexpr SearchOptions TillSearch{FieldPrecedence::BarcodeFirst, ResultOrder::AsFound};
inline constexpr SearchOptions BackOfficeSearch{FieldPrecedence::NameAndDescriptionFirst,
                                                ResultOrder::ByNameAndDescription};

struct SearchRequest {
    std::string key; // as typed (UTF-8)
    MatchMode mode = MatchMode::Anywhere;
    SearchFields fields;
};

// One row of the list: an article with one of its stock rows.
struct SearchRow {
    std::int64_t key = 0; // ITEMS.ID
    std::string barcode;
    std::string articleNumber; // ARTICUL
    std::string name;          // ITEM
    std::string description;
    Decimal price{0, 3};
    Decimal stock{0, 3}; // AVAIBILITYES.COL; NULL counts as 0

    FoundArticle Found() const { return {key, barcode, articleNumber}; }
};

struct SearchResult {
    std::vector<SearchRow> rows;
    bool more = false; // more rows matched than options.limit
};

// The condition a request comes to under these options, for the window and the tests to see
// which boxes it went by.
struct SearchPlan {
    bool name = false;
    bool description = false;
    bool barcode = false;
    bool Empty() const { return !name && !description && !barcode; }
};
SearchPlan PlanSearch(const SearchRequest& request, const SearchOptions& options);

// The matching rows. An empty key, or boxes that leave nothing to search, list nothing and ask
// the database nothing. It only reads: run it in the connection's look-up transaction
// (Database::Lookups), where it costs one statement.
SearchResult SearchArticles(shopdata::Transaction& tx, const SearchRequest& request,
                            const SearchOptions& options = TillSearch);

// The article's stock (COL of its stock row) as it is now; nothing when it has no stock row.
std::optional<Decimal> StockOf(shopdata::Transaction& tx, std::int64_t articleKey);

} // namespace shoplogic
