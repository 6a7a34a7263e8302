#include "ExpenseEntry.h"

#include "Columns.h"

namespace shoplogic {

using namespace shopdata;
using shopdata::columns::FirstCharacters;

void AddExpense(PeriodBooking& booking, const ExpenseRow& row) {
    booking.Share("EXPENSE_ID", "INTEGER", "EXPENSE_ID = NULL;");
    booking.Part([row](BookingBlock& b) {
        Value office, name, till, shop;
        if (row.contragentKey) office = *row.contragentKey;
        if (row.operatorName) name = FirstCharacters(*row.operatorName, 30);
        if (row.till) till = *row.till;
        if (row.shop) shop = *row.shop;
        b.Add("INSERT INTO EXPENSES (EXPENSE_DOC, OFFICE_CODE, EXPENSE_SUM, EXPENSE_TYPE, "
              "EXPENSE_DATE, EXPENSE_TIME, OPERATORNAME, PAYED, EXPENSE_NOTES, TILL, MAGAZIN_ID) "
              " VALUES (" +
              b.Input("VARCHAR(30)", FirstCharacters(row.document, 30)) + ", " +
              b.Input("INTEGER", office) + ", " + b.Input("NUMERIC(18,3)", row.sum) + ", " +
              b.Input("INTEGER", row.type) + ", " + b.Input("DATE", row.date) + ", " +
              b.Input("VARCHAR(15)", FirstCharacters(row.time, 15)) + ", " +
              b.Input("VARCHAR(30)", name) + ", " + b.Input("INTEGER", row.paid ? 1 : 0) + ", " +
              b.Input("VARCHAR(8000)", FirstCharacters(row.notes, 8000)) + ", " +
              b.Input("INTEGER", till) + ", " + b.Input("INTEGER", shop) +
              ") RETURNING ID INTO :EXPENSE_ID;");
    });
}

} // namespace shoplogic
