#include "StockReport.h"

#include "StockReportTexts.h"

#include "Cp1251.h"

#include <cstddef>

namespace backoffice {

namespace st = stocktext;
using shopdata::Decimal;

namespace {

// Characters, not bytes, of a UTF-8 text: a Cyrillic letter is two bytes and one character.
std::size_t Characters(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

constexpr const char* Join =
    " FROM ITEMS INNER JOIN AVAIBILITYES ON AVAIBILITYES.ITEM_ID = ITEMS.ID";

// The columns are named so that the join's two BARCODE, ID, TILL and MAGAZIN_ID do not clash;
// the grid knows a row by ID, the article's key.
constexpr const char* ListColumns =
    "SELECT ITEMS.ID, ITEMS.BARCODE, ITEMS.ARTICUL, ITEMS.GRP_NUM, ITEMS.GRP_NAME, ITEMS.INVOICE, "
    "ITEMS.ITEM, ITEMS.DESCRIPTION, ITEMS.BUY_PRICE, ITEMS.PRICE, AVAIBILITYES.COL, "
    "(AVAIBILITYES.COL * ITEMS.BUY_PRICE) AS SUMA1, (AVAIBILITYES.COL * ITEMS.PRICE) AS SUMA2, "
    "ITEMS.UPPERCASE_DESCRIPTION, ITEMS.UPPERCASE_NAME, ITEMS.NUM, ITEMS.REPORT_ID, ITEMS.TILL, "
    "ITEMS.OPERATOR_ID, ITEMS.RETAIL_COL, ITEMS.ITEM_HAVE, ITEMS.MAGAZIN_ID, ITEMS.PREFERENCE, "
    "ITEMS.MINSTORE";

// In the order of StockOrder.
const std::vector<std::string>& Orders() {
    static const std::vector<std::string> orders = {
        "ITEMS.ID",
        "ITEMS.BARCODE ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "ITEMS.ARTICUL ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "ITEMS.INVOICE ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "ITEMS.DESCRIPTION ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "ITEMS.GRP_NUM ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "ITEMS.GRP_NAME ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
        "AVAIBILITYES.COL ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID",
    };
    return orders;
}

Decimal SumOf(const shopdata::Value& value) {
    return value.IsNull() ? Decimal(0, 3) : value.AsDecimal();
}

StockTotals ReadTotals(shopdata::Transaction& tx, const std::string& condition,
                       const shopdata::Params& values) {
    std::string sql = "SELECT SUM(ITEMS.BUY_PRICE * AVAIBILITYES.COL) AS PURCHASE, "
                      "SUM(ITEMS.PRICE * AVAIBILITYES.COL) AS SALE";
    sql += Join;
    if (!condition.empty()) sql += " WHERE " + condition;
    const shopdata::Row row = tx.QuerySingle(sql, values);
    return {SumOf(row["PURCHASE"]), SumOf(row["SALE"])};
}

} // namespace

// The casts give the bound texts a type of their own, wide enough for any text the fields take
// (up to four bytes a character in UTF-8).
std::pair<std::string, shopdata::Params> StockCondition(const StockFilter& filter) {
    std::string condition;
    shopdata::Params values;
    const auto add = [&](const char* part) {
        if (!condition.empty()) condition += " AND ";
        condition += part;
    };
    if (filter.group) {
        add("ITEMS.GRP_NAME = ?");
        values.emplace_back(*filter.group);
    }
    if (filter.price && !filter.price->empty()) {
        std::string price = *filter.price;
        for (char& c : price)
            if (c == ',') c = '.';
        if (Characters(price) > StockPriceChars)
            throw StockRefused(st::FilterHeading, st::PriceTooLong);
        // The price's text as the engine writes it ("2.500"), starting with the typed text.
        add("CAST(ITEMS.PRICE AS VARCHAR(24)) STARTING WITH CAST(? AS VARCHAR(48))");
        values.emplace_back(price);
    }
    if (filter.description && !filter.description->empty()) {
        if (Characters(*filter.description) > StockDescriptionChars)
            throw StockRefused(st::FilterHeading, st::DescriptionTooLong);
        add("POSITION(CAST(? AS VARCHAR(240)) IN UPPER(ITEMS.UPPERCASE_DESCRIPTION)) > 0");
        values.emplace_back(shopdata::UpperCase(*filter.description));
    }
    if (filter.stock) {
        std::optional<Decimal> minimum;
        if (Characters(*filter.stock) <= StockMinimumChars) {
            try {
                minimum = Decimal::Parse(*filter.stock);
                // The stock column's own precision; beyond it no stock can be compared.
                if (minimum) minimum = Decimal(minimum->UnitsAt(3), 3);
            } catch (const std::exception&) {
                minimum.reset();
            }
        }
        if (!minimum) throw StockRefused(st::FilterHeading, st::StockNotANumber);
        add("AVAIBILITYES.COL > ?");
        values.emplace_back(*minimum);
    }
    return {condition, values};
}

shopdata::GridQuery StockListQuery(const StockFilter& filter) {
    auto [condition, values] = StockCondition(filter);
    return {std::string(ListColumns) + Join, std::move(condition), std::move(values), "", Orders()};
}

StockTotals ReadStockTotals(shopdata::Database& db, const StockFilter& filter) {
    const auto [condition, values] = StockCondition(filter);
    shopdata::Transaction tx = db.BeginSnapshot();
    const StockTotals totals = ReadTotals(tx, condition, values);
    tx.Commit();
    return totals;
}

StockReportData ReadStockReport(shopdata::Database& db, const StockFilter& filter,
                                StockOrder order) {
    const auto [condition, values] = StockCondition(filter);
    std::string sql = std::string(ListColumns) + Join;
    if (!condition.empty()) sql += " WHERE " + condition;
    sql += " ORDER BY " + Orders().at(static_cast<std::size_t>(order));
    StockReportData data;
    // One snapshot: the totals are of the very rows read.
    shopdata::Transaction tx = db.BeginSnapshot();
    data.rows = tx.Query(sql, values);
    data.totals = ReadTotals(tx, condition, values);
    tx.Commit();
    return data;
}

std::vector<std::string> StockGroupNames(shopdata::Database& db) {
    std::vector<std::string> names;
    for (const shopdata::Row& row :
         db.Lookups().Query("SELECT GROUPNAME FROM GROUPS ORDER BY GROUPNUMBER, ID"))
        names.push_back(row[0].AsString());
    return names;
}

} // namespace backoffice
