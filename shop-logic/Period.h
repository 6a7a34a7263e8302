#pragma once
// The working period of the shop: its turnover record (the newest REPORTS row unless it is
// finished), the one lock that orders every booking into it, and the cash figures the turnover
// windows show from it and from a till's float.
//
// Who must call RunPeriodBooking: every writer of stock (AVAIBILITYES.COL), of the movement
// sheet (AVAILABILITY_TEMP) or of a turnover record, in both programs: a receipt, a day closure,
// a delivery, a write-out, a bulk change of stock. Nothing else may write those tables.
//
// What it guarantees:
// - `work(tx, newest)` runs in one transaction that holds the newest REPORTS row locked (or, in
//   a shop without any turnover record yet, the REPORTS table reserved), so two such bookings
//   run one after the other, never interleaved: the second sees everything the first committed
//   (the receipt number after the last one, the period the closure just finished, the sheet
//   rows to archive).
// - The whole booking commits or leaves nothing. A lock conflict rolls it back and runs it again
//   from the start, like RunBooking, so `work` must read what it needs inside `tx` and must not
//   change anything outside the transaction before it returns.
// - Any other failure (DatabaseError) is thrown after the rollback.

#include "Records.h"

#include "Database.h"
#include "Decimal.h"
#include "TillSettings.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace shoplogic {

// The open turnover record: the newest one, unless it is finished. Sales book into it.
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Transaction& tx);
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Database& db);
// The newest turnover record that is not finished, whichever it is: the period a day closure
// finishes, a takeover hands over and the turnover windows show.
std::optional<TurnoverRecord> ReadUnfinishedTurnover(shopdata::Transaction& tx);

// See the contract above. `work(tx, newest)` gets the newest turnover record as it stands
// under the lock, or nothing in a shop that has none yet.
template <class Work> auto RunPeriodBooking(shopdata::Database& db, Work&& work);

// Who books the first sale of a period: the new turnover record carries them.
struct PeriodOpener {
    int operatorId = 0;
    std::string operatorName;
    int tillNumber = 0;
    int shopNumber = 0;
};
// Inside RunPeriodBooking: the REPORT_ID that sales book into. That is the newest record while
// it is open and has a turnover; after a day closure (or in a new shop) a new record is
// appended, with zero turnovers and `opener` as its operator, till and shop.
std::int64_t OpenPeriod(shopdata::Transaction& tx, const std::optional<TurnoverRecord>& newest,
                        const PeriodOpener& opener);

// This till's TILLS row ("tuning.ini" lines 3 and 5), if it has one.
std::optional<shopdata::Row> ReadTillRow(shopdata::Transaction& tx,
                                         const shopdata::TillSettings& till);
// The till's float (PRIMARY_SUM of its row), 0 without a row.
Decimal ReadTillFloat(shopdata::Transaction& tx, const shopdata::TillSettings& till);

// The amounts of a turnover window. `expenses` only counts where the window shows them.
struct TurnoverFigures {
    Decimal turnover{0, 2};
    Decimal till{0, 2};
    Decimal expenses{0, 2};
    Decimal Available() const { return turnover + till - expenses; }
};
// The day closure window and the fiscal view (F4): NONFISCALREPORT and the float.
TurnoverFigures ReadFiscalTurnover(shopdata::Database& db, const shopdata::TillSettings& till);
// All sales (Ctrl+F4, and the takeover of the till): REPORT, the float and the expenses.
TurnoverFigures ReadWholeTurnover(shopdata::Database& db, const shopdata::TillSettings& till);

// What the bookings made on this thread through BookInPeriod have cost, for benchmarks and
// diagnostics: how many committed, and for how long in all they held the turnover lock, counted
// from the answer of the statement that took it (its last) to the end of the commit.
struct BookingStats {
    std::uint64_t bookings = 0;
    std::chrono::nanoseconds turnoverLockHeld{0};
};
BookingStats& ThisThreadBookingStats();

namespace detail {
struct NoTurnoverRecordYet {};
std::optional<TurnoverRecord> LockNewestTurnover(shopdata::Transaction& tx);
} // namespace detail

template <class Work> auto RunPeriodBooking(shopdata::Database& db, Work&& work) {
    try {
        return shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
            auto newest = detail::LockNewestTurnover(tx);
            if (!newest) throw detail::NoTurnoverRecordYet{};
            return work(tx, newest);
        });
    } catch (const detail::NoTurnoverRecordYet&) {
        // No row to lock: reserve the table, so that two tills cannot both open the first
        // period.
        return shopdata::RunBooking(
            db, [&](shopdata::Transaction& tx) { return work(tx, detail::LockNewestTurnover(tx)); },
            {}, {"REPORTS"});
    }
}

} // namespace shoplogic
