#pragma once
// How an article's stock moves: its stock row in AVAIBILITYES and its row of the period's
// movement sheet in AVAILABILITY_TEMP, both by relative updates, so two tills (or a till and
// the back office) moving the same article at once lose nothing of each other's change.
//
// Call it only inside RunPeriodBooking (Period.h): the period lock is what keeps the sheet at
// one row per article and keeps a day closure from archiving the sheet under a booking.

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

// Moves the stock row by `stockChange` (creating it with that quantity when the article has
// none) and records the move in the article's sheet row (creating it with HAVE = the stock
// before the move and REMIND = HAVE + stockChange). A code other than the article number is
// written into the stock row as its barcode.
void MoveStock(shopdata::Transaction& tx, const StockMove& move);

} // namespace shoplogic
