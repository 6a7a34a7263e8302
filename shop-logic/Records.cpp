/*
 * Builds the record structs from database rows by column name. Nullable amount columns become
 * empty optionals rather than zero, while a NULL stock quantity becomes zero.
 */
#include "Records.h"

namespace shoplogic {

using shopdata::Value;

namespace {

// Keeps NULL apart from a stored zero, so callers can tell a missing turnover amount from 0.00.
std::optional<Decimal> Optional(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsDecimal();
}

} // namespace

Article Article::FromRow(const Row& row) {
    Article a;
    a.id = row["ID"].AsInt();
    a.barcode = row["BARCODE"].AsString();
    a.articul = row["ARTICUL"].AsString();
    a.groupNumber = row["GRP_NUM"].AsString();
    a.taxGroup = row["INVOICE"].AsString();
    a.name = row["ITEM"].AsString();
    a.description = row["DESCRIPTION"].AsString();
    a.price = row["PRICE"].AsDecimal();
    a.preference = Optional(row["PREFERENCE"]);
    return a;
}

StockRow StockRow::FromRow(const Row& row) {
    StockRow s;
    s.id = row["ID"].AsInt();
    s.barcode = row["BARCODE"].AsString();
    s.articleNumber = row["ARTNUM"].AsString();
    const Value& col = row["COL"];
    // A NULL COL reads as Decimal(0, 3) rather than an empty value.
    s.quantity = col.IsNull() ? Decimal(0, 3) : col.AsDecimal();
    s.articleKey = row["ITEM_ID"].AsInt();
    return s;
}

OperatorRecord OperatorRecord::FromRow(const Row& row) {
    OperatorRecord o;
    o.id = static_cast<int>(row["ID"].AsInt());
    o.name = row["NAME"].AsString();
    o.codedPassword = row["PASS"].AsString();
    o.access = row["ACCESS"].AsString();
    // Columns PTR1 to PTR14 are stored under the same numbers 1 to 14.
    for (int ptr = 1; ptr <= 14; ++ptr)
        o.rights[ptr] = row["PTR" + std::to_string(ptr)].AsString();
    return o;
}

TurnoverRecord TurnoverRecord::FromRow(const Row& row) {
    TurnoverRecord r;
    r.reportId = row["REPORT_ID"].AsInt();
    r.report = Optional(row["REPORT"]);
    r.nonFiscalReport = Optional(row["NONFISCALREPORT"]);
    r.expense = Optional(row["EXPENSE"]);
    // Only the exact text "FINISHED" marks the record finished; any other text counts as open.
    r.finished = row["FINISHED"].AsString() == "FINISHED";
    return r;
}

Client Client::FromRow(const Row& row) {
    Client c;
    c.receiver = row["RECEIVERNAME"].AsString();
    c.taxNumber = row["TAXNUMBER"].AsString();
    c.bulstat = row["BULSTAT"].AsString();
    c.firm = row["OFFICENAME"].AsString();
    c.address1 = row["ADDRESS1"].AsString();
    c.address2 = row["ADDRESS2"].AsString();
    return c;
}

} // namespace shoplogic
