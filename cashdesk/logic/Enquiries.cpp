/*
 * Builds the SQL text and bound values for each enquiry page, checks the operator's rights before
 * the sales and turnover pages open, and reads the sales totals and the group list. Each Statement
 * carries its "?" values in the order the placeholders appear. SoldLines appends the period, and
 * the group when one is chosen, to that list while returning its FROM and WHERE tail, so its text
 * must be joined in at the point where those placeholders belong. ReadSalesTotals and ReadGroups
 * query through the caller's transaction and never commit it.
 */
#include "Enquiries.h"

namespace cashdesk::enquiry {

using shopdata::Params;
using shopdata::Value;

// Gives the menu caption of each enquiry; a value outside the enum falls through to the empty
// string.
const char* EnquiryText(Enquiry enquiry) {
    switch (enquiry) {
    case Enquiry::Sales:
        return text::SalesRow;
    case Enquiry::Stock:
        return text::StockRow;
    case Enquiry::Deliveries:
        return text::DeliveriesRow;
    case Enquiry::Turnovers:
        return text::TurnoversRow;
    case Enquiry::Expenses:
        return text::ExpensesRow;
    case Enquiry::Movements:
        return text::MovementsRow;
    }
    return "";
}

// Sales depend on right 6 and turnovers on right 7; every other enquiry opens for anyone. For
// example, access "2" with PTR6 "" opens sales, while PTR6 "0" gives the refusal with the sales
// caption.
std::optional<Refusal> CheckEnquiry(const OperatorContext& op, Enquiry enquiry) {
    // Only "0" shuts him out: an empty right reads as granted here.
    const auto check = [&](int ptr, const char* caption) -> std::optional<Refusal> {
        // Access "0" passes before the right is looked at, whatever its value.
        if (op.access == "0" || op.Right(ptr) != "0") return std::nullopt;
        return Refusal{caption, text::NoEnquiryRights};
    };
    switch (enquiry) {
    case Enquiry::Sales:
        return check(6, text::NoSalesEnquiryCaption);
    case Enquiry::Turnovers:
        return check(7, text::NoTurnoversEnquiryCaption);
    // Stock, deliveries, expenses and movements need no right.
    default:
        return std::nullopt;
    }
}

namespace {

// The sold lines of the period (and group) as RETAILS R.
std::string SoldLines(const Period& period, const GroupFilter& group, Params& params) {
    // The values go in the order from, to, then group, matching the placeholders of the text
    // returned below.
    params.push_back(Value(period.from));
    params.push_back(Value(period.to));
    std::string where = " FROM RETAILS R WHERE R.ADATE BETWEEN ? AND ?";
    if (group) {
        where += " AND R.GRP_NUM = ?";
        params.push_back(Value(*group));
    }
    return where;
}

} // namespace

// SoldLines runs inside the concatenation, so s.params is filled as the text is built. The barcode
// subquery has no placeholder, so the value order stays from, to, group.
Statement SalesRows(const Period& period, const GroupFilter& group) {
    Statement s;
    // Grouped on the sold lines alone, so no catalogue row can repeat or drop one; the barcode
    // is looked up afterwards for each row, from the first catalogue row of the article number.
    s.sql = "SELECT G.ARTNUM, G.ITEM, G.DESCRIPTION, G.PRICE, G.INVOICE, G.OPERATORNAME, "
            "G.SUMA1, G.SUMA, "
            "(SELECT FIRST 1 I.BARCODE FROM ITEMS I WHERE I.ARTICUL = G.ARTNUM ORDER BY I.ID) "
            "AS BARCODE FROM (SELECT R.ARTNUM, R.ITEM, R.DESCRIPTION, R.PRICE, R.INVOICE, "
            "R.OPERATORNAME, SUM(R.COL) AS SUMA1, SUM(R.TOTAL_PRICE) AS SUMA" +
            SoldLines(period, group, s.params) +
            " GROUP BY R.ARTNUM, R.ITEM, R.DESCRIPTION, R.PRICE, R.INVOICE, R.OPERATORNAME) G "
            "ORDER BY G.ARTNUM, G.ITEM, G.DESCRIPTION, G.PRICE, G.INVOICE, G.OPERATORNAME";
    return s;
}

// Uses the same WHERE as SalesRows, so the totals cover exactly the lines the rows list.
Statement SalesTotals(const Period& period, const GroupFilter& group) {
    Statement s;
    s.sql = "SELECT SUM(R.TOTAL_PRICE) AS AMOUNT, SUM(R.COL) AS QUANTITY" +
            SoldLines(period, group, s.params);
    return s;
}

Totals ReadSalesTotals(shopdata::Transaction& tx, const Period& period, const GroupFilter& group) {
    const Statement s = SalesTotals(period, group);
    // An aggregate without GROUP BY yields one row even when no line matches, which is what
    // QuerySingle is given.
    const shopdata::Row row = tx.QuerySingle(s.sql, s.params);
    // No lines: both sums are NULL, which reads as 0.
    return {row["AMOUNT"].AsDecimal(), row["QUANTITY"].AsDecimal()};
}

// Unlike the sales pages, the group filter here tests the catalogue row's GRP_NUM and not the
// group a line was sold in.
Statement Stock(const GroupFilter& group) {
    Statement s;
    s.sql = "SELECT I.BARCODE, A.ARTNUM, I.ITEM, I.DESCRIPTION, I.BUY_PRICE, I.PRICE, I.GRP_NUM, "
            "I.GRP_NAME, A.COL FROM AVAIBILITYES A JOIN ITEMS I ON I.ID = A.ITEM_ID";
    if (group) {
        s.sql += " WHERE I.GRP_NUM = ?";
        s.params.push_back(Value(*group));
    }
    // A.ID comes first, so the later keys only decide between rows that share it.
    s.sql += " ORDER BY A.ID, I.GRP_NUM, I.ARTICUL, I.ITEM";
    return s;
}

// Takes no values; every delivery date is listed with its summed quantity.
Statement DeliveryDates() {
    return {"SELECT SUPLYDATE, SUM(SUPPLYCOL) AS SUPPLYCOL FROM SUPPLY GROUP BY SUPLYDATE "
            "ORDER BY SUPLYDATE",
            {}};
}

// An empty date binds a null Value. IS NOT DISTINCT FROM then matches rows whose SUPLYDATE is
// NULL, which a plain "=" would never match.
Statement DeliveryLines(const std::optional<shopdata::Date>& date) {
    // A date list row without a date opens the lines without one.
    return {"SELECT SUPPLYARTNUM, SUPPLYBARCODE, SUPPLYYITEM, SUPPLYDESCRIPTION, "
            "SUM(SUPPLYCOL) AS SUPPLYCOL, SUM(CASHIER_COUNT) AS CASHIER_COUNT FROM SUPPLY "
            "WHERE SUPLYDATE IS NOT DISTINCT FROM ? "
            "GROUP BY SUPPLYDESCRIPTION, SUPPLYARTNUM, SUPPLYBARCODE, SUPPLYYITEM "
            "ORDER BY SUPPLYYITEM, SUPPLYDESCRIPTION, SUPPLYARTNUM, SUPPLYBARCODE",
            {date ? Value(*date) : Value()}};
}

// FINISHED IS DISTINCT FROM 'NOT' also keeps rows whose FINISHED is NULL. The LEFT JOIN keeps a
// record whose operator row is missing. REMAINDER example: REPORT 150 with a NULL EXPENSE gives
// 150.
Statement Turnovers(const Period& period) {
    // The operator's name from OPERATORS, or the one the record kept when he is gone.
    return {"SELECT R.R_DATE, R.REPORT, R.NONFISCALREPORT, R.EXPENSE, "
            "COALESCE(R.REPORT, 0) - COALESCE(R.EXPENSE, 0) AS REMAINDER, "
            "COALESCE(O.NAME, R.OPERATOR_NAME) AS NAME "
            "FROM REPORTS R LEFT JOIN OPERATORS O ON O.ID = R.OPERATOR_ID "
            "WHERE R.R_DATE BETWEEN ? AND ? AND R.FINISHED IS DISTINCT FROM 'NOT' "
            "ORDER BY R.R_DATE, R.R_TIME, R.REPORT_ID",
            {Value(period.from), Value(period.to)}};
}

// The subquery returns NULL when no contragent matches, so an expense without one is still listed.
// E.ID breaks ties between expenses of the same date and time.
Statement Expenses(const Period& period) {
    // CONTRAGENTS.ID is no key, so the name comes from one row, never a row per namesake.
    return {"SELECT E.EXPENSE_DATE, E.EXPENSE_TIME, E.EXPENSE_DOC, E.EXPENSE_SUM, "
            "E.OPERATORNAME, (SELECT FIRST 1 C.OFICENAME FROM CONTRAGENTS C "
            "WHERE C.ID = E.OFFICE_CODE) AS OFICENAME, E.EXPENSE_NOTES "
            "FROM EXPENSES E WHERE E.EXPENSE_DATE BETWEEN ? AND ? "
            "ORDER BY E.EXPENSE_DATE, E.EXPENSE_TIME, E.ID",
            {Value(period.from), Value(period.to)}};
}

// Sums the eight quantity columns for each article, date, day part, title, description and taker,
// ordered by date first.
Statement Movements(const Period& period) {
    return {"SELECT SUM(HAVE) AS SUMA, SUM(INCOMM) AS SUMA1, SUM(OUTCOING) AS SUMA2, "
            "SUM(BROKE) AS SUMA3, SUM(PAYED) AS SUMA4, SUM(SOLDED) AS SUMA5, "
            "SUM(PERSONAL) AS SUMA6, SUM(REMIND) AS SUMA7, ARTNUM, ADATE, DAYNIGHT, TITLE, "
            "DESCRIPTION, TAKENAME FROM AVAILABILITY_REPORT WHERE ADATE BETWEEN ? AND ? "
            "GROUP BY ARTNUM, ADATE, DAYNIGHT, TITLE, DESCRIPTION, TAKENAME "
            "ORDER BY ADATE, DESCRIPTION, ARTNUM, DAYNIGHT, TITLE, TAKENAME",
            {Value(period.from), Value(period.to)}};
}

// ID orders groups that share a number.
std::vector<GroupChoice> ReadGroups(shopdata::Transaction& tx) {
    std::vector<GroupChoice> groups;
    for (const shopdata::Row& row :
         tx.Query("SELECT GROUPNUMBER, GROUPNAME FROM GROUPS ORDER BY GROUPNUMBER, ID"))
        groups.push_back({row["GROUPNUMBER"].AsString(), row["GROUPNAME"].AsString()});
    return groups;
}

} // namespace cashdesk::enquiry
