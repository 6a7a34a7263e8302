#include "StockMovement.h"

#include "Columns.h"
#include "Records.h"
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

// The smallest key among the article's rows into `into` (left as it is without rows): the few
// rows come through the ITEM_ID index. (MIN(ID) or ORDER BY ID would walk the key index from
// its start, and ORDER BY ID + 0 costs a sort in every statement.)
std::string FirstRow(const char* table, const std::string& itemId, const char* into) {
    return std::string("FOR SELECT ID FROM ") + table + " WHERE ITEM_ID = " + itemId +
           " INTO :ROW_ID DO\n  IF (" + into + " IS NULL OR ROW_ID < " + into + ") THEN " + into +
           " = ROW_ID;\n";
}

void MoveStock(BookingBlock& b, const StockMove& move) {
    b.Local("STOCK_ID", "INTEGER");
    b.Local("STOCK_BEFORE", "NUMERIC(18,3)");
    b.Local("SHEET_ID", "INTEGER");
    b.Local("LOCKED_ITEM", "INTEGER");
    b.Local("ROW_ID", "INTEGER");
    b.Local("ITEM_KEY_TEXT", "VARCHAR(20)");
    const std::string key = b.Input("INTEGER", move.articleKey);
    const std::string code = b.Input("VARCHAR(30)", FirstCharacters(move.code, 30));
    const std::string articleNumber =
        b.Input("VARCHAR(32)", FirstCharacters(move.articleNumber, 32));
    const std::string change = b.Input("NUMERIC(18,3)", move.stockChange);
    // A typed article number is not a barcode: the stock row keeps its barcode then.
    const std::string newBarcode = b.Input("SMALLINT", move.code != move.articleNumber ? 1 : 0);
    // The stock row first: its lock orders the bookings of this article.
    std::string m = "STOCK_ID = NULL;\nSTOCK_BEFORE = NULL;\nSHEET_ID = NULL;\n";
    m += FirstRow("AVAIBILITYES", key, "STOCK_ID");
    // No stock row yet: the catalogue row stands in as the article's lock while one is made.
    m += "IF (STOCK_ID IS NULL) THEN\nBEGIN\n"
         "  SELECT ID FROM ITEMS WHERE ID = " +
         key + " WITH LOCK INTO :LOCKED_ITEM;\n" + FirstRow("AVAIBILITYES", key, "STOCK_ID") +
         "END\n";
    m += "IF (STOCK_ID IS NULL) THEN\nBEGIN\n"
         "  EXECUTE PROCEDURE AVAIBILITYES_I (0, " +
         code + ", LEFT(" + articleNumber + ", 30), " + change +
         ", 0) RETURNING_VALUES :STOCK_ID;\n"
         "  UPDATE AVAIBILITYES SET ITEM_ID = " +
         key + " WHERE ID = :STOCK_ID;\nEND\n";
    m += "ELSE UPDATE AVAIBILITYES SET BARCODE = IIF(" + newBarcode + " = 1, " + code +
         ", BARCODE), ARTNUM = LEFT(" + articleNumber + ", 30), ITEM_ID = " + key +
         ", COL = COALESCE(COL, 0) + " + change +
         " WHERE ID = :STOCK_ID RETURNING OLD.COL INTO :STOCK_BEFORE;\n";

    // Then the sheet row, found by the article's key as text.
    const std::string column = SheetColumnName(move.column);
    const std::string recorded = b.Input("NUMERIC(18,3)", move.recorded);
    m += "ITEM_KEY_TEXT = " + key + ";\n";
    m += FirstRow("AVAILABILITY_TEMP", ":ITEM_KEY_TEXT", "SHEET_ID");
    m += "IF (SHEET_ID IS NOT NULL) THEN UPDATE AVAILABILITY_TEMP SET " + column + " = COALESCE(" +
         column + ", 0) + " + recorded + ", REMIND = COALESCE(REMIND, 0) + " + change +
         " WHERE ID = :SHEET_ID;\n";
    std::string amounts;
    for (SheetColumn c : {SheetColumn::Delivered, SheetColumn::WrittenOut, SheetColumn::Scrapped,
                          SheetColumn::Paid, SheetColumn::Sold, SheetColumn::Personal})
        amounts += c == move.column ? recorded + ", " : std::string("0, ");
    m += "ELSE INSERT INTO AVAILABILITY_TEMP (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, INCOMM, "
         "OUTGOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, INOMM, ARTNUM, ITEM_ID) VALUES (" +
         b.Common("TODAY", "DATE", Today()) + ", " + code + ", " +
         b.Input("VARCHAR(30)", FirstCharacters(move.name, 30)) + ", " +
         b.Input("VARCHAR(62)", FirstCharacters(move.description, 62)) +
         ", COALESCE(:STOCK_BEFORE, 0), " + amounts + "COALESCE(:STOCK_BEFORE, 0) + " + change +
         ", 0, " + articleNumber + ", :ITEM_KEY_TEXT);";
    b.AddRepeatable(m);
}

} // namespace shoplogic
