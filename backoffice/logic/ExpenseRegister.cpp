/*
 * Turns the expense window's filter boxes into a bound SQL condition, and reads, marks and deletes
 * expenses. ExpenseBoxes keeps the boxes' mutual rules as plain state, and Filter turns that state
 * into an ExpenseFilter. ExpenseCondition and ExpenseTotalsStatement each turn the filter into SQL
 * with positional values. ReadExpenseRegister runs the list and the totals in one snapshot,
 * sharing ReadTotalsIn with ReadExpenseTotals. Marking and deleting go through
 * shopdata::RunBooking.
 */
#include "ExpenseRegister.h"

namespace backoffice {

namespace {
// The enum's position is its index in ticked.
std::size_t At(ExpenseBox box) {
    return static_cast<std::size_t>(box);
}
} // namespace

void ExpenseBoxes::Set(ExpenseBox box, bool on, int contragents) {
    // An unchanged box returns at once. This also ends the recursion between paired boxes:
    // Deliveries on sets Other off, and Other's case acts only when ticked.
    if (ticked[At(box)] == on) return;
    ticked[At(box)] = on;
    switch (box) {
    case ExpenseBox::Start:
    case ExpenseBox::End:
        break; // their date fields follow them
    case ExpenseBox::Firm:
        // Ticking Firm also ticks ByInvoices, which unticks WithoutInvoices. It then disables
        // WithoutInvoices and shows the first contragent, or none (-1) when the list is empty.
        if (on) {
            Set(ExpenseBox::ByInvoices, true, contragents);
            withoutInvoicesEnabled = false;
            chosen = contragents > 0 ? 0 : -1;
        } else {
            withoutInvoicesEnabled = true;
            chosen = -1;
        }
        break;
    case ExpenseBox::ByInvoices:
        if (on) {
            Set(ExpenseBox::WithoutInvoices, false, contragents);
            firmEnabled = true;
        } else {
            // Unticking ByInvoices unticks Firm as well, which empties the drop-down and
            // re-enables WithoutInvoices; only then is Firm disabled.
            Set(ExpenseBox::Firm, false, contragents);
            firmEnabled = false;
        }
        break;
    case ExpenseBox::WithoutInvoices:
        // Ticking WithoutInvoices unticks ByInvoices, and that cascades to Firm. The pairs below
        // exclude each other only on ticking: unticking one leaves its partner as it is.
        if (on) {
            Set(ExpenseBox::ByInvoices, false, contragents);
            firmEnabled = false;
        }
        break;
    case ExpenseBox::Deliveries:
        if (on) Set(ExpenseBox::Other, false, contragents);
        break;
    case ExpenseBox::Other:
        if (on) Set(ExpenseBox::Deliveries, false, contragents);
        break;
    case ExpenseBox::Unpaid:
        if (on) Set(ExpenseBox::Paid, false, contragents);
        break;
    case ExpenseBox::Paid:
        if (on) Set(ExpenseBox::Unpaid, false, contragents);
        break;
    }
}

// Out-of-range indexes and a disabled Firm are ignored. Set runs first because ticking Firm resets
// chosen to 0; the real index then overwrites it, so Choose(3, 10) leaves chosen at 3.
void ExpenseBoxes::Choose(int index, int contragents) {
    if (index < 0 || index >= contragents || !firmEnabled) return;
    Set(ExpenseBox::Firm, true, contragents);
    chosen = index;
}

// Passes 0 contragents because unticking Firm never reads the count. chosen is reset here even
// when Firm was already unticked and Set returned early.
void ExpenseBoxes::EmptyFirm() {
    Set(ExpenseBox::Firm, false, 0);
    chosen = -1;
}

ExpenseFilter ExpenseBoxes::Filter(const shopdata::Date& start, const shopdata::Date& end,
                                   const std::vector<ContragentChoice>& contragents) const {
    ExpenseFilter filter;
    if (Ticked(ExpenseBox::Start)) filter.start = start;
    if (Ticked(ExpenseBox::End)) filter.end = end;
    // The contragent applies only while Firm is ticked and chosen indexes the given list;
    // otherwise the filter has no contragent.
    if (Ticked(ExpenseBox::Firm) && chosen >= 0 && chosen < static_cast<int>(contragents.size()))
        filter.contragent = contragents[static_cast<std::size_t>(chosen)].key;
    filter.byInvoices = Ticked(ExpenseBox::ByInvoices);
    filter.withoutInvoices = Ticked(ExpenseBox::WithoutInvoices);
    filter.deliveries = Ticked(ExpenseBox::Deliveries);
    filter.other = Ticked(ExpenseBox::Other);
    filter.unpaid = Ticked(ExpenseBox::Unpaid);
    filter.paid = Ticked(ExpenseBox::Paid);
    return filter;
}

std::pair<std::string, shopdata::Params> ExpenseCondition(const ExpenseFilter& filter) {
    std::string condition;
    shopdata::Params values;
    // Each part is appended in the same step as its value, so the values stay in the order of
    // their placeholders. For example, start plus Paid gives "EXPENSES.EXPENSE_DATE >= ? AND
    // EXPENSES.PAYED = 1" with one value.
    const auto add = [&](const char* part) {
        if (!condition.empty()) condition += " AND ";
        condition += part;
    };
    if (filter.start) {
        add("EXPENSES.EXPENSE_DATE >= ?");
        values.emplace_back(*filter.start);
    }
    if (filter.end) {
        add("EXPENSES.EXPENSE_DATE <= ?");
        values.emplace_back(*filter.end);
    }
    if (filter.contragent) {
        add("EXPENSES.OFFICE_CODE = ?");
        values.emplace_back(*filter.contragent);
    }
    if (filter.byInvoices) add("EXPENSES.OFFICE_CODE IS NOT NULL");
    if (filter.withoutInvoices) add("EXPENSES.OFFICE_CODE IS NULL");
    if (filter.deliveries) add("EXPENSES.EXPENSE_TYPE = 1");
    // Other and Unpaid also match NULL, so rows with no type or no paid mark count as other or
    // unpaid. The parentheses keep each OR whole inside the AND chain.
    if (filter.other) add("(EXPENSES.EXPENSE_TYPE = 2 OR EXPENSES.EXPENSE_TYPE IS NULL)");
    if (filter.unpaid) add("(EXPENSES.PAYED = 0 OR EXPENSES.PAYED IS NULL)");
    if (filter.paid) add("EXPENSES.PAYED = 1");
    return {condition, values};
}

shopdata::GridQuery ExpenseListQuery() {
    return {ExpenseListSelect,
            "",
            {},
            "",
            {"EXPENSES.EXPENSE_DATE ASC, EXPENSES.OFFICE_CODE ASC, EXPENSES.EXPENSE_TYPE ASC, "
             "EXPENSES.ID"}};
}

// Starts from the unfiltered query and replaces only its where and params, keeping its sort order.
shopdata::GridQuery ExpenseListQuery(const ExpenseFilter& filter) {
    shopdata::GridQuery query = ExpenseListQuery();
    auto [condition, values] = ExpenseCondition(filter);
    query.where = std::move(condition);
    query.params = std::move(values);
    return query;
}

bool IsPaid(const shopdata::Value& payed) {
    // Only a non-NULL 1 counts as paid, matching PAYED = 1 in the statements.
    return !payed.IsNull() && payed.AsInt() == 1;
}

std::pair<std::string, shopdata::Params> ExpenseTotalsStatement(const ExpenseFilter& filter) {
    // Income and paid expenses of the period, the liabilities of all time: one statement, so the
    // figures come in one exchange.
    std::string income = "SELECT SUM(REPORT) FROM REPORTS WHERE 1 = 1";
    std::string paid = "SELECT SUM(EXPENSE_SUM) FROM EXPENSES WHERE PAYED = 1";
    shopdata::Params values;
    shopdata::Params paidValues;
    if (filter.start) {
        income += " AND R_DATE >= ?";
        paid += " AND EXPENSE_DATE >= ?";
        values.emplace_back(*filter.start);
        paidValues.emplace_back(*filter.start);
    }
    if (filter.end) {
        income += " AND R_DATE <= ?";
        paid += " AND EXPENSE_DATE <= ?";
        values.emplace_back(*filter.end);
        paidValues.emplace_back(*filter.end);
    }
    // Income's values come first, then paid's, matching the order of the subselects' placeholders.
    // With both dates the values are start, end, start, end.
    values.insert(values.end(), paidValues.begin(), paidValues.end());
    // Liabilities take no values: they are unpaid or NULL-marked expenses of all time.
    // RDB$DATABASE holds a single row, so the result is one row.
    const std::string sql =
        "SELECT (" + income + ") AS INCOME, (" + paid +
        ") AS EXPENSES, (SELECT SUM(EXPENSE_SUM) FROM EXPENSES WHERE PAYED = 0 OR PAYED IS "
        "NULL) AS LIABILITIES FROM RDB$DATABASE";
    return {sql, values};
}

namespace {

ExpenseTotals ReadTotalsIn(shopdata::Transaction& tx, const ExpenseFilter& filter) {
    const auto [sql, values] = ExpenseTotalsStatement(filter);
    const shopdata::Row row = tx.QuerySingle(sql, values);
    const auto sum = [&](const char* name) {
        // SUM over no rows is NULL, so a missing figure becomes zero with two decimals.
        return row[name].IsNull() ? shopdata::Decimal(0, 2) : row[name].AsDecimal();
    };
    ExpenseTotals totals;
    totals.income = sum("INCOME");
    totals.expenses = sum("EXPENSES");
    // The difference is income minus paid expenses; liabilities do not enter it.
    totals.difference = totals.income - totals.expenses;
    totals.liabilities = sum("LIABILITIES");
    return totals;
}

} // namespace

ExpenseTotals ReadExpenseTotals(shopdata::Database& db, const ExpenseFilter& filter) {
    // In a snapshot, so that the figures are of one moment.
    shopdata::Transaction tx = db.BeginSnapshot();
    ExpenseTotals totals = ReadTotalsIn(tx, filter);
    tx.Commit();
    return totals;
}

ExpenseRegisterData ReadExpenseRegister(shopdata::Database& db, const ExpenseFilter& filter) {
    // The statement is composed before the snapshot opens, and the list and the totals are then
    // read inside that one snapshot.
    const shopdata::GridStatement list = shopdata::ComposeGridQuery(ExpenseListQuery(filter));
    ExpenseRegisterData data;
    shopdata::Transaction tx = db.BeginSnapshot();
    data.rows = tx.Query(list.sql, list.params);
    data.totals = ReadTotalsIn(tx, filter);
    tx.Commit();
    return data;
}

std::vector<ContragentChoice> ExpenseContragents(shopdata::Database& db) {
    std::vector<ContragentChoice> choices;
    // Equal names fall back to BULSTAT and ID, so the order is fixed. ExpenseBoxes::chosen indexes
    // this vector.
    for (const shopdata::Row& row : db.Lookups().Query(
             "SELECT ID, OFICENAME, BULSTAT FROM CONTRAGENTS ORDER BY OFICENAME, BULSTAT, ID"))
        choices.push_back({row[0].AsInt(), row[1].AsString(), row[2].AsString()});
    return choices;
}

std::optional<std::string> ExpenseNotes(shopdata::Database& db, std::int64_t expense) {
    const std::optional<shopdata::Row> row =
        db.Lookups().QueryFirst("SELECT EXPENSE_NOTES FROM EXPENSES WHERE ID = ?", {expense});
    // No row means the expense no longer exists.
    if (!row) return std::nullopt;
    return (*row)[0].AsString();
}

shopdata::GridQuery DeliveryLinesQuery(std::int64_t expense) {
    return {"SELECT SUPPLY.ID, SUPPLY.SUPLYDATE, SUPPLY.SUPPLYARTNUM, SUPPLY.SUPPLYYITEM, "
            "SUPPLY.SUPPLYDESCRIPTION, SUPPLY.SUPPLYCOL, SUPPLY.SUPPLYMONEY FROM SUPPLY",
            "SUPPLY.EXPENSE_ID = ?",
            {expense},
            "",
            {"SUPPLY.ID"}};
}

bool MarkExpense(shopdata::Database& db, std::int64_t expense, bool paid) {
    return shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
               // Unpaid writes NULL, not 0; both read as a liability. The result is whether a row
               // was updated.
               return tx.ExecuteCounting("UPDATE EXPENSES SET PAYED = ? WHERE ID = ?",
                                         {paid ? shopdata::Value(1) : shopdata::Null, expense});
           }) > 0;
}

std::uint64_t DeleteExpenses(shopdata::Database& db, const std::vector<std::int64_t>& expenses) {
    return shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
        std::uint64_t deleted = 0;
        // An ID that is already gone adds 0. A repeated ID also counts only once, since its second
        // DELETE finds nothing.
        for (const std::int64_t expense : expenses)
            deleted += tx.ExecuteCounting("DELETE FROM EXPENSES WHERE ID = ?", {expense});
        return deleted;
    });
}

} // namespace backoffice
