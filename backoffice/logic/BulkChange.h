#pragma once
// One attribute of many selected articles changed at once: their name (with its capitals),
// their group (number and name), their purchase or sale price, or their tax group. Each change
// is one transaction over every selected article: when any of them cannot be written (another
// till or station holds its row) none is changed, and the caller is told so. Only ITEMS is
// written; the stock rows carry no copy of these columns.

#include "Database.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice {

// A bulk change that wrote nothing, with the message to show.
class BulkRefused : public std::runtime_error {
  public:
    BulkRefused(std::string heading, std::string text)
        : std::runtime_error(text), heading_(std::move(heading)), text_(std::move(text)) {}
    const std::string& Heading() const { return heading_; }
    const std::string& Text() const { return text_; }

  private:
    std::string heading_;
    std::string text_;
};

enum class PriceColumn { Buy, Sale };

// A typed price as it is stored: "," read as ".", three decimals ("1,5" is 1.500). Refused when
// it is no number, is negative or does not fit the column (PRICE holds up to 999999.999).
shopdata::Decimal BulkPriceOf(const std::string& typed, PriceColumn column);

using ArticleIds = std::vector<std::int64_t>;

// ITEM as typed and UPPERCASE_NAME in capitals.
void BulkRename(shopdata::Database& db, const ArticleIds& articles, const std::string& name);
// GRP_NUM and GRP_NAME of the group with this key, read in the same transaction.
void BulkMoveToGroup(shopdata::Database& db, const ArticleIds& articles, std::int64_t groupId);
// BUY_PRICE or PRICE, the text checked by BulkPriceOf first.
void BulkSetPrice(shopdata::Database& db, const ArticleIds& articles, PriceColumn column,
                  const std::string& typed);
// INVOICE: the letter of the active tax group with this key (RATES.ID).
void BulkSetTaxGroup(shopdata::Database& db, const ArticleIds& articles, std::int64_t rateId);

} // namespace backoffice
