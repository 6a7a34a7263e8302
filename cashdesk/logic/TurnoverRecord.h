#pragma once
// The open turnover record (the newest REPORTS row unless it is finished) and the amounts the
// till's turnover windows show from it and from this till's float.

#include "TillSettings.h"

#include "Database.h"
#include "Decimal.h"

#include <optional>

namespace cashdesk {

using shopdata::Decimal;

struct TurnoverRecord {
    std::int64_t reportId = 0;
    std::optional<Decimal> report;          // REPORT, empty when NULL
    std::optional<Decimal> nonFiscalReport; // NONFISCALREPORT
    std::optional<Decimal> expense;
};
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Transaction& tx);
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Database& db);

// Everything that books into the working period (a receipt, the day closure) runs through
// here: `work(tx, newest)` gets the newest REPORTS row locked for its transaction, so two such
// bookings follow one another and each one sees what the other committed (the receipt number
// after the last one, the movements to archive). While the shop has no turnover record at all
// there is no row to lock; the booking then reserves the REPORTS table itself, so that two
// tills cannot both open the first period. Repeated on lock conflicts like RunBooking.
template <class Work>
auto RunPeriodBooking(shopdata::Database& db, Work&& work);

// This till's TILLS row ("tuning.ini" lines 3 and 5), if it has one.
std::optional<shopdata::Row> ReadTillRow(shopdata::Transaction& tx, const TillSettings& till);

// The amounts of a turnover window. `expenses` only counts where the window shows them.
struct TurnoverFigures {
    Decimal turnover{0, 2};
    Decimal till{0, 2};
    Decimal expenses{0, 2};
    Decimal Available() const { return turnover + till - expenses; }
};
// The day closure window and the fiscal view (F4): NONFISCALREPORT and the float.
TurnoverFigures ReadFiscalTurnover(shopdata::Database& db, const TillSettings& till);
// All sales (Ctrl+F4, and the takeover of the till): REPORT, the float and the expenses.
TurnoverFigures ReadWholeTurnover(shopdata::Database& db, const TillSettings& till);

namespace detail {
struct NoTurnoverRecordYet {};
std::optional<shopdata::Row> LockNewestTurnover(shopdata::Transaction& tx);
} // namespace detail

template <class Work>
auto RunPeriodBooking(shopdata::Database& db, Work&& work) {
    try {
        return shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
            auto newest = detail::LockNewestTurnover(tx);
            if (!newest) throw detail::NoTurnoverRecordYet{};
            return work(tx, newest);
        });
    } catch (const detail::NoTurnoverRecordYet&) {
        return shopdata::RunBooking(
            db,
            [&](shopdata::Transaction& tx) { return work(tx, detail::LockNewestTurnover(tx)); },
            {}, {"REPORTS"});
    }
}

} // namespace cashdesk
