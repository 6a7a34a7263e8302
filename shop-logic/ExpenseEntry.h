#pragma once
// Expenses: money spent for the shop, a row of EXPENSES, and the companies behind invoices,
// rows of CONTRAGENTS found by their Булстат.

#include "Period.h"

#include "Database.h"
#include "Decimal.h"
#include "RegionalFormats.h"

#include <cstdint>
#include <optional>
#include <string>

namespace shoplogic {

// One expense as it is inserted.
struct ExpenseRow {
    std::string document;                      // EXPENSE_DOC: the invoice number
    std::optional<std::int64_t> contragentKey; // OFFICE_CODE
    Decimal sum{0, 2};                         // EXPENSE_SUM, positive
    int type = 2;                              // 1 cost of a delivery, 2 other expense
    shopdata::Date date;
    std::string time;                        // EXPENSE_TIME as the workstation writes it
    std::optional<std::string> operatorName; // the till's operator; none in the back office
    bool paid = true;
    std::string notes;
    std::optional<int> till; // TILL and MAGAZIN_ID of a till's expense
    std::optional<int> shop;
};

// Writes the expense's insert as a part of `booking`. The new row's key is the booking's
// shared value EXPENSE_ID (in the PSQL :EXPENSE_ID, after this part; in the result
// "EXPENSE_ID"), so later parts can refer to it. Texts longer than their columns are cut.
void AddExpense(PeriodBooking& booking, const ExpenseRow& row);

} // namespace shoplogic
