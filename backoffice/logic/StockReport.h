#pragma once
// The stock report of the back office: every article with a stock row, its stock and the value
// of that stock at the purchase and at the sale price, under four optional filters (group,
// price, description, a minimum stock), and the two value totals of the filtered list.
//
// Every filter value is bound, never written into the statement. The price filter keeps its
// meaning ("2,5" lists the prices whose text starts with "2.5") without LIKE, so a typed "%" or
// "_" is a plain character. The totals are one statement in one read-only snapshot; read with
// the rows (ReadStockReport) they are exactly the sums of the rows listed, whatever the tills
// sell meanwhile.

#include "Database.h"
#include "Decimal.h"
#include "GridQuery.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace backoffice {

// What the ticked boxes hold; a filter counts only when it is set.
struct StockFilter {
    std::optional<std::string> group; // "Артикули, които са от група:" GRP_NAME
    std::optional<std::string> price; // "Артикули, които имат цена:" as typed
    std::optional<std::string> description; // "Артикули, съдържащи в описанието си:" as typed
    std::optional<std::string> stock; // "Налични > от:" as typed
};

// A filter text the report does not take: the stock is no number, a text is longer than the
// column it is looked for in. Nothing is read.
class StockRefused : public std::runtime_error {
  public:
    StockRefused(std::string heading, std::string text)
        : std::runtime_error(text), heading_(std::move(heading)), text_(std::move(text)) {}
    const std::string& Heading() const { return heading_; }
    const std::string& Text() const { return text_; }

  private:
    std::string heading_;
    std::string text_;
};

// The characters the filter fields take (the columns they are looked for in).
inline constexpr int StockPriceChars = 12;
inline constexpr int StockDescriptionChars = 60;
inline constexpr int StockMinimumChars = 20;

// The set filters' conditions joined by AND (group, price, description, stock), with their
// values to bind; an empty condition without filters. Throws StockRefused.
std::pair<std::string, shopdata::Params> StockCondition(const StockFilter& filter);

// The orders of the list, as the column titles choose them. Each ends with the article's key so
// that the grid's pages join up; the price and value columns do not sort.
enum class StockOrder {
    AsStored, // the order the list opens in
    Barcode,
    Articul,
    TaxGroup,
    Name,
    Description,
    GroupNumber,
    GroupName,
    Stock,
};

// The list with the filter's conditions (throws StockRefused). Its rows are keyed by "ID", the
// article's key; SUMA1 = COL * BUY_PRICE, SUMA2 = COL * PRICE.
shopdata::GridQuery StockListQuery(const StockFilter& filter = {});

struct StockTotals {
    shopdata::Decimal purchase{0, 3}; // "Стойност на артикулите по покупни цени"
    shopdata::Decimal sale{0, 3}; // "Стойност на артикулите по продажни цени"
};
// Both totals under the filter, one statement in a read-only snapshot. Throws StockRefused.
StockTotals ReadStockTotals(shopdata::Database& db, const StockFilter& filter);

// The whole list in an order and its totals, read in one read-only snapshot: the totals are the
// sums of these rows' SUMA1 and SUMA2. Throws StockRefused.
struct StockReportData {
    std::vector<shopdata::Row> rows;
    StockTotals totals;
};
StockReportData ReadStockReport(shopdata::Database& db, const StockFilter& filter,
                                StockOrder order = StockOrder::AsStored);

// The group names the group box chooses from, by group number.
std::vector<std::string> StockGroupNames(shopdata::Database& db);

} // namespace backoffice
