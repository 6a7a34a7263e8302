#include "StockMovement.h"

#include "Columns.h"
#include "Records.h"
#include "RegionalFormats.h"

#include <optional>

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

namespace {

// "ORDER BY ID + 0" sorts the few rows of the article instead of walking the whole key index.
std::optional<StockRow> ReadStock(Transaction& tx, std::int64_t articleKey) {
    auto row = tx.QueryFirst(std::string("SELECT ") + StockRow::Columns +
                                 " FROM AVAIBILITYES WHERE ITEM_ID = ? ORDER BY ID + 0",
                             {articleKey});
    if (!row) return std::nullopt;
    return StockRow::FromRow(*row);
}

void RecordOnSheet(Transaction& tx, const StockMove& move, const std::optional<StockRow>& stock) {
    const std::string key = std::to_string(move.articleKey);
    const std::string column = SheetColumnName(move.column);
    auto sheet =
        tx.QueryFirst("SELECT ID FROM AVAILABILITY_TEMP WHERE ITEM_ID = ? ORDER BY ID + 0", {key});
    if (sheet) {
        tx.Execute("UPDATE AVAILABILITY_TEMP SET " + column + " = COALESCE(" + column +
                       ", 0) + ?, REMIND = COALESCE(REMIND, 0) + ? WHERE ID = ?",
                   {move.recorded, move.stockChange, (*sheet)[0].AsInt()});
        return;
    }
    const Decimal have = stock ? stock->quantity : Decimal(0, 3);
    auto amount = [&](SheetColumn c) { return c == move.column ? move.recorded : Decimal(0, 3); };
    tx.Execute("INSERT INTO AVAILABILITY_TEMP (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, INCOMM, "
               "OUTGOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, INOMM, ARTNUM, ITEM_ID) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {Today(), FirstCharacters(move.code, 30), FirstCharacters(move.name, 30),
                move.description, have, amount(SheetColumn::Delivered),
                amount(SheetColumn::WrittenOut), amount(SheetColumn::Scrapped),
                amount(SheetColumn::Paid), amount(SheetColumn::Sold), amount(SheetColumn::Personal),
                have + move.stockChange, Decimal(0, 3), move.articleNumber, key});
}

void MoveStockRow(Transaction& tx, const StockMove& move, const std::optional<StockRow>& stock) {
    // The stock row keeps 30 characters of the code and of the article number's 32.
    const std::string code = FirstCharacters(move.code, 30);
    const std::string articleNumber = FirstCharacters(move.articleNumber, 30);
    if (!stock) {
        AppendThroughInsertProcedure(tx, "AVAIBILITYES",
                                     {{"BARCODE", code},
                                      {"ARTNUM", articleNumber},
                                      {"COL", move.stockChange},
                                      {"ITEM_ID", move.articleKey}});
        return;
    }
    // A typed article number is not a barcode: the stock row keeps its barcode then.
    if (move.code != move.articleNumber)
        tx.Execute("UPDATE AVAIBILITYES SET BARCODE = ?, ARTNUM = ?, ITEM_ID = ?, "
                   "COL = COALESCE(COL, 0) + ? WHERE ID = ?",
                   {code, articleNumber, move.articleKey, move.stockChange, stock->id});
    else
        tx.Execute("UPDATE AVAIBILITYES SET ARTNUM = ?, ITEM_ID = ?, "
                   "COL = COALESCE(COL, 0) + ? WHERE ID = ?",
                   {articleNumber, move.articleKey, move.stockChange, stock->id});
}

} // namespace

void MoveStock(Transaction& tx, const StockMove& move) {
    const std::optional<StockRow> stock = ReadStock(tx, move.articleKey);
    RecordOnSheet(tx, move, stock);
    MoveStockRow(tx, move, stock);
}

} // namespace shoplogic
