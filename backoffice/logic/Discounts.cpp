/*
 * Builds the discount grid's statement with one complete sort order per column, ties each column
 * title to its order, and parses and saves the discount percent. ParseDiscount checks the typed
 * text before SaveDiscount opens a transaction, so a refused text never reaches the database.
 * SaveDiscount updates PREFERENCE alone and reads the stored value back in the same transaction.
 */
#include "Discounts.h"

#include "DiscountTexts.h"

namespace backoffice {

namespace dt = discounttext;

shopdata::GridQuery DiscountQuery() {
    // The clauses in the order of the columns: each sorts by its column, then by name and price.
    const char* const byColumn[] = {"BARCODE", "ARTICUL",  "INVOICE",   "ITEM",  "DESCRIPTION",
                                    "GRP_NUM", "GRP_NAME", "BUY_PRICE", "PRICE", "PREFERENCE"};
    std::vector<std::string> orders;
    for (const char* column : byColumn)
        orders.push_back(std::string("ITEMS.") + column +
                         " ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID");
    // The braces fill GridQuery in member order: the select, an empty where, no params, an empty
    // fourth string, then the orders. The ten columns after ID follow DiscountColumn, so column n
    // and order n match.
    return {"SELECT ITEMS.ID, ITEMS.BARCODE, ITEMS.ARTICUL, ITEMS.INVOICE, ITEMS.ITEM, "
            "ITEMS.DESCRIPTION, ITEMS.GRP_NUM, ITEMS.GRP_NAME, ITEMS.BUY_PRICE, ITEMS.PRICE, "
            "ITEMS.PREFERENCE FROM ITEMS",
            "",
            {},
            "",
            std::move(orders)};
}

// Pairs each column with the order of the same index, e.g. a click on column 8 (Price) sorts by
// ITEMS.PRICE, then name.
std::vector<std::pair<int, int>> DiscountTitleOrders() {
    std::vector<std::pair<int, int>> orders;
    for (int column = 0; column < DiscountColumnCount; ++column)
        orders.emplace_back(column, column);
    return orders;
}

namespace {
// Strips only spaces and tabs from both ends; all-blank text gives an empty string, which
// ParseDiscount then refuses.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The refusal's text with what was typed in its place.
std::string NotAPercent(const std::string& typed) {
    std::string text = dt::NotAPercent;
    text.replace(text.find("%1"), 2, typed);
    return text;
}
} // namespace

shopdata::Decimal ParseDiscount(const std::string& typed) {
    std::string text = Trimmed(typed);
    // One trailing percent sign is dropped and the blanks before it trimmed again, so " 12,5 % "
    // parses as 12,5.
    if (!text.empty() && text.back() == '%') text = Trimmed(text.substr(0, text.size() - 1));
    const std::optional<shopdata::Decimal> value = shopdata::Decimal::Parse(text);
    const shopdata::Decimal hundred(100, 0);
    // A value with more than two decimals differs from its own two-decimal rounding: 12,505 is
    // refused, while 12,50 passes.
    if (text.empty() || !value || value->IsNegative() || *value > hundred ||
        value->Rounded(2) != *value)
        throw DiscountRefused(NotAPercent(typed));
    return value->Rounded(2);
}

shopdata::Value SaveDiscount(shopdata::Database& db, const shopdata::Value& articleId,
                             const std::string& typed) {
    const shopdata::Decimal percent = ParseDiscount(typed);
    shopdata::Transaction tx = db.Begin();
    // Zero rows updated means the article's row is gone, e.g. deleted from another station; the
    // throw leaves before Commit.
    if (tx.ExecuteCounting("UPDATE ITEMS SET PREFERENCE = ? WHERE ID = ?", {percent, articleId}) ==
        0)
        throw DiscountRefused(dt::ArticleGone);
    // Read back in the same transaction; the row exists because the UPDATE has just counted it.
    const std::optional<shopdata::Row> stored =
        tx.QueryFirst("SELECT PREFERENCE FROM ITEMS WHERE ID = ?", {articleId});
    tx.Commit();
    return (*stored)[0];
}

} // namespace backoffice
