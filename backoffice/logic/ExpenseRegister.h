#pragma once
// The expenses register of the back office: the list under its filters, the income and expense
// totals, the delivery lines of an expense, the paid and liability marks and deletion.
//
// Every value a filter holds (a date, a contragent's key) is bound, never written into the
// statement. The four totals are read in one read-only snapshot, so income, expenses, their
// difference and the liabilities are figures of one moment even while the tills book.

#include "Database.h"
#include "Decimal.h"
#include "GridQuery.h"
#include "RegionalFormats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice {

// The filter boxes above the list, in the order their conditions follow the statement.
enum class ExpenseBox {
    Start,           // "начална дата:"
    End,             // "крайна дата:"
    Firm,            // "Разходи към фирма:"
    ByInvoices,      // "По фактури"
    WithoutInvoices, // "Без фактури"
    Deliveries,      // "По доставки"
    Other,           // "Други разходи"
    Unpaid,          // "Неизплатени"
    Paid,            // "Изплатени"
};
inline constexpr int ExpenseBoxCount = 9;

// What the ticked boxes ask for. A date or contragent counts only while its box is ticked.
struct ExpenseFilter {
    std::optional<shopdata::Date> start;
    std::optional<shopdata::Date> end;
    std::optional<std::int64_t> contragent; // CONTRAGENTS.ID
    bool byInvoices = false;
    bool withoutInvoices = false;
    bool deliveries = false;
    bool other = false;
    bool unpaid = false;
    bool paid = false;
};

struct ContragentChoice {
    std::int64_t key = 0;
    std::string company; // OFICENAME
    std::string bulstat;
};

// The boxes as the window shows them, and how they hold each other: ticking one box unticks,
// ticks, enables or disables others. Plain data, so the rules are tested without widgets.
struct ExpenseBoxes {
    std::array<bool, ExpenseBoxCount> ticked{};
    bool firmEnabled = true;            // "Разходи към фирма:" and its drop-down
    bool withoutInvoicesEnabled = true; // "Без фактури"
    // The drop-down shows a contragent: its index in the drop-down's list, -1 when empty.
    int chosen = -1;

    bool Ticked(ExpenseBox box) const { return ticked[static_cast<std::size_t>(box)]; }
    // The box was ticked or unticked (by a click or a key); the others follow.
    void Set(ExpenseBox box, bool on, int contragents);
    // A contragent was chosen in the drop-down: "Разходи към фирма:" is ticked.
    void Choose(int index, int contragents);
    // Esc, Del or Backspace in the drop-down: emptied, "Разходи към фирма:" unticked.
    void EmptyFirm();
    // What the ticked boxes ask for, with the date fields' dates and the drop-down's list.
    ExpenseFilter Filter(const shopdata::Date& start, const shopdata::Date& end,
                         const std::vector<ContragentChoice>& contragents) const;
};

// ---------------------------------------------------------------------------------------------
// The list

// The list's result columns (each named as its field).
inline constexpr const char* ExpenseListSelect =
    "SELECT EXPENSES.ID, EXPENSES.EXPENSE_DATE, EXPENSES.EXPENSE_SUM, EXPENSES.EXPENSE_DOC, "
    "CONTRAGENTS.TAXNUMBER, CONTRAGENTS.BULSTAT, CONTRAGENTS.OFICENAME, CONTRAGENTS.ADDRESS1, "
    "CONTRAGENTS.ADDRESS2, EXPENSES.OPERATORNAME, EXPENSES.PAYED, EXPENSES.OFFICE_CODE, "
    "EXPENSES.EXPENSE_TYPE FROM EXPENSES LEFT JOIN CONTRAGENTS ON CONTRAGENTS.ID = "
    "EXPENSES.OFFICE_CODE";

// The ticked boxes' conditions, each whole, joined by AND in the order of ExpenseBox, with
// their values to bind; an empty condition when nothing is ticked.
std::pair<std::string, shopdata::Params> ExpenseCondition(const ExpenseFilter& filter);
// The list without a filter: every expense by date, contragent, type (and key, so the order is
// complete and a row keeps its place).
shopdata::GridQuery ExpenseListQuery();
// The list with the filter's condition in force.
shopdata::GridQuery ExpenseListQuery(const ExpenseFilter& filter);

// Whether the row's sum is drawn as paid (green) or as a liability (red).
bool IsPaid(const shopdata::Value& payed);

// ---------------------------------------------------------------------------------------------
// Totals

struct ExpenseTotals {
    shopdata::Decimal income{0, 2};     // "Общо приходи:" turnover of the period
    shopdata::Decimal expenses{0, 2};   // "Общо разходи:" paid expenses of the period
    shopdata::Decimal difference{0, 2}; // "Разлика /остатък:"
    shopdata::Decimal liabilities{0, 2}; // "Задължения по фактури:" unpaid, of all time
};
// Only the filter's dates restrict them. One statement in one read-only snapshot.
ExpenseTotals ReadExpenseTotals(shopdata::Database& db, const ExpenseFilter& filter);
// The whole list under `filter` and the totals, read in one read-only snapshot: while tills
// book, what the register shows is of one moment.
struct ExpenseRegisterData {
    std::vector<shopdata::Row> rows;
    ExpenseTotals totals;
};
ExpenseRegisterData ReadExpenseRegister(shopdata::Database& db, const ExpenseFilter& filter);
// That statement (its columns INCOME, EXPENSES, LIABILITIES) with its values.
std::pair<std::string, shopdata::Params> ExpenseTotalsStatement(const ExpenseFilter& filter);

// ---------------------------------------------------------------------------------------------
// The drop-down, the details

// Every contragent, by company name.
std::vector<ContragentChoice> ExpenseContragents(shopdata::Database& db);

// The notes of an expense; nothing when the expense is gone.
std::optional<std::string> ExpenseNotes(shopdata::Database& db, std::int64_t expense);
// The delivery lines an expense paid for, in the order they were entered.
shopdata::GridQuery DeliveryLinesQuery(std::int64_t expense);

// ---------------------------------------------------------------------------------------------
// Marks and deletion

// Marks the expense paid (PAYED 1) or as a liability (PAYED empty). False when it is gone.
bool MarkExpense(shopdata::Database& db, std::int64_t expense, bool paid);
// Deletes these expenses in one transaction, all or none. The delivery lines that refer to them
// stay as they are. Returns how many were still there.
std::uint64_t DeleteExpenses(shopdata::Database& db, const std::vector<std::int64_t>& expenses);

} // namespace backoffice
