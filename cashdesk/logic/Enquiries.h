#pragma once
// The till's read-only enquiries: what each page of the enquiry windows selects, with the
// period and the group as bound parameters, the sales totals, the group list and the rights the
// enquiry menu checks before a page opens. Nothing here changes the database.

#include "OperatorContext.h"

#include "Database.h"
#include "Decimal.h"
#include "RegionalFormats.h"

#include <optional>
#include <string>
#include <vector>

namespace cashdesk::enquiry {

namespace text {
inline constexpr const char* SalesRow = "Справка Продажби";
inline constexpr const char* StockRow = "Справка Наличности";
inline constexpr const char* DeliveriesRow = "Справка Доставки";
inline constexpr const char* TurnoversRow = "Справка Обороти";
inline constexpr const char* ExpensesRow = "Справка Разходи";
inline constexpr const char* MovementsRow = "Справка Ревизия";
inline constexpr const char* NoEnquiryRights =
    "Потребителския Ви достъп не е дефиниран за четене на тази справка!";
inline constexpr const char* NoSalesEnquiryCaption = "ТАВРЕН [ Съобщение ПД 6 ]";
inline constexpr const char* NoTurnoversEnquiryCaption = "ТАВРЕН [ Съобщение ПД 7 ]";
} // namespace text

// The rows of the enquiry menu, in list order.
enum class Enquiry {
    Sales = 0,
    Stock = 1,
    Deliveries = 2,
    Turnovers = 3,
    Expenses = 4,
    Movements = 5,
};
inline constexpr int EnquiryCount = 6;
const char* EnquiryText(Enquiry enquiry);
// Empty when the operator may read the enquiry; the message otherwise. Sales need the
// administrator or PTR6 other than "0", turnovers PTR7 likewise; an empty right lets him in.
std::optional<Refusal> CheckEnquiry(const OperatorContext& op, Enquiry enquiry);

// A SELECT and the values bound to its "?" in order.
struct Statement {
    std::string sql;
    shopdata::Params params;
};

// Both ends count.
struct Period {
    shopdata::Date from;
    shopdata::Date to;
};

// GROUPS.GROUPNUMBER of the chosen group; nothing: all groups.
using GroupFilter = std::optional<std::string>;

// The sold lines of the period, one row per article number, name, description, price, tax
// letter and operator: ARTNUM, ITEM, DESCRIPTION, PRICE, INVOICE, OPERATORNAME, SUMA1 (the
// quantity), SUMA (the amount) and BARCODE. Each RETAILS line counts once: the barcode is the
// one of the first catalogue row with that article number, and a line whose article left the
// catalogue still counts (its barcode is empty). The group is the one the line was sold in.
Statement SalesRows(const Period& period, const GroupFilter& group);
// The same lines summed: AMOUNT and QUANTITY (NULL when there are none).
Statement SalesTotals(const Period& period, const GroupFilter& group);

struct Totals {
    shopdata::Decimal amount;
    shopdata::Decimal quantity;
    std::string AmountText() const { return shopdata::FormatFixed(amount, 2); }     // "0.00"
    std::string QuantityText() const { return shopdata::FormatFixed(quantity, 3); } // "0.000"
};
Totals ReadSalesTotals(shopdata::Transaction& tx, const Period& period, const GroupFilter& group);

// Every stock row with its article: BARCODE, ARTNUM, ITEM, DESCRIPTION, BUY_PRICE, PRICE,
// GRP_NUM, GRP_NAME, COL; ordered by the stock row.
Statement Stock(const GroupFilter& group);

// The delivery dates: SUPLYDATE and SUPPLYCOL, the quantity delivered that day.
Statement DeliveryDates();
// The lines of one delivery date: SUPPLYARTNUM, SUPPLYBARCODE, SUPPLYYITEM, SUPPLYDESCRIPTION,
// SUPPLYCOL and CASHIER_COUNT (what the cashier accepted).
Statement DeliveryLines(const std::optional<shopdata::Date>& date);

// The closed turnover records of the period: R_DATE, REPORT, NONFISCALREPORT, EXPENSE,
// REMAINDER (the report less the expenses, a missing expense counting as none) and NAME (the
// operator). The open record is no turnover yet.
Statement Turnovers(const Period& period);

// The expenses of the period, with or without a contragent: EXPENSE_DATE, EXPENSE_TIME,
// EXPENSE_DOC, EXPENSE_SUM, OPERATORNAME, OFICENAME, EXPENSE_NOTES.
Statement Expenses(const Period& period);

// The movements of goods of the period, one row per article, day, day part and supplier:
// ADATE, ARTNUM, TITLE, DESCRIPTION and SUMA .. SUMA7.
Statement Movements(const Period& period);

struct GroupChoice {
    std::string number; // GROUPNUMBER
    std::string name;   // GROUPNAME
};
// The groups of the group list, in the order of their numbers.
std::vector<GroupChoice> ReadGroups(shopdata::Transaction& tx);

} // namespace cashdesk::enquiry
