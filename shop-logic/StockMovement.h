#pragma once
// How an article's stock moves: its stock row in AVAIBILITYES and its row of the period's
// movement sheet in AVAILABILITY_TEMP, both by relative updates, so two tills (or a till and
// the back office) moving the same article at once lose nothing of each other's change.
//
// A move is a part of a PeriodBooking (Period.h): the booking's turnover lock keeps a day
// closure from archiving the sheet under it, and the move locks the article's stock row (or,
// while the article has none, its catalogue row) before it looks for the sheet row, so two
// bookings of one article never both create a row.

#include "BookingBlock.h"
#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <string>

namespace shoplogic {

using shopdata::Decimal;

// The sheet column that records a movement.
enum class SheetColumn {
    Sold,       // SOLDED: a receipt
    Paid,       // PAYED: a delivery paid for at the till
    Delivered,  // INCOMM
    WrittenOut, // OUTGOING
    Scrapped,   // BROKE
    Personal,   // PERSONAL: the staff's own consumption
};
const char* SheetColumnName(SheetColumn column);

struct StockMove {
    std::int64_t articleKey = 0; // ITEMS.ID
    std::string articleNumber;   // ITEMS.ARTICUL
    std::string code;            // what the article was entered with: a barcode or its number
    std::string name;
    std::string description;
    Decimal stockChange{0, 3}; // added to the stock: negative for a sale
    SheetColumn column = SheetColumn::Sold;
    Decimal recorded{0, 3}; // added to `column` of the sheet
};

// Writes the move into `block`: moves the stock row by `stockChange` (creating it with that
// quantity when the article has none) and records the move in the article's sheet row
// (creating it with HAVE = the stock before the move and REMIND = HAVE + stockChange). A code
// other than the article number is written into the stock row as its barcode. Texts longer than
// their columns are cut (the stock row keeps 30 characters of the code and the article number).
void MoveStock(BookingBlock& block, const StockMove& move);
// The table and procedure references of one MoveStock (PeriodBooking::Part's `contexts`).
constexpr int MoveStockContexts = 1;

} // namespace shoplogic
