#pragma once
// The articles of the catalogue as the back office keeps them: the list's statement and its
// orders, a cell of the list saved on its own, a new article registered with its stock, and
// articles deleted. Every change that touches a stock row (a new article, a deletion, the stock
// row's copies of a barcode or article number) is one booking inside the tills' period lock
// (shop-logic's Period.h), so it never interleaves with a receipt; every other change of an
// article writes only the column the administrator changed, so a price or name another station
// set meanwhile is never written back from an earlier read.
//
// Barcodes and article numbers are unique among articles: checked inside the booking under the
// groups' row lock that every registration at a till takes too; the shop schema's unique index
// on barcodes holds them against any writer that does not take it. Any number of articles may
// have no barcode; only one may have an empty article number.

#include "NewArticle.h"
#include "Period.h"

#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace backoffice {

// The list's columns, in the order shown.
enum class ArticleField {
    Barcode,
    ArticleNumber,
    TaxGroup,
    Name,
    Description,
    GroupNumber, // read-only
    GroupName,
    BuyPrice,
    Price,
    MinStore,
    Stock, // read-only
};
inline constexpr int ArticleFieldCount = 11;
// The result column each shows (for the list's column table).
const char* ArticleFieldColumn(ArticleField field);

// The list: every article once with its stock row's quantity (the stock row joined LEFT, so an
// article without one shows too; the expiry dates are not joined, which would repeat an
// article per date). Columns ID, BARCODE, ARTICUL, INVOICE, ITEM, DESCRIPTION, GRP_NUM,
// GRP_NAME, BUY_PRICE, PRICE, MINSTORE, COL; filters name their columns "ITEMS.<column>".
extern const char* const ArticleListSelect;
// The orders, each ending with the key: 0 is the list as read (by key), the others sort by a
// column then by name and price as a click on that column's title does.
const std::vector<std::string>& ArticleListOrders();
// {column of the list, order number} for each column whose title sorts.
const std::vector<std::pair<int, int>>& ArticleTitleOrders();

// Why a change was refused, with the heading of the information window.
struct ArticleNotice {
    std::string heading;
    std::string text;
    bool operator==(const ArticleNotice&) const = default;
};
class ArticleRefused : public std::runtime_error {
  public:
    explicit ArticleRefused(ArticleNotice notice)
        : std::runtime_error(notice.text), notice_(std::move(notice)) {}
    const ArticleNotice& Notice() const { return notice_; }

  private:
    ArticleNotice notice_;
};

struct SavedField {
    shopdata::Value value; // what the article's column holds now
    // Set when the article has no stock row to carry a new barcode or number (the article
    // itself was saved).
    std::optional<ArticleNotice> notice;
};
// Writes `typed` into `field` of the article `id`, and nothing else: ITEM or DESCRIPTION with
// its capitals, the group's number and name for a group name (the first group of that name),
// INVOICE for an active tax group's letter, a price or minimum stock read with "," as "." and
// within its column. A barcode or article number goes with the stock row's copy into one
// booking in the period lock, checked against every other article inside it. Throws
// ArticleRefused for a value it does not take (nothing is written); a database error goes on.
SavedField SaveArticleField(shopdata::Database& db, const shoplogic::PeriodOpener& station,
                            std::int64_t id, ArticleField field, const std::string& typed);

// The active tax groups' letters ("SELECT * FROM RATES WHERE RATE_STATUS=1", by key).
std::vector<std::string> ActiveTaxGroups(shopdata::Database& db);
std::vector<shoplogic::ArticleGroup> CatalogueGroups(shopdata::Database& db);

// The number an automatic article number would be in `group` now: its LASTNUMBER + 1, or the
// group number followed by 00001 while LASTNUMBER is empty. Only a proposal: the registration
// takes the number under the group's lock.
std::string AutomaticNumber(const shoplogic::ArticleGroup& group);

// What the new-article window holds, as typed.
struct NewArticleForm {
    std::string barcode;
    std::string articleNumber;
    bool automaticNumber = false; // the number shown is the group's proposal
    std::string name;
    std::string description;
    std::optional<std::int64_t> groupId;
    std::string taxGroup;
    std::string buyPrice;
    std::string price;
    std::string quantity;
    std::string minStore;
};
// "Ok" may be pressed: name, description, group, tax group, both prices, the article number
// and the quantity are filled in (the barcode may be empty).
bool NewArticleComplete(const NewArticleForm& form);

struct NewArticleResult {
    std::optional<ArticleNotice> refusal; // nothing was written
    std::int64_t key = 0;
    std::string articleNumber; // as registered
};
// One booking: the ITEMS row with a key from GEN_ITEMS_ID, its stock row with the quantity (a
// delivery of it on the period's movement sheet), MINSTORE, and for an automatic number the
// group's counter taken and moved on under its lock. A taken barcode or number is refused with
// "Съобщение 17"; no group at all with "Съобщение Г001".
NewArticleResult AddCatalogueArticle(shopdata::Database& db, const shoplogic::PeriodOpener& station,
                                     const NewArticleForm& form);

struct DeletionResult {
    std::vector<std::int64_t> deleted;
    // The articles left as they were, each with why.
    std::vector<std::pair<std::int64_t, std::string>> failed;
};
// Deletes each article with its stock row, one booking each in the period lock, in the order
// given; one that fails stays whole and the next ones are still tried. An article sold, bought,
// written out, scrapped or consumed since the last day closure, or with delivery or write-out
// lines waiting, is not deleted (its movement belongs to the day's report); the delivery it was
// registered with goes with it.
DeletionResult DeleteArticles(shopdata::Database& db, const shoplogic::PeriodOpener& station,
                              const std::vector<std::int64_t>& ids);

// A unique index refused a barcode or number another station saved at the same moment.
bool IsDuplicateKey(const shopdata::DatabaseError& error);

} // namespace backoffice
