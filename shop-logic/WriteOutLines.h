#pragma once
// Goods taken off the stock without a sale: a write-out line (the till's write-out window stages
// it as a pending WRITE_OUT row and moves the stock at once), its reversal and its recording,
// and scrap (a list of articles taken off as spoiled, with no WRITE_OUT row).
//
// Each call here is one booking (Period.h): it commits whole or leaves nothing, and what it
// depends on (the stock, the pending rows still being pending) it checks inside, under the locks
// of the rows it changes, so two stations working on the same articles or the same pending list
// never book anything twice or lose each other's change.
//
// Rows a till stages carry TILL and MAGAZIN_ID: their stock has moved already. The back office
// stages rows without TILL and moves the stock only when it records them; the pending list, the
// reversal and the recording here take only the till's rows.

#include "Period.h"
#include "ShopTexts.h"
#include "StockMovement.h"

#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shoplogic {

using shopdata::Decimal;

namespace text {
inline constexpr const char* WriteOutOverStock =
    "Количеството, което посочвате за изписване надвишава наличността!";
inline constexpr const char* WriteOutOverStockCaption = Message4Caption;
inline constexpr const char* NoStockRow =
    "Артикулът не може да бъде открит в таблица AVAIBILITYES!";
inline constexpr const char* NoStockRowCaption = "ТАВРЕН [ Съобщение AV1 ]";
} // namespace text

// An article leaving the stock, as the catalogue describes it.
struct OutgoingArticle {
    std::int64_t key = 0;      // ITEMS.ID
    std::string barcode;       // ITEMS.BARCODE
    std::string articleNumber; // ITEMS.ARTICUL
    std::string name;          // ITEMS.ITEM
    std::string description;   // ITEMS.DESCRIPTION
};

enum class OutgoingResult {
    Booked,
    NotEnoughStock, // the quantity is more than the article's stock
    NoStockRow,     // the article has no stock row: nothing can be taken off it
};

// A write-out line of the till: the article's stock goes down by |quantity| and its sheet row
// records |quantity| as OUTGOING (both in the article's one row, created with HAVE = the stock
// before), and a pending WRITE_OUT row of |quantity| is written for `station`'s till and shop.
// Refused, with nothing written, when the stock would go below zero or the article has no stock
// row. `quantity` must not be zero (std::invalid_argument); it is taken to 3 decimals.
OutgoingResult WriteOutLine(shopdata::Database& db, const PeriodOpener& station,
                            const OutgoingArticle& article, const Decimal& quantity);

// One article of the pending list: the till's pending rows of that article summed.
struct PendingWriteOut {
    std::int64_t articleKey = 0;
    std::string barcode, articleNumber, name, description;
    Decimal quantity{0, 3};
    std::vector<std::int64_t> rows; // WRITE_OUT.ID of the rows summed
};
struct PendingWriteOuts {
    std::vector<PendingWriteOut> articles; // in the order their first row was staged
    Decimal total{0, 3};
    // Every row of the list.
    std::vector<std::int64_t> Rows() const;
    bool Empty() const { return articles.empty(); }
};
// The pending rows the tills staged (OUTPTR <> 1 and TILL set), of every till of the shop.
PendingWriteOuts ReadPendingWriteOuts(shopdata::Transaction& tx);
PendingWriteOuts ReadPendingWriteOuts(shopdata::Database& db);

// Takes back the till's pending rows of one article (or of all articles): each row this booking
// deletes while it is still pending puts back onto the stock and the sheet exactly what it took
// off; rows another station deleted or recorded meanwhile are left alone. Afterwards the sheet
// rows of those articles that no longer record any movement are deleted. Returns the quantity
// put back.
Decimal CancelPendingWriteOuts(shopdata::Database& db, const PeriodOpener& station,
                               std::optional<std::int64_t> articleKey = std::nullopt);

// Records the write-out: exactly the rows given (the list the operator saw) get OUTPTR = 1, if
// they are still pending. Returns how many were recorded.
std::size_t RecordWriteOuts(shopdata::Database& db, const std::vector<std::int64_t>& rows);

// One article taken off by scrap.
struct OutgoingLine {
    OutgoingArticle article;
    std::string code; // what the article was entered with (its barcode or article number)
    Decimal quantity{0, 3};
};
// Takes the lines off the stock as one booking, each by |quantity|, recorded in `column` of the
// sheet (Scrapped for scrap). There is no check against the stock: it may go below zero. An
// article without a stock row refuses the whole list (NoStockRow) and nothing is booked.
OutgoingResult TakeOffStock(shopdata::Database& db, const PeriodOpener& station,
                            const std::vector<OutgoingLine>& lines, SheetColumn column);
inline OutgoingResult ScrapLines(shopdata::Database& db, const PeriodOpener& station,
                                 const std::vector<OutgoingLine>& lines) {
    return TakeOffStock(db, station, lines, SheetColumn::Scrapped);
}

} // namespace shoplogic
