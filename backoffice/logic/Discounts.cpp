#include "Discounts.h"

#include "DiscountTexts.h"

namespace backoffice {

namespace dt = discounttext;

std::vector<shopui::QueryColumn> DiscountColumns() {
    using shopui::Left;
    using shopui::Right;
    return {
        {dt::Barcode, 14, Left, "BARCODE"},
        {dt::Articul, 12, Left, "ARTICUL"},
        {dt::TaxGroup, 3, Left, "INVOICE"},
        {dt::Name, 22, Left, "ITEM"},
        {dt::Description, shopui::Stretch, Left, "DESCRIPTION"},
        {dt::GroupNumber, 5, Left, "GRP_NUM"},
        {dt::GroupName, 16, Left, "GRP_NAME"},
        {dt::BuyPrice, 9, Right, "BUY_PRICE", shopui::Number(3)},
        {dt::Price, 9, Right, "PRICE", shopui::Number(3)},
        {dt::Discount, 9, Right, "PREFERENCE", shopui::PercentValue(2), true, shopui::Number(2), 8},
    };
}

shopui::GridQuery DiscountQuery() {
    // The clauses in the order of the columns: each sorts by its column, then by name and price.
    const char* const byColumn[] = {"BARCODE", "ARTICUL",  "INVOICE",   "ITEM",  "DESCRIPTION",
                                    "GRP_NUM", "GRP_NAME", "BUY_PRICE", "PRICE", "PREFERENCE"};
    std::vector<std::string> orders;
    for (const char* column : byColumn)
        orders.push_back(std::string("ITEMS.") + column +
                         " ASC, ITEMS.ITEM ASC, ITEMS.PRICE ASC, ITEMS.ID");
    return {"SELECT ITEMS.ID, ITEMS.BARCODE, ITEMS.ARTICUL, ITEMS.INVOICE, ITEMS.ITEM, "
            "ITEMS.DESCRIPTION, ITEMS.GRP_NUM, ITEMS.GRP_NAME, ITEMS.BUY_PRICE, ITEMS.PRICE, "
            "ITEMS.PREFERENCE FROM ITEMS",
            "",
            {},
            "",
            std::move(orders)};
}

std::vector<std::pair<int, int>> DiscountTitleOrders() {
    std::vector<std::pair<int, int>> orders;
    for (int column = 0; column < DiscountColumnCount; ++column)
        orders.emplace_back(column, column);
    return orders;
}

shopdata::Decimal ParseDiscount(const QString& typed) {
    QString text = typed.trimmed();
    if (text.endsWith('%')) text.chop(1);
    const std::optional<shopdata::Decimal> value = shopdata::Decimal::Parse(text.toStdString());
    const shopdata::Decimal hundred(100, 0);
    if (text.trimmed().isEmpty() || !value || value->IsNegative() || *value > hundred ||
        value->Rounded(2) != *value)
        throw shopui::CellRefused(QString(dt::NotAPercent).arg(typed));
    return value->Rounded(2);
}

shopdata::Value SaveDiscount(shopdata::Database& db, const shopdata::Value& articleId,
                             const QString& typed) {
    const shopdata::Decimal percent = ParseDiscount(typed);
    shopdata::Transaction tx = db.Begin();
    if (tx.ExecuteCounting("UPDATE ITEMS SET PREFERENCE = ? WHERE ID = ?", {percent, articleId}) ==
        0)
        throw shopui::CellRefused(dt::ArticleGone);
    const std::optional<shopdata::Row> stored =
        tx.QueryFirst("SELECT PREFERENCE FROM ITEMS WHERE ID = ?", {articleId});
    tx.Commit();
    return (*stored)[0];
}

} // namespace backoffice
