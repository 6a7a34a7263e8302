/*
 * Looks up one article for the till in a single EXECUTE BLOCK: by its key when one is given, else
 * by barcode, else by article number, together with its two stock rows and its tax rate. Both
 * LookUpArticle overloads only build the block's four parameters (key, barcode text,
 * article-number text, scanned code). Run binds them, reads the block's one row and turns it into
 * an ArticleLookup. A row whose ID is NULL is a miss and yields an empty result.
 */
#include "ArticleLookup.h"

#include "Columns.h"

#include <algorithm>

namespace shoplogic {

using namespace shopdata;

namespace {

// A key suppresses both text searches. The article-number search runs only while ID is still NULL,
// so a barcode hit wins. Stock and rate are read only once an article is found. SUSPEND is outside
// every IF, so the block returns one row even on a miss, with ID NULL.
const char* const kLookup =
    "EXECUTE BLOCK (BY_KEY INTEGER = ?, BARCODE_TEXT VARCHAR(20) = ?, "
    "ARTICUL_TEXT VARCHAR(32) = ?, STOCK_CODE VARCHAR(30) = ?)\n"
    "RETURNS (ID INTEGER, BARCODE VARCHAR(20), ARTICUL VARCHAR(32), GRP_NUM VARCHAR(10), "
    "INVOICE CHAR(1), ITEM VARCHAR(30), DESCRIPTION VARCHAR(62), PRICE NUMERIC(9,3), "
    "PREFERENCE NUMERIC(18,2), CODE_STOCK_ID INTEGER, CODE_STOCK NUMERIC(18,3), "
    "KEY_STOCK_ID INTEGER, KEY_STOCK NUMERIC(18,3), RATE_SIZE NUMERIC(18,2))\n"
    "AS\nBEGIN\n"
    "  IF (BY_KEY IS NOT NULL) THEN\n"
    "    SELECT FIRST 1 ID, BARCODE, ARTICUL, GRP_NUM, INVOICE, ITEM, DESCRIPTION, PRICE, "
    "PREFERENCE FROM ITEMS WHERE ID = :BY_KEY INTO :ID, :BARCODE, :ARTICUL, :GRP_NUM, "
    ":INVOICE, :ITEM, :DESCRIPTION, :PRICE, :PREFERENCE;\n"
    "  IF (BY_KEY IS NULL AND BARCODE_TEXT IS NOT NULL) THEN\n"
    "    SELECT FIRST 1 ID, BARCODE, ARTICUL, GRP_NUM, INVOICE, ITEM, DESCRIPTION, PRICE, "
    "PREFERENCE FROM ITEMS WHERE BARCODE = :BARCODE_TEXT INTO :ID, :BARCODE, :ARTICUL, "
    ":GRP_NUM, :INVOICE, :ITEM, :DESCRIPTION, :PRICE, :PREFERENCE;\n"
    "  IF (BY_KEY IS NULL AND ID IS NULL AND ARTICUL_TEXT IS NOT NULL) THEN\n"
    "    SELECT FIRST 1 ID, BARCODE, ARTICUL, GRP_NUM, INVOICE, ITEM, DESCRIPTION, PRICE, "
    "PREFERENCE FROM ITEMS WHERE ARTICUL = :ARTICUL_TEXT INTO :ID, :BARCODE, :ARTICUL, "
    ":GRP_NUM, :INVOICE, :ITEM, :DESCRIPTION, :PRICE, :PREFERENCE;\n"
    "  IF (ID IS NOT NULL) THEN\n"
    "  BEGIN\n"
    "  IF (STOCK_CODE IS NOT NULL) THEN\n"
    "    SELECT FIRST 1 ID, COL FROM AVAIBILITYES WHERE BARCODE = :STOCK_CODE "
    "INTO :CODE_STOCK_ID, :CODE_STOCK;\n"
    "  SELECT FIRST 1 ID, COL FROM AVAIBILITYES WHERE ITEM_ID = :ID "
    "INTO :KEY_STOCK_ID, :KEY_STOCK;\n"
    "  SELECT FIRST 1 RATE_SIZE FROM RATES WHERE RATE_CHAR = :INVOICE INTO :RATE_SIZE;\n"
    "  END\n"
    "  SUSPEND;\n"
    "END";

// True for an empty string as well as one of spaces only.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

// A text longer than the column becomes NULL, which switches that search off in the block. A
// 25-character text is still sought as an article number (32) but not as a barcode (20).
Value IfFits(const std::string& text, std::size_t characters) {
    if (columns::CharacterCount(text) > characters) return Null;
    return Value(text);
}

// The stock row's ID, not its COL, decides whether there is a row. A row whose COL is NULL gives 0
// at three decimals.
std::optional<Decimal> Quantity(const Row& row, const char* id, const char* col) {
    if (row[id].IsNull()) return std::nullopt;
    return row[col].IsNull() ? Decimal(0, 3) : row[col].AsDecimal();
}

ArticleLookup Run(Transaction& tx, const Params& params) {
    ArticleLookup found;
    std::optional<Row> row = tx.QuerySingle(kLookup, params);
    // On a miss, found keeps no article, empty stocks and rate 0.
    if ((*row)["ID"].IsNull()) return found;
    found.article = Article::FromRow(*row);
    found.stockByCode = Quantity(*row, "CODE_STOCK_ID", "CODE_STOCK");
    found.stockByKey = Quantity(*row, "KEY_STOCK_ID", "KEY_STOCK");
    // Without a RATES row for the tax char, rate keeps its default of 0.
    if (!(*row)["RATE_SIZE"].IsNull()) found.rate = (*row)["RATE_SIZE"].AsDecimal();
    return found;
}

// A blank or over-30-character scan binds NULL, so the block skips the stock row found by code.
Value StockCode(const std::string& scanned) {
    return Blank(scanned) ? Null : IfFits(scanned, 30);
}

} // namespace

ArticleLookup LookUpArticle(Transaction& tx, const std::string& typed) {
    // The same typed text is offered both as barcode and as article number; the block decides
    // which one matches.
    return Run(tx, {Null, IfFits(typed, 20), IfFits(typed, 32), StockCode(typed)});
}

ArticleLookup LookUpArticle(Transaction& tx, std::int64_t articleKey, const std::string& scanned) {
    // With the key bound, the text searches get NULL; `scanned` only selects the stock row by
    // code.
    return Run(tx, {articleKey, Null, Null, StockCode(scanned)});
}

} // namespace shoplogic
