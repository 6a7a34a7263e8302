#include "Period.h"

#include "Columns.h"
#include "RegionalFormats.h"

namespace shoplogic {

using namespace shopdata;
using columns::FirstCharacters;
using columns::OrZero;

namespace {

const std::string kTurnoverColumns = TurnoverRecord::Columns;

} // namespace

BookingStats& ThisThreadBookingStats() {
    static thread_local BookingStats stats;
    return stats;
}

std::optional<TurnoverRecord> ReadUnfinishedTurnover(Transaction& tx) {
    auto row = tx.QueryFirst("SELECT " + kTurnoverColumns +
                             " FROM REPORTS WHERE FINISHED <> 'FINISHED' ORDER BY REPORT_ID DESC");
    if (!row) return std::nullopt;
    return TurnoverRecord::FromRow(*row);
}

std::optional<TurnoverRecord> detail::LockNewestTurnover(Transaction& tx) {
    auto newest = tx.QueryFirst("SELECT MAX(REPORT_ID) FROM REPORTS");
    if (!newest || (*newest)[0].IsNull()) return std::nullopt;
    auto row =
        tx.QueryFirst("SELECT " + kTurnoverColumns + " FROM REPORTS WHERE REPORT_ID = ? WITH LOCK",
                      {(*newest)[0].AsInt()});
    if (!row) return std::nullopt;
    return TurnoverRecord::FromRow(*row);
}

std::optional<TurnoverRecord> ReadOpenTurnover(Transaction& tx) {
    auto row =
        tx.QueryFirst("SELECT " + kTurnoverColumns +
                      " FROM REPORTS WHERE REPORT_ID = (SELECT MAX(REPORT_ID) FROM REPORTS)");
    if (!row) return std::nullopt;
    TurnoverRecord r = TurnoverRecord::FromRow(*row);
    if (r.finished) return std::nullopt;
    return r;
}

std::optional<TurnoverRecord> ReadOpenTurnover(Database& db) {
    Transaction tx = db.Begin();
    auto r = ReadOpenTurnover(tx);
    tx.Commit();
    return r;
}

std::int64_t OpenPeriod(Transaction& tx, const std::optional<TurnoverRecord>& newest,
                        const PeriodOpener& opener) {
    if (newest && !newest->finished && newest->report) return newest->reportId;
    return AppendThroughInsertProcedure(
        tx, "REPORTS",
        {{"NONFISCALREPORT", Decimal(0, 2)},
         {"REPORT", Decimal(0, 2)},
         {"OPERATOR_ID", opener.operatorId},
         {"OPERATOR_NAME", FirstCharacters(opener.operatorName, 35)},
         {"R_DATE", Today()},
         {"R_TIME", FormatTime(CurrentTime())},
         {"FINISHED", "NOT"},
         {"TILL", opener.tillNumber},
         {"MAGAZIN_ID", opener.shopNumber}});
}

std::optional<Row> ReadTillRow(Transaction& tx, const TillSettings& till) {
    return tx.QueryFirst("SELECT * FROM TILLS WHERE TILL_NUM = ? AND MAGAZIN_ID = ? ORDER BY ID",
                         {till.tillNumber, till.shopNumber});
}

Decimal ReadTillFloat(Transaction& tx, const TillSettings& till) {
    auto row = ReadTillRow(tx, till);
    return row ? OrZero((*row)["PRIMARY_SUM"]) : Decimal(0, 2);
}

namespace {

Decimal ZeroIfNull(const std::optional<Decimal>& amount) {
    return amount ? *amount : Decimal(0, 2);
}

} // namespace

TurnoverFigures ReadFiscalTurnover(Database& db, const TillSettings& till) {
    TurnoverFigures f;
    Transaction tx = db.Begin();
    if (auto open = ReadUnfinishedTurnover(tx)) f.turnover = ZeroIfNull(open->nonFiscalReport);
    f.till = ReadTillFloat(tx, till);
    tx.Commit();
    return f;
}

TurnoverFigures ReadWholeTurnover(Database& db, const TillSettings& till) {
    TurnoverFigures f;
    Transaction tx = db.Begin();
    if (auto open = ReadUnfinishedTurnover(tx)) {
        f.turnover = ZeroIfNull(open->report);
        f.expenses = ZeroIfNull(open->expense);
    }
    f.till = ReadTillFloat(tx, till);
    tx.Commit();
    return f;
}

} // namespace shoplogic
