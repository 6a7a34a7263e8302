#pragma once
// Deliveries at a till: each delivered article is a line that raises the stock at once and
// waits in SUPPLY, pending, until the delivery is recorded (bought from the till's cash, taken
// on consignment, or booked against an invoice) or cancelled.
//
// The till's pending lines are the SUPPLY rows with SUPPLYPTR <> 1 and TILL set; their stock has
// moved already (the stock row and the PAYED column of the movement sheet). Rows without TILL
// are the back office's, which moves the stock only when it records them: the till never lists,
// reverses or records those.
//
// Every change is one booking (Period.h): a line with its new article, its catalogue prices, its
// stock move and its SUPPLY row; a reversal; a recording with its expense and its cash check.
// Each commits whole or leaves nothing. A reversal or a recording acts only on rows that are
// still pending when it runs, so two stations working on one list never move the stock twice.

#include "NewArticle.h"
#include "Period.h"
#include "Rights.h"
#include "ShopTexts.h"

#include "Database.h"
#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace shoplogic {

namespace text {
inline constexpr const char* DeliveryCaption = "ТАВРЕН [ Доставки ]";
inline constexpr const char* NoCashForPurchase =
    "Няма достатъчна касова наличност за тази покупка!";
inline constexpr const char* NoCashForPurchaseCaption = Message4Caption;
inline constexpr const char* DeliveryChanged =
    "Някой от редовете на доставката вече е записан или анулиран от друга каса! Списъкът е "
    "обновен; проверете го и опитайте отново.";
inline constexpr const char* BarcodeTaken =
    "Вече има регистриран артикул с такъв баркод! Потърсете го по баркода.";
inline constexpr const char* ArticleNumberTaken =
    "Вече има регистриран артикул с такъв артикулен номер! Въведете друг номер.";
inline constexpr const char* GroupGone =
    "Избраната група вече не съществува! Изберете друга група.";
inline constexpr const char* ArticleGone = "Артикулът вече не е в каталога!";
inline constexpr const char* BadDeliveryPrice =
    "Въведете цената с цифри, например 2 или 2,50, най-много 999999,999 и до три знака след "
    "десетичната запетая!";
inline constexpr const char* BadDeliveryQuantity =
    "Въведете количеството с цифри, по-голямо от нула, например 10 или 0,5, най-много "
    "999999,999 и до три знака след десетичната запетая!";
inline constexpr const char* NewBarcodeTooLong =
    "Баркодът на нов артикул може да е най-много 20 знака!";
inline constexpr const char* DeliveryTextTooLong =
    "Артикулният номер може да е най-много 30 знака, името 30, а описанието 60 знака!";
inline constexpr const char* DeliveryNotePrefix = "Доставка на стока - ";
} // namespace text

// An article of the catalogue as the delivery window loads it.
struct DeliveryArticle {
    std::int64_t key = 0; // ITEMS.ID
    std::string barcode;
    std::string articleNumber; // ARTICUL
    std::string name;          // ITEM
    std::string description;
    std::string groupName;   // GRP_NAME
    std::string groupNumber; // GRP_NUM
    std::string taxGroup;    // INVOICE
    Decimal price{0, 3};
    Decimal buyPrice{0, 3};
};
// By barcode, else (when one is typed) by article number; nothing found is a new article.
std::optional<DeliveryArticle> FindForDelivery(shopdata::Transaction& tx,
                                               const std::string& barcode,
                                               const std::string& articleNumber);
std::optional<DeliveryArticle> FindForDeliveryByNumber(shopdata::Transaction& tx,
                                                       const std::string& articleNumber);
// The article the search handed over.
std::optional<DeliveryArticle> FindForDeliveryByKey(shopdata::Transaction& tx, std::int64_t key);

// The numbers of a line, as the operator typed them ("," read as "."), taken by magnitude. Each
// must fit the catalogue's price column, NUMERIC(9,3): at most 999999.999 and three decimals.
// An empty buy price is 0 (goods on consignment); the quantity must be more than 0.
struct DeliveryNumbers {
    Decimal buyPrice{0, 3};
    Decimal price{0, 3};
    Decimal quantity{0, 3};
};
std::variant<DeliveryNumbers, Refusal> ReadDeliveryNumbers(const std::string& buyPrice,
                                                           const std::string& price,
                                                           const std::string& quantity);

struct DeliveryLine {
    // The article of the catalogue; empty: the line registers a new one (below).
    std::optional<std::int64_t> articleKey;
    std::string barcode;
    std::string articleNumber;
    std::string name;
    std::string description;
    DeliveryNumbers numbers;
    // An existing article's catalogue prices take the typed ones (not when the window kept the
    // prices closed).
    bool updatePrices = true;
    // A new article only: its group and tax group, and the number the group proposed.
    std::int64_t groupId = 1;
    std::string taxGroup;
    std::optional<std::string> proposedFrom; // the group's LASTNUMBER the proposal came from
    std::optional<std::string> proposal;
};

// Checks the texts of a new article against their columns (the barcode 20 characters, the
// article number 30, the name 30, the description 60). Empty when they fit.
std::optional<Refusal> CheckDeliveryTexts(const DeliveryLine& line);

struct DeliveryResult {
    std::optional<Refusal> refusal; // nothing was written
    std::int64_t articleKey = 0;
};
// One booking: the new article (or the existing article's prices, by its key only), the stock
// move (PAYED), the movement sheet's MONEY and texts, and the pending SUPPLY row with the
// station's till and shop. Texts too long for their columns and a taken barcode or number are
// refused.
DeliveryResult AddDeliveryLine(shopdata::Database& db, const PeriodOpener& station,
                               const DeliveryLine& line);

// A line of the pending list: the pending rows of one article with one SUPPLYMONEY and the
// same texts, their quantities summed.
struct PendingLine {
    std::int64_t articleKey = 0; // ITEM_ID
    std::string barcode;
    std::string articleNumber;
    std::string name;
    std::string description;
    Decimal money{0, 3};            // SUPPLYMONEY of each of its rows
    Decimal quantity{0, 3};         // SUM(SUPPLYCOL)
    Decimal amount{0, 3};           // SUM(SUPPLYMONEY)
    std::vector<std::int64_t> rows; // SUPPLY.ID
    // A line bought for nothing is goods on consignment.
    bool Consignment() const { return money.IsZero(); }
};
struct PendingDelivery {
    std::vector<PendingLine> lines;
    Decimal totalQuantity{0, 3}; // "ОБЩО КОЛ."
    Decimal total{0, 3};         // "ОБЩО СУМА": the delivery total
    bool Empty() const { return lines.empty(); }
};
// Whose pending rows: the tills' (TILL set, their stock moved when they were added) or the back
// office's (no TILL; their stock moves when they are recorded).
enum class DeliveryOrigin { Till, BackOffice };

// The pending rows of `origin`, in the order they were entered.
PendingDelivery ReadPendingDelivery(shopdata::Transaction& tx,
                                    DeliveryOrigin origin = DeliveryOrigin::Till);
PendingDelivery ReadPendingDelivery(shopdata::Database& db,
                                    DeliveryOrigin origin = DeliveryOrigin::Till);

// Reversals, one booking each: every row of the line (or of the whole list) that is still
// pending is deleted and the stock it moved is moved back (off PAYED); a sheet row left without
// any movement is removed. Returns how many rows were reversed; rows another station recorded or
// reversed meanwhile are left alone.
int RemoveDeliveryLine(shopdata::Database& db, const PeriodOpener& station,
                       const PendingLine& line);
int CancelDelivery(shopdata::Database& db, const PeriodOpener& station,
                   const PendingDelivery& list);

enum class DeliveryKind { Purchase, Consignment };
struct RecordResult {
    std::optional<Refusal> refusal; // nothing was written
    std::int64_t expenseId = 0;
};
// One booking: the expense of the delivery total (type 1, notes "Доставка на стока - " and the
// date, PAYED 1 for a purchase and 0 for a consignment), every row of `list` marked recorded
// (a consignment's with the expense's key), and for a purchase the till's cash checked and the
// period's EXPENSE raised, under the period's lock. Refused when the till lacks the cash or when
// a row of the list is no longer pending.
RecordResult RecordDelivery(shopdata::Database& db, const PeriodOpener& station,
                            const PendingDelivery& list, DeliveryKind kind);

// The delivery booked against an invoice: adds to `booking`, after the part that inserts the
// expense (AddExpense, which shares :EXPENSE_ID), the marking of every row of `list` with that
// expense's key and the line "Доставка на стока - " and the date appended to its notes. The
// booking is refused (kDeliveryChanged) when a row is no longer pending. (The back office
// records its own rows so too, its stock moves being parts of the same booking.)
void MarkDeliveryRecorded(PeriodBooking& booking, const PendingDelivery& list,
                          DeliveryOrigin origin = DeliveryOrigin::Till);

inline constexpr const char* kDeliveryChanged = "DELIVERY_CHANGED";
inline constexpr const char* kArticleGone = "ARTICLE_GONE";
// The message for a refusal of a delivery's booking; nothing for a reason it does not know.
std::optional<Refusal> DeliveryRefusal(const std::string& reason);

} // namespace shoplogic
