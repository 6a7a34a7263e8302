#pragma once
// A new article of the catalogue, registered as a part of the delivery that brings it: the
// article number proposed from its group's counter, the catalogue row, and the counter moved on
// in the same booking. Registrations are serialised on the groups' rows, so two tills never
// register one barcode or one article number twice, nor hand out one number from a group.

#include "Period.h"

#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shoplogic {

// GROUPS: a group of articles as the delivery window offers it.
struct ArticleGroup {
    std::int64_t id = 0;
    std::string name;       // GROUPNAME
    std::string number;     // GROUPNUMBER
    std::string lastNumber; // LASTNUMBER: the last article number handed out, as text
};
// Ordered by group number.
std::vector<ArticleGroup> ReadArticleGroups(shopdata::Transaction& tx);
// The tax group letters a new article may take (RATES with RATE_STATUS <> 0, highest status
// first).
std::vector<std::string> ReadTaxGroups(shopdata::Transaction& tx);

// The group's next article number: LASTNUMBER + 1 as a decimal integer. Nothing when LASTNUMBER
// is empty or no whole number; the operator types a number then.
std::optional<std::string> ProposeArticleNumber(const std::string& lastNumber);

struct NewArticle {
    std::string barcode; // empty: the article has none (NULL in the catalogue)
    std::string articleNumber;
    std::string name;
    std::string description;
    std::int64_t groupId = 1;
    std::string taxGroup; // RATE_CHAR of the chosen tax group
    Decimal price{0, 3};
    Decimal buyPrice{0, 3};
    Decimal quantity{0, 3}; // ITEM_HAVE: the quantity it came with
    // The group's LASTNUMBER the window read and the number it proposed from it. The counter
    // moves to the number used only when that is the proposal and the counter still holds the
    // value read.
    std::optional<std::string> proposedFrom;
    std::optional<std::string> proposal;
    // The number is the group's next one, taken under the group's lock when the booking runs
    // (LASTNUMBER + 1, or the group number followed by 00001 while LASTNUMBER is empty), and the
    // group's LASTNUMBER takes it; `articleNumber`, `proposal` and `proposedFrom` are ignored.
    // The booking's shared value ARTICLE_NUMBER carries the number used either way.
    bool automaticNumber = false;
    int till = 0; // ITEMS.TILL
    int shop = 0; // ITEMS.MAGAZIN_ID
};

// A key for a new article from the catalogue's generator (kept above the keys stored), taken
// before its booking so that every part of the booking can bind it. A booking that fails leaves
// a gap, which is harmless.
std::int64_t ReserveArticleKey(shopdata::Database& db);

// The reasons AddNewArticle's part refuses the booking with.
inline constexpr const char* kBarcodeTaken = "BARCODE_TAKEN";
inline constexpr const char* kArticleNumberTaken = "ARTICUL_TAKEN";
inline constexpr const char* kGroupGone = "GROUP_GONE";
// An automatic number was asked for in a group whose number is not three digits.
inline constexpr const char* kNoAutomaticNumber = "NO_AUTOMATIC_NUMBER";

// Writes the registration into `booking`: under the lock of the groups' rows (the first group's,
// which every registration takes, then the chosen one's), refuses a barcode or article number
// already in the catalogue, inserts the ITEMS row with `key` (group name and number from the
// chosen group as it stands, names also in capitals) and moves the group's counter as said
// above. The key is the booking's shared value ARTICLE_KEY.
void AddNewArticle(PeriodBooking& booking, const NewArticle& article, std::int64_t key);
// Table and procedure references of that part.
constexpr int NewArticleContexts = 10;

// The stock row of an article registered by AddNewArticle in the same booking, for a station
// that registers an article with the quantity it holds (the back office's catalogue): a
// quantity other than 0 moves in as a delivery (INCOMM) through the movement sheet, as any
// delivery does; 0 gives a bare stock row. The row carries the article's barcode and number.
void AddNewArticleStock(PeriodBooking& booking, const NewArticle& article, std::int64_t key);
constexpr int NewArticleStockContexts = 6;

} // namespace shoplogic
