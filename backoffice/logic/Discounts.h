#pragma once
// The customer discounts: the list of the shop's articles (ITEMS alone, each article once) with
// the percent the tills take off each one's line total, and the saving of that percent. Only the
// discount is written: the row's other columns, read when the list was, may have been changed
// since by a till's delivery or by another station, and writing them back would undo that.

#include "ArticleFilter.h"

#include "Database.h"
#include "Decimal.h"
#include "GridQuery.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace backoffice {

// The list's columns, in the order shown.
enum DiscountColumn {
    DiscountBarcode,
    DiscountArticul,
    DiscountTaxGroup,
    DiscountName,
    DiscountDescription,
    DiscountGroupNumber,
    DiscountGroupName,
    DiscountBuyPrice,
    DiscountPrice,
    DiscountPercent,
    DiscountColumnCount
};

// Every article of ITEMS once; order n sorts by column n, then by name and price, ending with
// the article's ID so that the order is complete.
shopdata::GridQuery DiscountQuery();
// A click on the title of column n sorts in order n ({column, order} for shopui::Grid).
std::vector<std::pair<int, int>> DiscountTitleOrders();

// A discount that cannot be saved: its text says why. Nothing was written.
class DiscountRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The percent as typed (UTF-8): "10" is 10.00, "10,5" 10.50, a trailing "%" is allowed. Throws
// DiscountRefused for anything but a number from 0 to 100 with at most two decimals.
shopdata::Decimal ParseDiscount(const std::string& typed);

// Writes the typed percent into the article's PREFERENCE alone and returns what is stored.
// Throws DiscountRefused when the text is refused or the article is gone; nothing is written
// then.
shopdata::Value SaveDiscount(shopdata::Database& db, const shopdata::Value& articleId,
                             const std::string& typed);

} // namespace backoffice
