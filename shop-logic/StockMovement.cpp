#include "StockMovement.h"

#include "Columns.h"
#include "RegionalFormats.h"

namespace shoplogic {

using namespace shopdata;
using columns::FirstCharacters;

const char* SheetColumnName(SheetColumn column) {
    switch (column) {
    case SheetColumn::Sold:
        return "SOLDED";
    case SheetColumn::Paid:
        return "PAYED";
    case SheetColumn::Delivered:
        return "INCOMM";
    case SheetColumn::WrittenOut:
        return "OUTGOING";
    case SheetColumn::Scrapped:
        return "BROKE";
    case SheetColumn::Personal:
        return "PERSONAL";
    }
    return "SOLDED";
}

void MoveStock(BookingBlock& b, const StockMove& move) {
    // The database's MOVE_STOCK does the work (see the shop schema); the block calls it once
    // per article, repeated when it meets another booking's change.
    b.AddRepeatable(
        "EXECUTE PROCEDURE MOVE_STOCK (" + b.Input("INTEGER", move.articleKey) + ", " +
        b.Input("VARCHAR(30)", FirstCharacters(move.code, 30)) + ", " +
        b.Input("VARCHAR(32)", FirstCharacters(move.articleNumber, 32)) + ", " +
        b.Input("VARCHAR(30)", FirstCharacters(move.name, 30)) + ", " +
        b.Input("VARCHAR(62)", FirstCharacters(move.description, 62)) + ", " +
        b.Input("NUMERIC(18,3)", move.stockChange) + ", '" + SheetColumnName(move.column) + "', " +
        b.Input("NUMERIC(18,3)", move.recorded) + ", " +
        // A typed article number is not a barcode: the stock row keeps its barcode then.
        b.Input("SMALLINT", move.code != move.articleNumber ? 1 : 0) + ", " +
        b.Common("TODAY", "DATE", Today()) + ");");
}

} // namespace shoplogic
