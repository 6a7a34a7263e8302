#pragma once
// The receipt taken off otherwise than by a sale: scrapped as spoiled goods, or consumed by the
// staff, who pay into the till what the shop's consumption rule asks for it.

#include "OperatorContext.h"
#include "Receipt.h"
#include "WriteOutLines.h"

#include "Database.h"
#include "Decimal.h"
#include "TillSettings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace cashdesk {

class SaleSession;

namespace text {
inline constexpr const char* ConsumptionNotAllowed =
    "Нямате право на консумация! Можете да въведете артикулите като продажба и да внесете в "
    "касата сумата която струват.";
inline constexpr const char* ConsumptionNotAllowedCaption = "ТАВРЕН [ Съобщение Администратор ]";
inline constexpr const char* ConsumptionAmount = "Сумата, която трябва да внесете в касата е:";
inline constexpr const char* ConsumptionCaption = "ТАВРЕН [ Консумация-персонал ]";
inline constexpr const char* ConsumptionFailed =
    "Възникна грешка при проверка на разрешената консумация за избраните артикули!";
inline constexpr const char* ConsumptionFailedCaption = "ТАВРЕН [ Съобщение B01 ]";
} // namespace text

// How the staff pay for what they consume.
enum class ConsumptionRule {
    SalePrices = 1, // no consumption: ring the goods up as a sale
    BuyPrices = 2,  // consumable articles at their buy price, the others at the receipt's
    Discount = 3,   // consumable articles at the receipt's total less a percentage
    Free = 4,
};

struct ConsumptionTerms {
    ConsumptionRule rule = ConsumptionRule::SalePrices;
    shopdata::Decimal percent{0, 2}; // PERCENT_SIZE, for Discount
};
// The till's rule ("tuning.ini" line 16) when it has one, else CONS_TYPE of the shop's first
// CONSUMATION_TYPE row when that is 1 to 4, else SalePrices; the percentage is always that row's.
ConsumptionTerms ReadConsumptionTerms(shopdata::Transaction& tx,
                                      const shopdata::TillSettings& till);

// What the consumption needs of an article: its buy price and whether its group allows staff
// consumption (GROUPS.CONSUMATION neither empty nor 0).
struct ConsumableArticle {
    shopdata::Decimal buyPrice{0, 3};
    bool consumable = false;
};
// The receipt's articles only, by key, in one statement.
std::map<std::int64_t, ConsumableArticle> ReadConsumableArticles(shopdata::Transaction& tx,
                                                                 const Receipt& receipt);

// What the staff pay for the receipt under BuyPrices or Discount, to the stotinka: each line
// of a consumable article at quantity × buy price (BuyPrices) or its total less the percentage
// (Discount), every other line at its total. Nothing for the other rules.
std::optional<shopdata::Decimal>
ConsumptionAmount(const ConsumptionTerms& terms, const Receipt& receipt,
                  const std::map<std::int64_t, ConsumableArticle>& articles);

// The staff consumption of the session's receipt, as the window shows it.
struct ConsumptionAnswer {
    ConsumptionRule rule = ConsumptionRule::SalePrices;
    std::optional<shopdata::Decimal> amount; // BuyPrices and Discount
    bool failed = false;                     // the articles could not be read
};
ConsumptionAnswer StaffConsumption(shopdata::Database& db, const shopdata::TillSettings& till,
                                   const Receipt& receipt);
// The amount as the message shows it: without trailing zeros ("7", "7.5", "7.25").
std::string ConsumptionAmountText(const shopdata::Decimal& amount);

// Scrap of the session's receipt: every line taken off the stock as one booking, and the
// receipt emptied (status "ready", total 0.00) only when that booking went through. Refused,
// with nothing booked and the receipt kept, when a line's article has no stock row.
shoplogic::OutgoingResult ScrapReceipt(SaleSession& session);

} // namespace cashdesk
