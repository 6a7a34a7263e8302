/*
 * Reads the turnover periods in REPORTS and the till's row in TILLS. There are two meanings of
 * "open" here. UnfinishedRecord takes the newest row not marked finished, while ReadOpenTurnover
 * looks only at the highest REPORT_ID and returns nothing when that row is finished. Functions
 * taking a Database run in their own transaction and commit it; those taking a Transaction run in
 * the caller's. Missing figures read as zero through OrZero.
 */
#include "TurnoverRecord.h"

#include "Columns.h"

namespace cashdesk {

using namespace shopdata;
using columns::OrZero;

namespace {

// Any period not finished, the newest first: the takeover and the turnover windows read it.
std::optional<Row> UnfinishedRecord(Transaction& tx) {
    return tx.QueryFirst("SELECT * FROM REPORTS WHERE FINISHED <> 'FINISHED' ORDER BY REPORT_ID "
                         "DESC");
}

} // namespace

std::optional<Row> detail::LockNewestTurnover(Transaction& tx) {
    // An empty REPORTS gives a null MAX, and so no row. The second statement locks only that
    // newest row, and the lock lasts as long as the caller's transaction.
    auto newest = tx.QueryFirst("SELECT MAX(REPORT_ID) FROM REPORTS");
    if (!newest || (*newest)[0].IsNull()) return std::nullopt;
    return tx.QueryFirst("SELECT REPORT_ID, REPORT, FINISHED FROM REPORTS WHERE REPORT_ID = ? "
                         "WITH LOCK",
                         {(*newest)[0].AsInt()});
}

std::optional<Row> ReadTillRow(Transaction& tx, const TillSettings& till) {
    // When several rows match the till and shop, the lowest ID is taken.
    return tx.QueryFirst("SELECT * FROM TILLS WHERE TILL_NUM = ? AND MAGAZIN_ID = ? ORDER BY ID",
                         {till.tillNumber, till.shopNumber});
}

std::optional<TurnoverRecord> ReadOpenTurnover(Transaction& tx) {
    auto row = tx.QueryFirst(
        "SELECT REPORT_ID, REPORT, NONFISCALREPORT, EXPENSE, FINISHED FROM REPORTS "
        "WHERE REPORT_ID = (SELECT MAX(REPORT_ID) FROM REPORTS)");
    if (!row || (*row)["FINISHED"].AsString() == "FINISHED") return std::nullopt;
    TurnoverRecord r;
    r.reportId = (*row)["REPORT_ID"].AsInt();
    // Null columns stay empty rather than zero, so callers can tell "not set" from 0.
    auto optional = [](const Value& v) -> std::optional<Decimal> {
        if (v.IsNull()) return std::nullopt;
        return v.AsDecimal();
    };
    r.report = optional((*row)["REPORT"]);
    r.nonFiscalReport = optional((*row)["NONFISCALREPORT"]);
    r.expense = optional((*row)["EXPENSE"]);
    return r;
}

std::optional<TurnoverRecord> ReadOpenTurnover(Database& db) {
    Transaction tx = db.Begin();
    auto r = ReadOpenTurnover(tx);
    // Commit is reached only when the read did not throw.
    tx.Commit();
    return r;
}

TurnoverFigures ReadFiscalTurnover(Database& db, const TillSettings& till) {
    TurnoverFigures f;
    Transaction tx = db.Begin();
    // The fiscal figures take NONFISCALREPORT of the unfinished period and the till's PRIMARY_SUM.
    // A missing row leaves that figure at the struct's default.
    if (auto open = UnfinishedRecord(tx)) f.turnover = OrZero((*open)["NONFISCALREPORT"]);
    if (auto row = ReadTillRow(tx, till)) f.till = OrZero((*row)["PRIMARY_SUM"]);
    tx.Commit();
    return f;
}

TurnoverFigures ReadWholeTurnover(Database& db, const TillSettings& till) {
    TurnoverFigures f;
    Transaction tx = db.Begin();
    if (auto open = UnfinishedRecord(tx)) {
        // The whole turnover takes REPORT and EXPENSE from the same unfinished period.
        f.turnover = OrZero((*open)["REPORT"]);
        f.expenses = OrZero((*open)["EXPENSE"]);
    }
    if (auto row = ReadTillRow(tx, till)) f.till = OrZero((*row)["PRIMARY_SUM"]);
    tx.Commit();
    return f;
}

} // namespace cashdesk
